// The challenge screens from their templates and the shipped states list,
// over the shipped challenge sets: the level-up claim (also across a crash
// during its effects), the new-hat popup, the wardrobe's cells, and the
// HUD's progress widget with the mission-passed overlay.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/world/WorldTestDoubles.h"
#include "content/shell/ChallengeScreensContent.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "shared_data/challenges/GeneratedChallenges.h"
#include "shell/challenges/ChallengeMenus.h"
#include "shell/challenges/ChallengeWidgets.h"
#include "shell/challenges/LevelUpPopup.h"
#include "shell/challenges/ShellChallengesTestSupport.h"
#include "shell/skins/SkinWardrobeMenu.h"
#include "states/GameStateManager.h"

namespace Shell::Testing {
namespace {

using Framework::States::GameStateManager;
using HatIds = SharedDataSystem::Challenges::Generated::HatChallenge;

// Runs the challenge menus over the real state manager. Tests start a game with Launch, meet goals
// by setting the shared counters, press buttons through onClick.Invoke and step frames until the
// state manager is idle.
class ChallengeScreensTest : public ChallengesWorldTest {
protected:
    // The base registers first and the state manager's statics are cleared before the templates
    // and the list go in, so nothing carries over from an earlier test. The null font draws no
    // text, but the labels still hold their strings, which is what the tests read.
    void Register(Engine::Runtime& rt) override {
        ChallengesWorldTest::Register(rt);
        GameStateManager::ReInitStatic();
        Content::RegisterChallengeScreenTemplates(nullptr);
        Engine::Resources::RegisterSettings("GameStatesList", [] {
            auto list = std::make_unique<Framework::States::GameStatesListSO>();
            // SA_SOURCE_DIR has to be set in the environment, since the list is read from the
            // source tree and not from a copy made for the tests.
            const std::string file = std::string(std::getenv("SA_SOURCE_DIR")) + "/content/settings/GameStatesList.json";
            Framework::States::GameStatesListSO::ReadSettings(*list, Engine::ReadText(file).text, file);
            // A mistake in the shipped list shows up here by its message, before any popup fails
            // to open because of it.
            EXPECT_EQ(list->loadError, "");
            return std::unique_ptr<Engine::SettingsAsset>(list.release());
        });
    }
    void SetUp() override {
        Engine::Texture2D::WhiteTexture();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        ChallengesWorldTest::SetUp();
        ASSERT_TRUE(ChallengeMenus::Register());
        // Created inactive and switched on only once the component is in place, so that it wakes
        // on a complete object.
        Engine::SceneObject* object = Engine::SceneObject::Create("GameStateManager", nullptr, false);
        object->AddComponent<Framework::States::GameStateManagerEngine>();
        object->SetActive(true);
    }
    // Undoes SetUp in reverse: the menus go first, then the state manager's statics, and the base
    // world last.
    void TearDown() override {
        ChallengeMenus::Unregister();
        GameStateManager::ReInitStatic();
        ChallengesWorldTest::TearDown();
    }
    // A Show call only queues a state, so the new instance can be looked up after this and not
    // before. The wait is bounded at 60, and one more frame runs after the switch.
    void Settle() {
        StepUntil([] { return GameStateManager::WaitingQueue().empty() && !GameStateManager::Instance()->Busy(); }, 60);
        Step();
    }
    static ILevelChallengesMenu& LevelSide() { return *::ServiceLocator::ResolveAny<ILevelChallengesMenu>(); }
    static IHatsMenu& HatSide() { return *::ServiceLocator::ResolveAny<IHatsMenu>(); }

