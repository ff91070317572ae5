// A session in the real play scene, pushed through the shipped states list:
// the arena set up behind the loading meme, the board's scores as the
// world's, the HUD shown, then the script's game-over hook through the meme
// and the advert to the game-over menu with the final length, and its Play
// button starting the next session.
#include "content/shell/PlaySceneContent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arena/world/ArenaSimulation.h"
#include "arena/view/SnakeRender.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/TestGameMode.h"
#include "arena/world/WorldServices.h"
#include "arena/world/WorldStateData.h"
#include "framework/pooling/PoolManager.h"
#include "audio_montage/AudioMontageStartup.h"
#include "audio_montage/krax/KraxEffectSound.h"
#include "audio_montage/krax/KraxLoopableSound.h"
#include "audio_montage/krax/KraxManager.h"
#include "content/montage/KraxMontageContent.h"
#include "content/shell/ShellPopupsContent.h"
#include "engine/assets/Resources.h"
#include "engine/io/Files.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestFont.h"
#include "engine/ui/Button.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/ScriptHooks.h"
#include "sdk/portals/SN.h"
#include "shell/AdManager.h"
#include "shell/GameOverMenu.h"
#include "shell/GameplayEnterAnimation.h"
#include "shell/GameplayState.h"
#include "shell/RevivePopup.h"
#include "shell/ShellServices.h"
#include "shell/hud/Hud.h"
#include "shell/hud/ScoresNew.h"
#include "shell/menu/ButtonsCallbacks.h"
#include "shell/menu/MainMenu.h"
#include "shell/terms/ScriptLocalization.h"
#include "shell/terms/TermService.h"
#include "states/GameStateManager.h"

namespace Content {
namespace {

using Framework::States::GameStateManager;

// Joins a repository path to SA_SOURCE_DIR. When the variable is not set the root is ".", so the
// tests then have to be started from the source root, or the states list and the terms below are
// not found.
std::string Source(const std::string& path) {
    const char* root = std::getenv("SA_SOURCE_DIR");
    return std::string(root != nullptr ? root : ".") + "/" + path;
}

// build/<preset>/app/assets, found from the test binary in build/<preset>/tests.
std::string AssetsDir() {
    // The error_code form keeps a failed link read from throwing: the path is then empty and the
    // result is just "app/assets", relative to the working directory. The link itself exists on
    // Linux only.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Two parents up from the binary, then down into the app: build/x/tests/t gives build/x, and
    // so build/x/app/assets.
    return (exe.parent_path().parent_path() / "app" / "assets").string();
}

// Runs the shipped content on the test engine: assets from the app's build folder, the states list
// and the terms from the source tree. Much of what it sets up is static and outlives one test, so
// the state manager is reset both on the way in and on the way out.
class PlaySceneTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override { options.streamingAssetsPath = AssetsDir(); }
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        AudioMontage::RegisterStartupHooks(rt);
        Framework::ObjectPooling::PoolManager::RegisterStartupHooks(rt);
        Shell::RegisterStartupHooks(rt);
        // Drops the manager's static state before anything of this test can use it, so no state
        // instance or queued state is carried over from an earlier test.
        GameStateManager::ReInitStatic();
        RegisterShellPopupTemplates(nullptr);
        RegisterPlayScene(nullptr);
        // The states list is read from the source tree when the settings are asked for, not here.
        // A list that does not parse shows up as a failed loadError check. That check has to be an
        // EXPECT, since an ASSERT returns without a value and this function must return one.
        Engine::Resources::RegisterSettings("GameStatesList", [] {
            auto list = std::make_unique<Framework::States::GameStatesListSO>();
            const std::string file = Source("content/settings/GameStatesList.json");
            Framework::States::GameStatesListSO::ReadSettings(*list, Engine::ReadText(file).text, file);
            EXPECT_EQ(list->loadError, "");
            // The pointer changes from the list's own type to the settings base; release hands the
            // ownership over, so exactly one owner is left.
            return std::unique_ptr<Engine::SettingsAsset>(list.release());
        });
    }
    void SetUp() override {
        // Each expected error is declared ahead of the call that may log it: this one before the
        // base SetUp, the social settings one before SN::Initialize.
        ExpectError("[ABTestsData] AB tests data is not registered in the ServiceLocator!");
        Engine::Testing::UseBuildFont();
        Engine::Texture2D::WhiteTexture();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        EngineFixture::SetUp();
        Shell::TermService::ResetStatic();
        // Terms are static, so they are reset and then loaded afresh. A failed load is fatal here:
        // the test body is skipped, while TearDown still runs.
        ASSERT_TRUE(Shell::TermService::LoadFolder(Source("content/terms")));
        ExpectError("[SocialNetwork] Couldn't find SocialSettings in the resources: the settings asset belongs in the "
                    "resources folder as \"SocialSettings\". Starting the default platform with its default modules.");
        SNLibrary::SN::Initialize(nullptr);
        // The manager's object is made inactive and switched on last, so its component is
        // attached, and the object marked to survive scene loads, before it goes live. Without
        // that mark, loading the play scene would take the manager away in the middle of the
        // session.
        Engine::SceneObject* object = Engine::SceneObject::Create("GameStateManager", nullptr, false);
        object->AddComponent<Framework::States::GameStateManagerEngine>();
        Engine::SceneManager::SurviveSceneLoads(object);
        object->SetActive(true);
    }
    void TearDown() override {
        // The previous session's result, the snake drawing statics and the terms are all
        // process-wide; clearing them here keeps the score of one test out of the next. They go
        // before the base TearDown.
        Arena::TestGameMode::PrevSessionState().Clear();
        Arena::SnakeRender::InitStatic();
        Shell::TermService::ResetStatic();
        GameStateManager::ReInitStatic();
        EngineFixture::TearDown();
    }
    // Looks the state up anew on every call and gives null while no play state exists. The waiting
    // conditions therefore test it for null first, and no test keeps the pointer over a change of
    // state.
    static Shell::GameplayState* Play() { return GameStateManager::GetFirstStateInstanceOfType<Shell::GameplayState>(); }
};

