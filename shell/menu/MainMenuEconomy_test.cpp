// The main menu from its template over the game's own economy: the shipped
// states list and popups, both challenge managers over the shipped sets and
// the sides the shell registers at its entry point. The popup queue's table
// of MainMenu_test runs here over the real daily reward, level-up and
// new-hat popups, and the menu's challenges panel follows a claim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio_montage/AudioMontageStartup.h"
#include "content/shell/ChallengeScreensContent.h"
#include "content/shell/MenuContent.h"
#include "content/shell/ShellPopupsContent.h"
#include "engine/platform/Reachability.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "shell/ShellServices.h"
#include "shell/challenges/ChallengeMenus.h"
#include "shell/challenges/ChallengeWidgets.h"
#include "shell/challenges/LevelUpPopup.h"
#include "shell/challenges/ShellChallengesTestSupport.h"
#include "shell/menu/DailyRewardPopup.h"
#include "shell/menu/MainMenu.h"
#include "shell/menu/MenuEconomyTestSupport.h"
#include "shell/skins/SkinWardrobeMenu.h"
#include "states/GameStateManager.h"

namespace Shell::Testing {
namespace {

using Framework::States::GameStateManager;

// Tolerances for the popup delays are counted in frames of this length.
constexpr float kFrame = 1.0f / 60.0f;

// Runs the menu's templates on a real state manager, with the profile and the challenge managers
// of the base fixture. Tests open the menu with OpenMenu, and then compare the name on top of the
// stack and the scaled time with the shared table.
class MainMenuEconomyTest : public ChallengesWorldTest {
protected:
    void Register(Engine::Runtime& rt) override {
        ChallengesWorldTest::Register(rt);
        AudioMontage::RegisterStartupHooks(rt);
        Shell::RegisterStartupHooks(rt);
        // The state manager keeps static data, so it is reset here and again in TearDown to keep
        // one test's stack out of the next.
        GameStateManager::ReInitStatic();
        Content::RegisterMenuTemplates(nullptr);
        Content::RegisterShellPopupTemplates(nullptr);
        Content::RegisterChallengeScreenTemplates(nullptr);
        Engine::Resources::RegisterSettings("GameStatesList", [] {
            auto list = std::make_unique<Framework::States::GameStatesListSO>();
            const std::string file = std::string(std::getenv("SA_SOURCE_DIR")) + "/content/settings/GameStatesList.json";
            Framework::States::GameStatesListSO::ReadSettings(*list, Engine::ReadText(file).text, file);
            // A list that fails to load is reported here with its own error text, not later as a
            // state that will not open.
            EXPECT_EQ(list->loadError, "");
            return std::unique_ptr<Engine::SettingsAsset>(list.release());
        });
    }
    void SetUp() override {
        Engine::Texture2D::WhiteTexture();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
        ChallengesWorldTest::SetUp();
        // The menu's walking snake also looks for the game's skin table (see ChallengesWorldTest).
        Engine::SceneObject* object = Engine::SceneObject::Create("GameStateManager", nullptr, false);
        // The object is created inactive and activated after the component is in place and the
        // pointer is stored.
        manager = object->AddComponent<Framework::States::GameStateManagerEngine>();
        object->SetActive(true);
        Launch();
    }
    void TearDown() override {
        GameStateManager::ReInitStatic();
        ChallengesWorldTest::TearDown();
        Engine::Reachability::Reset();
    }

    // Waits until no state change is queued and the manager is idle, then runs one more step so
    // that the states can react to the new stack.
    void Settle() {
        StepUntil([] { return GameStateManager::WaitingQueue().empty() && !GameStateManager::Instance()->Busy(); }, 60);
        Step();
    }
    std::string Top() const {
        const auto& stack = manager->Stack();
        // An empty stack or an empty top entry gives an empty name, so comparisons in the tests
        // fail cleanly without touching a null state.
        return stack.empty() || !stack.back() ? "" : std::string(stack.back()->GetType().Name());
    }
    MainMenu* OpenMenu() {
        EXPECT_TRUE(MainMenu::BuildStateData()->Show());
        Settle();
        // Taken after the menu has settled: this is the moment the first popup's delay is measured
        // from.
        openedAt = Engine::Time::ScaledTime();
        return GameStateManager::GetFirstStateInstanceOfType<MainMenu>();
    }
    // Wins the next hat of the list below that is not won yet: it joins the queue.
    void WinAHat() {
        // Two wins are scripted, the first by a name change and the second by five killed enemies.
        // A table with a third hat row needs another branch here.
        ASSERT_LT(hatsWon, 2);
        if (hatsWon++ == 0) {
            SharedVars::Persistent::NumNameChanges.SetValue(1);
        } else {
            SharedVars::Session::KilledEnemies.SetValue(5);
        }
        // Exactly one queued hat also proves that the hat of an earlier row has left the queue.
        ASSERT_EQ(hatManager->NumQueuedAchievedHats(), 1);
    }