    // Level 1 done in play: the flag is set and saved.
    void CompleteLevelOne() {
        // Level 1 asks for 100 food in total, so a counter of exactly 100 meets the goal. Play is
        // started first, as in a real game.
        levelManager->StartPlay();
        SharedVars::Persistent::CollectedFood.SetValue(100);
        // ASSERT needs a function that returns void. OpenLevelUp returns a pointer, so it uses
        // EXPECT and leaves the null check to its caller.
        ASSERT_TRUE(profile->Data().shouldReceiveRewardForLevelComplete);
    }
    LevelUpPopup* OpenLevelUp() {
        EXPECT_TRUE(LevelSide().ShowLevelUpPopup());
        Settle();
        return GameStateManager::GetFirstStateInstanceOfType<LevelUpPopup>();
    }
};

TEST_F(ChallengeScreensTest, TheClaimPaysAtOnceAndThePopupClosesTwoSecondsLater) {
    Launch();
    CompleteLevelOne();
    EXPECT_EQ(LevelSide().NumLevelChallenges(), 10);
    // Indexes are zero-based: with ten challenges 9 is the last valid one and 10 the first
    // outside.
    EXPECT_TRUE(LevelSide().HasLevelChallenge(0));
    EXPECT_FALSE(LevelSide().HasLevelChallenge(10));
    int claims = 0;
    // Counted so that the test can show one event at the click and no second one when the popup
    // closes.
    LevelSide().OnClaimRewardEvent().Add(Engine::Delegate::Of(this, [&] { ++claims; }));
    LevelUpPopup* popup = OpenLevelUp();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->levelText->GetText(), "1");
    EXPECT_EQ(popup->challengeNameText->GetText(), "Collect 100 food in total");
    EXPECT_EQ(popup->rewardNumText->GetText(), "Reward: 5");
    EXPECT_TRUE(popup->claimButton->GetSceneObject()->ActiveSelf());

    // The checks that follow run without a Step between, so the level, the 5 horns and the hidden
    // button must all be the work of the click itself. Hiding the button is what rules out a
    // second claim while the effects play.
    popup->claimButton->onClick.Invoke();
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(profile->Data().NumHorns(), 5);
    EXPECT_FALSE(popup->claimButton->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(claims, 1);
    // The order counts: the completion is recorded before the claim.
    EXPECT_EQ(RecordingChallengeEvents::events, (std::vector<std::string>{"CompleteChallenge=1", "ClaimReward=2"}));
    Step(100);  // 1.67 s
    EXPECT_NE(GameStateManager::GetFirstStateInstanceOfType<LevelUpPopup>(), nullptr);
    // 130 frames in all, about 2.17 s, which is just past the two seconds.
    Step(30);
    Settle();
    EXPECT_EQ(GameStateManager::GetFirstStateInstanceOfType<LevelUpPopup>(), nullptr);
    // Read again after the close, because closing must neither pay nor raise the level a second
    // time.
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(claims, 1);
    EXPECT_TRUE(LevelSide().KeepsMenuMusic(LevelUpPopup::Return()));
}

TEST_F(ChallengeScreensTest, AKillDuringTheClaimEffectsKeepsTheRewardOnceAndOffersNoSecondClaim) {
    Launch();
    CompleteLevelOne();
    ::fflush(nullptr);
    // The child gets its own copy of the memory, so only what it writes to the save reaches the
    // parent. Stdio is flushed just before, or both processes would hold the same pending output.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LevelUpPopup* popup = OpenLevelUp();
        // The exit code is the child's only report to the parent: 3 means that no popup opened, 4
        // that it closed too early, 0 that it was still open. _exit runs no destructors or exit
        // handlers, so nothing gets saved late on the way out.
        if (popup == nullptr) ::_exit(3);
        popup->claimButton->onClick.Invoke();
        // 30 frames are half a second, well inside the two seconds for which the popup stays open.
        Step(30);  // the effects play; the popup is still open
        ::_exit(GameStateManager::GetFirstStateInstanceOfType<LevelUpPopup>() != nullptr ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child was killed mid-animation";

    // The parent's own memory still stands at level 1 with the reward pending. Level 2 and the 5
    // horns can therefore only come from what the child saved at the click.
    Launch();
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(profile->Data().NumHorns(), 5);
    EXPECT_FALSE(profile->Data().shouldReceiveRewardForLevelComplete) << "the menu offers no second claim";
    // The repair sets the flag only for a goal that is met, so it must not turn the claimed reward
    // into a new one.
    EXPECT_FALSE(levelManager->RepairRewardFlag()) << "level 2's goal is not done";
    EXPECT_FALSE(levelManager->CurrentChallenge()->Achieved());
}

TEST_F(ChallengeScreensTest, TheNameChangeHatReachesThePopupAndUseWearsIt) {
    Launch();
    // A single name change is enough to win the rabbit ears and to queue them for the popup.
    SharedVars::Persistent::NumNameChanges.SetValue(1);
    ASSERT_EQ(HatSide().NumQueuedAchievedHats(), 1);
    HatChallenge* won = HatSide().LastAchievedHat();
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->UniqueId(), HatIds::rabbitEars);
    EXPECT_EQ(profile->Data().hatsMenuIndicator, PlayerData::IndicatorState::Ready);
    ASSERT_TRUE(HatSide().ShowNewHatUnlockedPopup(won));
    // Showing the popup does not take the hat off the queue; the caller does. It is popped before
    // the popup has opened, and the popup must still show the hat it was given.
    HatSide().PopQueuedLastAchievedHat();
    Settle();
    auto* popup = GameStateManager::GetFirstStateInstanceOfType<NewHatUnlockedPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Hat(), won);
    EXPECT_EQ(popup->challengeDescriptionText->GetText(), "Change your name");
    // Opening the popup is what uses up the indicator, before either button is pressed.
    EXPECT_EQ(profile->Data().hatsMenuIndicator, PlayerData::IndicatorState::Consumed);
    EXPECT_EQ(HatSide().NumQueuedAchievedHats(), 0);
    popup->useButton->onClick.Invoke();
    Settle();
    EXPECT_EQ(GameStateManager::GetFirstStateInstanceOfType<NewHatUnlockedPopup>(), nullptr);
    EXPECT_EQ(profile->Data().hatId, HatIds::rabbitEars);