// The stages build on each other, so whatever a later stage dereferences is an ASSERT, and plain
// observations are EXPECTs that let the session run on.
TEST_F(PlaySceneTest, ASessionRunsInTheArenaAndTheGameOverHookLeadsToTheFinalLength) {
    ASSERT_TRUE(Shell::GameplayState::PlayGame(Arena::PlayerSnakeStartMode::Normal));
    // PlayGame only asks for the session; the play state turns up some steps later, so the
    // condition has to allow for null. The second argument bounds the wait, so a session that
    // never starts fails here instead of hanging.
    ASSERT_TRUE(StepUntil([] { return Play() != nullptr && Play()->GameStarted(); }, 600));
    // The scene wakes after it is built: the memes are the awake arena's screens.
    ASSERT_NE(Play()->enterAnimation.Get(), nullptr);
    for (const auto& item : Play()->enterAnimation->memes) EXPECT_NE(item.memeTemplate.Get(), nullptr) << "a loading meme";
    // Checked before the loop, which on an empty list would pass without looking at a single meme.
    EXPECT_FALSE(Play()->_gameOverMemesTemplates.empty());
    for (const auto& meme : Play()->_gameOverMemesTemplates) EXPECT_NE(meme.template_.Get(), nullptr) << "a game-over meme";
    // The concrete world is needed for the score service and the player's snake. A dynamic_cast of
    // null is null, so the one assert below covers both a missing world and a world of another
    // type.
    auto* world = dynamic_cast<Arena::GameWorldNew*>(::ServiceLocator::ResolveAny<Arena::IGameWorld>());
    ASSERT_NE(world, nullptr);
    EXPECT_NE(dynamic_cast<Shell::ScoresNew*>(world->ScoresData()), nullptr) << "the board's scores rank the world";
    // GameStarted already holds while the loading meme is still up, so the world's own flag is
    // awaited separately before the player's snake is looked at.
    ASSERT_TRUE(StepUntil([&] { return world->IsPlaying(); }, 600)) << "the loading meme ends";
    ASSERT_NE(world->PlayerSnake(), nullptr);
    // Asked for with true so that a hidden HUD is found too: it then fails the ActiveSelf check,
    // which says more than a null pointer would.
    Shell::Hud* hud = Engine::FindObjectOfType<Shell::Hud>(true);
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(hud->Initialized());
    Step(60);
    EXPECT_GT(world->SessionDuration(), 0);
    // The refused argument comes first, while the session runs, and must not end it: the valid
    // call below still needs a living player.
    EXPECT_EQ(Framework::Utils::ScriptHooks::RunCommand("game_over", {"x"}), "game_over needs one whole score of 0 or more");

    // The script's hook: the score set, the player killed, the world's own game over.
    EXPECT_EQ(Framework::Utils::ScriptHooks::RunCommand("game_over", {"350"}), "");
    ASSERT_TRUE(StepUntil([] { return Play() != nullptr && Play()->GameOver(); }, 10));
    EXPECT_TRUE(Play()->ShowingGameOverMeme()) << "a meme screen follows the game over";
    // At least 350, not exactly: the check leaves room for length the snake holds beyond the set
    // score.
    EXPECT_GE(Arena::GameSessionParams::score, 350) << "the world stored the set score";
    // Copied now, because the session score is static and the menu's text is compared with it many
    // steps later.
    const int score = Arena::GameSessionParams::score;
    // The revive offer is optional on this path, so either state ends the wait; the branch below
    // turns an offer down and both routes meet at the menu.
    ASSERT_TRUE(StepUntil([] {
        return GameStateManager::GetFirstStateInstanceOfType<Shell::RevivePopup>() != nullptr ||
               GameStateManager::GetFirstStateInstanceOfType<Shell::GameOverMenu>() != nullptr;
    }, 600)) << "the meme and the advert end";
    if (auto* revive = GameStateManager::GetFirstStateInstanceOfType<Shell::RevivePopup>()) {
        // The offer's instance exists before its transition is over, so the queue is drained
        // before its button is pressed. The result is not asserted: if the close has no effect,
        // the wait for the menu below fails.
        StepUntil([] { return GameStateManager::WaitingQueue().empty(); }, 30);
        revive->closeButton->onClick.Invoke();
    }
    ASSERT_TRUE(StepUntil([] { return GameStateManager::GetFirstStateInstanceOfType<Shell::GameOverMenu>() != nullptr; }, 120));
    // The menu can be found while the manager is still switching. Only with an empty queue and an
    // idle manager is it fair to expect that the play state has gone.
    StepUntil([] { return GameStateManager::WaitingQueue().empty() && !GameStateManager::Instance()->Busy(); }, 120);
    auto* menu = GameStateManager::GetFirstStateInstanceOfType<Shell::GameOverMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Play(), nullptr) << "the menu replaced the play state";
    // The world pointer is still good here: the play state ended, but its scene stays loaded under
    // the menu.
    EXPECT_FALSE(world->IsPlaying()) << "cleaned up with the play state";
    // Searches for the number inside the text, so wording or markup around the length does not
    // matter.
    EXPECT_NE(menu->TextScore->GetText().find(std::to_string(score)), std::string::npos) << menu->TextScore->GetText();
    EXPECT_TRUE(menu->Decor().Generated()) << "the main menu's decor falls behind the game-over menu too";
    // The violin on the play scene's montage, which stays loaded under the menu.
    auto* krax = Engine::FindObjectOfType<Krax::KraxManager>();
    ASSERT_NE(krax, nullptr);
    ASSERT_NE(krax->violinEffect.Get(), nullptr);
    // Whether the violin sounds is read from the runtime effect that belongs to the reference, not
    // from the reference in violinEffect itself.
    Krax::KraxEffectSoundData* violin = Krax::KraxManager::GetRuntimeEffect(krax->violinEffect.Get());
    ASSERT_NE(violin, nullptr);
    EXPECT_TRUE(violin->Active());

    // Replay: the copy's own Play button, once its input holds are over, starts a new session.
    ASSERT_TRUE(StepUntil([&] { return menu->CanStartPlay(); }, 120));
    std::vector<Engine::Button*> buttons;
    // The search starts at this menu's object, so a button of the same name elsewhere cannot be
    // picked up. It includes inactive children and relies on the template naming the button
    // "ButtonPlay".
    menu->GetSceneObject()->GetComponentsInChildren(buttons, true);
    Engine::Button* play = nullptr;
    for (Engine::Button* b : buttons) {
        if (b->GetSceneObject()->Name() == "ButtonPlay") play = b;
    }
    ASSERT_NE(play, nullptr);
    play->onClick.Invoke();
    ASSERT_TRUE(StepUntil([] { return Play() != nullptr && Play()->GameStarted(); }, 900)) << "a new session starts";
    EXPECT_EQ(GameStateManager::GetFirstStateInstanceOfType<Shell::GameOverMenu>(), nullptr);
    Step(2);
}