    Framework::States::GameStateManagerEngine* manager = nullptr;
    float openedAt = 0.0f;
    int hatsWon = 0;
};

// The popup a side's call of the table brings up; none for calls that show nothing.
std::string PopupFor(const std::string& call) {
    if (call == "daily") return "DailyRewardPopup";
    if (call == "level-up") return "LevelUpPopup";
    // The match is on the prefix, so whatever follows "hat " in the call does not matter.
    if (call.rfind("hat ", 0) == 0) return "NewHatUnlockedPopup";
    return "";
}

TEST_F(MainMenuEconomyTest, TheQueueShowsTheRealPopupsInTheSameOrderAndDelays) {
    std::size_t popupsSeen = 0;
    for (const PopupQueueRow& row : PopupQueueRows()) {
        // The shipped set's copies reach every level (at start and after every
        // claim), so no level lies past its list here.
        if (row.playerLevel > levelManager->defaultChallengesCount) continue;
        SCOPED_TRACE(row.name);
        // Zero makes the daily reward due now, while 2^60 puts it too far ahead to come due during
        // the test.
        profile->Data().nextDailyReward = row.dailyDue ? 0 : std::int64_t{1} << 60;
        profile->Data().shouldReceiveRewardForLevelComplete = row.levelReward;
        SharedVars::Persistent::PlayerLevel.SetValue(row.playerLevel);
        if (row.hatQueued) WinAHat();
        std::vector<std::string> expected;
        for (const std::string& call : row.shown) {
            if (!PopupFor(call).empty()) expected.push_back(PopupFor(call));
        }
        // The table gives one delay per popup. Once calls that open nothing are filtered out, the
        // two lists must pair up by index.
        ASSERT_EQ(expected.size(), row.delays.size());

        MainMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> shown;
        float since = openedAt;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_FALSE(menu->CanStartPlay());
            ASSERT_TRUE(StepUntil([&] { return Top() != "MainMenu"; }, 120)) << "popup " << i;
            shown.push_back(Top());
            // For the first popup the time runs from the opened menu, for later ones from the
            // close of the popup before. The tolerance of 3.5 frames is about 0.058 s, small
            // enough to tell a delay of 0.2 s from one of 0.7 s.
            EXPECT_NEAR(Engine::Time::ScaledTime() - since, row.delays[i], 3.5f * kFrame) << "popup " << i;
            Settle();
            if (Top() == "NewHatUnlockedPopup") {
                EXPECT_EQ(hatManager->NumQueuedAchievedHats(), 0) << "the shown hat left the queue";
                EXPECT_EQ(profile->Data().hatsMenuIndicator, PlayerData::IndicatorState::Consumed);
            }
            GameStateManager::PopState();
            // Read straight after the pop and before Settle, since the steps that Settle runs are
            // part of the next delay.
            since = Engine::Time::ScaledTime();
            Settle();
        }
        // Sixty frames at kFrame make one second, longer than the longest delay of 0.7 s, so a
        // popup too many would still appear and spoil the comparison.
        Step(60);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(Top(), "MainMenu");
        EXPECT_TRUE(menu->CanStartPlay());
        popupsSeen += shown.size();
    }
    // The skip at the top of the loop could quietly drop rows. This total proves that the three
    // single popups and the row with three were really shown.
    EXPECT_EQ(popupsSeen, 6u) << "one each alone, three together";
}

TEST_F(MainMenuEconomyTest, TheMenusChallengesPanelShowsTheGoalAndFollowsAClaim) {
    levelManager->StartPlay();
    // A hundred food completes the first challenge, which sets the waiting level reward checked on
    // the next line.
    SharedVars::Persistent::CollectedFood.SetValue(100);
    ASSERT_TRUE(profile->Data().shouldReceiveRewardForLevelComplete);
    // With the daily reward out of the way, the level-up is the first popup of the queue.
    profile->Data().nextDailyReward = std::int64_t{1} << 60;

    MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // The menu holds its panel as a plain Behaviour, so the test casts to reach the texts.
    auto* panel = dynamic_cast<ChallengesPanel*>(menu->challengesPanel.Get());
    ASSERT_NE(panel, nullptr) << "the menu's template holds the panel";
    EXPECT_TRUE(panel->GetSceneObject()->ActiveInHierarchy());
    EXPECT_EQ(panel->challengeNameText->GetText(), "Collect 100 food in total");
    EXPECT_EQ(panel->challengeProgressText->GetText(), "Completed!");

    ASSERT_TRUE(StepUntil([&] { return Top() == "LevelUpPopup"; }, 120));
    Settle();
    auto* popup = GameStateManager::GetFirstStateInstanceOfType<LevelUpPopup>();
    ASSERT_NE(popup, nullptr);
    popup->claimButton->onClick.Invoke();
    // No PopState here: the claim itself has to close the popup and bring the menu back.
    ASSERT_TRUE(StepUntil([&] { return Top() == "MainMenu"; }, 240));
    Settle();
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(panel->challengeNameText->GetText(), levelManager->CurrentChallenge()->GetFormattedDescription());
    // The check above would also pass if the current challenge had not moved on. This one proves
    // that the text has changed.
    EXPECT_NE(panel->challengeNameText->GetText(), "Collect 100 food in total");
    EXPECT_EQ(panel->rewardNumText->GetText(), std::to_string(levelManager->CurrentChallenge()->numReward));
}

}  // namespace
}  // namespace Shell::Testing