    // A fresh launch proves that the hat and the indicator were saved and not just held in memory.
    Launch();
    EXPECT_EQ(profile->Data().hatId, HatIds::rabbitEars) << "saved";
    EXPECT_EQ(profile->Data().hatsMenuIndicator, PlayerData::IndicatorState::Consumed);

    // OK only closes; without a hat given the popup shows the first hat.
    ASSERT_TRUE(HatSide().ShowNewHatUnlockedPopup(nullptr));
    Settle();
    popup = GameStateManager::GetFirstStateInstanceOfType<NewHatUnlockedPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Hat(), hatManager->Challenges().front());
    popup->okButton->onClick.Invoke();
    Settle();
    EXPECT_EQ(GameStateManager::GetFirstStateInstanceOfType<NewHatUnlockedPopup>(), nullptr);
    EXPECT_EQ(profile->Data().hatId, HatIds::rabbitEars);
}

// Returns copies of the names, so a list taken before a click can be compared with one taken after
// it.
std::vector<std::string> Triggers(const SkinWardrobeMenu& menu) {
    std::vector<std::string> out;
    for (const HatItemWardrobe* cell : menu.Items()) out.push_back(cell->LastTrigger());
    return out;
}

TEST_F(ChallengeScreensTest, TheWardrobeListsNoHatFirstAndOnlyWonHatsCanBePicked) {
    Launch();
    // The hat is won before it is put on, so its cell can start as the active one.
    SharedVars::Persistent::NumNameChanges.SetValue(1);
    profile->SetHat(HatIds::rabbitEars);
    ASSERT_TRUE(HatSide().ShowWardrobe());
    Settle();
    auto* menu = GameStateManager::GetFirstStateInstanceOfType<SkinWardrobeMenu>();
    ASSERT_NE(menu, nullptr);
    // Cell 0 stands for no hat and has a null HatInfo, so the first hat sits in cell 1.
    ASSERT_EQ(menu->Items().size(), 11u) << "no hat and the ten enabled hats";
    EXPECT_EQ(menu->Items()[0]->HatInfo(), nullptr);
    EXPECT_EQ(menu->Items()[1]->HatInfo()->UniqueId(), HatIds::rabbitEars);
    EXPECT_EQ(menu->titleText->GetText(), "Hats unlocked: 1/10");
    EXPECT_EQ(menu->CurrentHat(), HatIds::rabbitEars);
    const std::vector<std::string> worn = Triggers(*menu);
    EXPECT_EQ(worn[0], "Empty");
    EXPECT_EQ(worn[1], "Active");
    EXPECT_EQ(worn[2], "LockedNoProgress") << "the skin-change hat shows no progress";
    for (std::size_t i = 3; i < worn.size(); ++i) EXPECT_EQ(worn[i], "Locked") << i;
    EXPECT_EQ(menu->Items()[3]->progressText->GetText(), "0/1000");

    menu->Items()[3]->button->onClick.Invoke();  // locked
    EXPECT_EQ(menu->CurrentHat(), HatIds::rabbitEars);
    // The whole list is compared, so a click on a locked cell may not change the look of any other
    // cell either.
    EXPECT_EQ(Triggers(*menu), worn);
    // Picking another cell takes two changes: the new one turns active and the old one falls back
    // to Unlocked, as its hat is still won.
    menu->Items()[0]->button->onClick.Invoke();  // no hat
    EXPECT_EQ(menu->CurrentHat(), 0u);
    EXPECT_EQ(Triggers(*menu)[0], "EmptyActive");
    EXPECT_EQ(Triggers(*menu)[1], "Unlocked");

    // Leaving (here: the wardrobe replaced by itself) stores the pick.
    ASSERT_TRUE(HatSide().ShowWardrobe());
    Settle();
    EXPECT_EQ(profile->Data().hatId, 0u);
    // Looked up again, since the wardrobe was replaced and the earlier pointer need not be the
    // open one.
    menu = GameStateManager::GetFirstStateInstanceOfType<SkinWardrobeMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Items().size(), 11u) << "cells are made once";
    EXPECT_EQ(Triggers(*menu)[0], "EmptyActive");
    Launch();
    EXPECT_EQ(profile->Data().hatId, 0u) << "leaving saved the pick";
}