// The menus' montage, started once for the run: the shipped main menu plays its music
// before any play scene exists, the music stops for the game, the game-over
// menu plays the violin, and the main menu after the game plays its music
// again from the same montage, untouched by the world's montage going.
TEST_F(PlaySceneTest, TheMainMenuPlaysItsMusicFromTheMenusMontageBeforeAndAfterAGame) {
    MenusMontage* menus = MenusMontage::Start();
    ASSERT_NE(menus, nullptr);
    EXPECT_EQ(MenusMontage::Start(), menus) << "one menus' montage for the run";
    ASSERT_NE(menus->Montage(), nullptr);
    Krax::KraxManager* effects = menus->Montage()->Effects();
    ASSERT_NE(effects, nullptr);
    // Held through the whole test, over a scene load and several states. That works because the
    // menus' montage lives for the run and not for a scene.
    Krax::KraxLoopableSound* music = effects->mainMenuMusic.Get();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effects->violinEffect.Get(), nullptr);
    EXPECT_EQ(::ServiceLocator::ResolveAny<Krax::KraxManager>(), effects);
    EXPECT_EQ(::ServiceLocator::ResolveAny<Arena::IMontageEffectManager>(), nullptr)
        << "the menus' montage serves no world";

    Shell::MainMenu::BuildStateData()->Show();
    ASSERT_TRUE(StepUntil([] { return GameStateManager::GetFirstStateInstanceOfType<Shell::MainMenu>() != nullptr; }, 120));
    Step(2);
    auto* menu = GameStateManager::GetFirstStateInstanceOfType<Shell::MainMenu>();
    // With no manager set on the menu, the music checked below cannot have been started through
    // the menu's own reference.
    EXPECT_EQ(menu->kraxManager.Get(), nullptr) << "the shipped template sets no manager";
    EXPECT_EQ(Engine::FindObjectOfType<PlayArena>(true), nullptr) << "no play scene yet";
    // Two separate facts: the loop counts as active, and its audio source really plays. Both must
    // hold here, and after the game starts both must be off.
    EXPECT_TRUE(music->Active() && music->AudioSource().IsPlaying()) << "the first main menu plays its music";

    ASSERT_TRUE(Shell::GameplayState::PlayGame(Arena::PlayerSnakeStartMode::Normal));
    ASSERT_TRUE(StepUntil([] { return Play() != nullptr && Play()->GameStarted(); }, 900));
    EXPECT_FALSE(music->Active() || music->AudioSource().IsPlaying()) << "the menu music stops for the game";
    auto* arena = Engine::FindObjectOfType<PlayArena>(true);
    ASSERT_NE(arena, nullptr);
    ASSERT_NE(arena->Harness(), nullptr);
    ASSERT_NE(arena->Harness()->montage, nullptr);
    // Two montages exist at once from here on. Comparing the managers' addresses proves the world
    // did not simply take over the menus' one, whose music must survive the game.
    EXPECT_NE(arena->Harness()->montage->Effects(), effects) << "the world has its own montage";
    EXPECT_NE(::ServiceLocator::ResolveAny<Arena::IMontageEffectManager>(), nullptr) << "the world's montage serves it";

    EXPECT_EQ(Framework::Utils::ScriptHooks::RunCommand("game_over", {"120"}), "");
    ASSERT_TRUE(StepUntil([] {
        return GameStateManager::GetFirstStateInstanceOfType<Shell::RevivePopup>() != nullptr ||
               GameStateManager::GetFirstStateInstanceOfType<Shell::GameOverMenu>() != nullptr;
    }, 900));
    if (auto* revive = GameStateManager::GetFirstStateInstanceOfType<Shell::RevivePopup>()) {
        StepUntil([] { return GameStateManager::WaitingQueue().empty(); }, 30);
        revive->closeButton->onClick.Invoke();
    }
    ASSERT_TRUE(StepUntil([] { return GameStateManager::GetFirstStateInstanceOfType<Shell::GameOverMenu>() != nullptr; }, 120));
    Step(2);
    auto* over = GameStateManager::GetFirstStateInstanceOfType<Shell::GameOverMenu>();
    Krax::KraxManager* overEffects = over->kraxManager.Get();
    ASSERT_NE(overEffects, nullptr);
    // The arena found during the game is used again after it; the play scene is still loaded, so
    // its harness and montage are still there to compare with.
    EXPECT_EQ(overEffects, arena->Harness()->montage->Effects()) << "the play scene's montage, loaded under the menu";
    Krax::KraxEffectSoundData* violin = Krax::KraxManager::GetRuntimeEffect(overEffects->violinEffect.Get());
    ASSERT_NE(violin, nullptr);
    EXPECT_TRUE(violin->Active()) << "the game-over menu plays the violin";
    EXPECT_FALSE(music->Active());

    auto* screens = ::ServiceLocator::ResolveAny<Shell::IMenuScreens>();
    ASSERT_NE(screens, nullptr);
    screens->ShowMainMenu();
    // Waits for the whole exchange: main menu present, game-over menu gone, nothing queued and the
    // manager idle. The first condition alone could hold halfway through the change.
    ASSERT_TRUE(StepUntil([] {
        auto* m = GameStateManager::GetFirstStateInstanceOfType<Shell::MainMenu>();
        return m != nullptr && GameStateManager::GetFirstStateInstanceOfType<Shell::GameOverMenu>() == nullptr &&
               GameStateManager::WaitingQueue().empty() && !GameStateManager::Instance()->Busy();
    }, 300));
    Step(2);
    EXPECT_TRUE(music->Active() && music->AudioSource().IsPlaying()) << "the main menu after the game plays its music again";
    // Half a minute of menu is not needed: 30 more steps catch music that starts and is then cut
    // off by a late stop.
    Step(30);
    EXPECT_TRUE(music->AudioSource().IsPlaying()) << "and keeps it";
}

TEST_F(PlaySceneTest, TheReviveOfferOpensFromItsTemplateWithTheAdvertMarkOnlyForAnAdvert) {
    // Without a ready rewarded advert, even when one is asked for: the plain offer.
    Shell::RevivePopup::BuildStateData(true)->Show();
    ASSERT_TRUE(StepUntil([] { return GameStateManager::GetFirstStateInstanceOfType<Shell::RevivePopup>() != nullptr; }, 30));
    Step();
    auto* popup = GameStateManager::GetFirstStateInstanceOfType<Shell::RevivePopup>();
    EXPECT_EQ(popup->CanShowAds(), Shell::AdManager::HasRewardedVideo());
    EXPECT_EQ(popup->titleText->GetText(), Shell::ScriptLocalization::REVIVE_TITLE());
    // Needed beside the equality above, which would also pass if both sides fell back to the bare
    // key.
    EXPECT_NE(popup->titleText->GetText(), "REVIVE_TITLE") << "the term has its text";
    // The icon and the description follow the same flag as the advert, so either both are shown or
    // neither is; the title, the "Revive" label and the close button do not depend on it.
    EXPECT_EQ(popup->reviveBtnIcon->ActiveSelf(), popup->CanShowAds());
    EXPECT_EQ(popup->descText->GetSceneObject()->ActiveSelf(), popup->CanShowAds());
    EXPECT_EQ(popup->watchButton->GetSceneObject()->GetComponentInChildren<Engine::Text>(true)->GetText(),
              Shell::ScriptLocalization::REVIVE());
    EXPECT_TRUE(popup->closeButton->GetSceneObject()->ActiveSelf());
}

}  // namespace
}  // namespace Content