TEST_F(ChallengeScreensTest, AStoredHatThatIsGoneShowsTheNoHatCellActive) {
    Launch();
    // No shipped hat has this id. The wardrobe must fall back to 0, which is the no-hat cell, and
    // not leave the grid without an active one.
    profile->SetHat(12345u);
    ASSERT_TRUE(HatSide().ShowWardrobe());
    Settle();
    auto* menu = GameStateManager::GetFirstStateInstanceOfType<SkinWardrobeMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->CurrentHat(), 0u);
    EXPECT_EQ(Triggers(*menu)[0], "EmptyActive");
}

// Adds a HUD container and a fake world to the challenge fixture, so that game over can be set by
// hand.
class ChallengeHudTest : public ChallengeScreensTest {
protected:
    void TearDown() override {
        // Destroyed at once and before the base tears down, while the managers and the fake world
        // that the widgets use still exist.
        if (container != nullptr) Engine::DestroyImmediate(container);
        ChallengeScreensTest::TearDown();
    }
    Content::ChallengeHudWidgets Build() {
        container = Engine::SceneObject::Create("Hud", nullptr, true, true);
        container->AddComponent<Engine::Canvas>();
        // Kept inactive while the widgets are built, so the fake world is in place before they
        // first run.
        container->SetActive(false);
        auto w = Content::BuildChallengeHudWidgets(container, nullptr);
        w.missionPassed->gameWorld = &world;
        container->SetActive(true);
        Step();
        return w;
    }
    Arena::Testing::FakeGameWorld world;
    Engine::SceneObject* container = nullptr;
};

TEST_F(ChallengeHudTest, TheWidgetFollowsTheGoalAndTheOverlayRunsItsTimeline) {
    Launch();
    levelManager->StartPlay();
    auto w = Build();
    ASSERT_NE(w.progress, nullptr);
    EXPECT_EQ(w.progress->challengeDescription->GetText(), "Collect 100 food in total");
    SharedVars::Persistent::CollectedFood.SetValue(40);
    Step();
    EXPECT_EQ(w.progress->progressText->GetText(), "40 / 100");
    // 40 of 100 fills the bar to 0.4.
    EXPECT_FLOAT_EQ(w.progress->progressBar->value(), 0.4f);
    EXPECT_FALSE(w.missionPassed->holder->ActiveSelf());

    SharedVars::Persistent::CollectedFood.SetValue(100);
    // No frame has run since the counter was set: the overlay starts from the change itself, while
    // the progress widget needs the Step below to show its new text.
    EXPECT_TRUE(w.missionPassed->IsPlaying());
    EXPECT_TRUE(w.missionPassed->holder->ActiveSelf());
    Step();
    EXPECT_EQ(w.progress->challengeDescription->GetText(), "Completed!");
    EXPECT_FALSE(w.progress->progressText->IsEnabled());
    EXPECT_FALSE(w.progress->progressBar->GetSceneObject()->ActiveSelf());

    // With the single Step above this makes 45 frames, or 0.75 s at 60 a second.
    Step(44);  // 0.75 s in: the first text is up, the second not yet
    EXPECT_NEAR(w.missionPassed->missionPassedText->GetColor().a, 1.0f, 0.03f);
    EXPECT_NEAR(w.missionPassed->respectText->GetColor().a, 0.0f, 0.01f);
    Step(90);  // 2.25 s
    EXPECT_NEAR(w.missionPassed->respectText->GetColor().a, 1.0f, 0.03f);
    // 135 frames have run by now and six seconds take 360, so about 225 are left and the limit of
    // 400 leaves room.
    StepUntil([&] { return !w.missionPassed->IsPlaying(); }, 400);
    EXPECT_NEAR(w.missionPassed->Elapsed(), 6.0f, 0.05f);
    EXPECT_FALSE(w.missionPassed->holder->ActiveSelf());
}

TEST_F(ChallengeHudTest, AGoalDoneAfterGameOverSetsTheFlagWithoutTheOverlay) {
    Launch();
    levelManager->StartPlay();
    auto w = Build();
    // Set before the goal is met. The reward must still be recorded, and only the overlay is held
    // back.
    world.gameOver = true;
    SharedVars::Persistent::CollectedFood.SetValue(100);
    EXPECT_FALSE(w.missionPassed->IsPlaying());
    EXPECT_TRUE(profile->Data().shouldReceiveRewardForLevelComplete);
}

TEST_F(ChallengeHudTest, ThePanelShowsTheGoalOrThatAllAreDone) {
    Launch();
    container = Engine::SceneObject::Create("Menu", nullptr, true, true);
    container->AddComponent<Engine::Canvas>();
    ChallengesPanel* panel = Content::BuildChallengesPanel(container, nullptr);
    Step();
    EXPECT_EQ(panel->challengeNameText->GetText(), "Collect 100 food in total");
    EXPECT_EQ(panel->rewardNumText->GetText(), "5");
    EXPECT_EQ(panel->challengeProgressText->GetText(), "0 / 100");
    levelManager->StartPlay();
    SharedVars::Persistent::CollectedFood.SetValue(100);
    // Called by hand, so the new text is checked without waiting for a frame.
    panel->Refresh();
    EXPECT_EQ(panel->challengeProgressText->GetText(), "Completed!");
    EXPECT_FLOAT_EQ(panel->challengeProgress->value(), 1.0f);

    Launch(3, R"({"challenges": []})");
    // The panel may still hold the manager of the first launch; it is cleared so that Refresh
    // cannot read the old goals.
    panel->challengesManager = nullptr;
    panel->Refresh();
    EXPECT_EQ(panel->challengeNameText->GetText(), "You completed all challenges!");
    EXPECT_FALSE(panel->hornIcon->ActiveSelf());
    EXPECT_FALSE(panel->rewardNumText->IsEnabled());
}

}  // namespace
}  // namespace Shell::Testing
