// The montage question on the state stack over the real settings file: no
// switches the effects off, saves, and shows the hint with "enable" and no
// frog; yes switches them on, saves, plays the explosion with input off and
// closes when it ends.
#include "shell/menu/AskEnableKraxEffects.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "shell/ShellTestSupport.h"
#include "shell/terms/TermService.h"
#include "states/GameStateManager.h"

namespace Shell {
namespace {

using namespace Framework::States;
using Framework::Graphics::SpritesAnimation;
using Testing::Ui;

constexpr const char* kScene = "Scenes/AskKrax";

// The state under the question. It gives the stack something to return to when the popup closes.
class BelowState : public GameStateMenuBase {
    SA_COMPONENT(BelowState, "Shell.Testing.AskKraxBelow", GameStateMenuBase)

public:
    BelowState() = default;
    BelowState(const BelowState& other) : GameStateMenuBase(other) {}
};

class AskEnableKraxEffectsTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& o) override { o.firstScene = kScene; }
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        // The state manager keeps static state, so it is cleared here and again in TearDown to
        // keep one test's stack out of the next.
        GameStateManager::ReInitStatic();
        Engine::SceneManager::Register(kScene, [](Engine::Scene&) {
            Engine::SceneObject* canvas = Testing::UiCanvas();
            Ui("Below", canvas)->AddComponent<BelowState>();
            Engine::SceneObject* o = Ui("Ask", canvas);
            // gameSettings is left unset on purpose of the lookup: the popup has to find the
            // settings through the service registry.
            auto* ask = o->AddComponent<AskEnableKraxEffects>();
            ask->firstStep = Engine::Ref<Engine::CanvasGroup>(Ui("First", o)->AddComponent<Engine::CanvasGroup>());
            Engine::SceneObject* second = Ui("Second", o);
            ask->secondStep = Engine::Ref<Engine::CanvasGroup>(second->AddComponent<Engine::CanvasGroup>());
            ask->secondStepText = Engine::Ref<Engine::Text>(Ui("Hint", second)->AddComponent<Engine::Text>());
            ask->explosionAnimation = Engine::Ref<SpritesAnimation>(Ui("Explosion", o)->AddComponent<SpritesAnimation>());
            ask->frog = Engine::Ref<SpritesAnimation>(Ui("Frog", second)->AddComponent<SpritesAnimation>());
        });
        Engine::Resources::RegisterSettings("GameStatesList", [] {
            auto list = std::make_unique<GameStatesListSO>();
            // The object paths must match the names given in the scene above, Below and Ask under
            // the canvas.
            list->states.push_back(Testing::StateOn<BelowState>(kScene, StatePushMethod::ReplaceAll, "Canvas/Below"));
            // AddOnTop keeps the state below on the stack, where ReplaceAll would clear it.
            list->states.push_back(
                Testing::StateOn<AskEnableKraxEffects>(kScene, StatePushMethod::AddOnTop, "Canvas/Ask"));
            return std::unique_ptr<Engine::SettingsAsset>(list.release());
        });
    }
    void SetUp() override {
        EngineFixture::SetUp();
        TermService::ResetStatic();
        ASSERT_TRUE(TermService::AddTable("en", R"({"KRAX_EFFECTS_HINT": "You can {0} them in the settings",
            "ENABLE_LOWER_CASE": "enable", "DISABLE_LOWER_CASE": "disable"})", "en.json"));
        // The settings are registered before any popup opens, since an answer with none registered
        // would store nothing.
        settings = Start();
        layer = ::ServiceLocator::GetUniqueBinderLayer();
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<GameSettings>(), settings.get(), layer);
        Testing::StartStateManager();
        ASSERT_TRUE(GameStateManager::PushState<BelowState>());
        Settle();
    }
    void TearDown() override {
        // The registry was given a plain pointer, so the entry is removed before settings is
        // destroyed. The hub may already be gone, hence the check.
        if (ServicesHub* hub = ::ServiceLocator::Hub()) hub->UnregisterService(Engine::TypeOf<GameSettings>(), layer);
        GameStateManager::ReInitStatic();
        settings.reset();
        EngineFixture::TearDown();
        TermService::ResetStatic();
    }
    // Builds settings from what is saved. Called a second time within a test it stands for a new
    // run of the game, showing what an answer really wrote.
    static std::unique_ptr<GameSettings> Start() {
        auto s = std::make_unique<GameSettings>();
        s->OnEnable();
        s->LoadData();
        return s;
    }
    // Waits at most 30 steps for the stack to finish its transitions, then runs one more.
    void Settle() {
        StepUntil(Testing::StackSettled, 30);
        Step();
    }
    // Opens the popup through its state data, as a caller in the game would. The result is null if
    // it did not reach the stack, so tests assert on it first.
    AskEnableKraxEffects* Open() {
        EXPECT_TRUE(AskEnableKraxEffects::BuildStateData()->Show());
        Settle();
        return GameStateManager::GetFirstStateInstanceOfType<AskEnableKraxEffects>();
    }
    static bool Visible(const Engine::Ref<SpritesAnimation>& a) { return a->GetSceneObject()->ActiveSelf(); }
    bool AskOpen() const { return GameStateManager::GetFirstStateInstanceOfType<AskEnableKraxEffects>() != nullptr; }

    std::unique_ptr<GameSettings> settings;
    int layer = 0;
};

TEST_F(AskEnableKraxEffectsTest, NoSwitchesTheEffectsOffSavesAndShowsTheHintWithoutTheFrog) {
    // Starts from the opposite value, so the check after the click proves that the answer changed
    // it.
    settings->SetKraxEnabled(true);
    AskEnableKraxEffects* ask = Open();
    ASSERT_NE(ask, nullptr);
    EXPECT_FALSE(Visible(ask->explosionAnimation));
    EXPECT_FALSE(Visible(ask->frog));
    EXPECT_FLOAT_EQ(ask->firstStep->alpha, 1.0f);
    EXPECT_FLOAT_EQ(ask->secondStep->alpha, 0.0f);

    ask->OnNoClick();
    EXPECT_FALSE(settings->KraxEnabled());
    // The lock taken by the answer is already back, although the fade has only begun.
    EXPECT_EQ(ask->InputDisabledCount(), 0);
    EXPECT_EQ(ask->secondStepText->GetText(), "You can enable them in the settings");
    EXPECT_FALSE(Visible(ask->frog));
    Step(24);  // 0.4 s: past the fade
    // The fade lasts 0.3 s, or 18 steps, so after 24 both groups must have reached their end
    // values exactly.
    EXPECT_FLOAT_EQ(ask->firstStep->alpha, 0.0f);
    EXPECT_FLOAT_EQ(ask->secondStep->alpha, 1.0f);
    // Saved at once: a new run reads the answer.
    auto next = Start();
    EXPECT_FALSE(next->KraxEnabled());
    EXPECT_TRUE(next->Data().kraxMontageAksPopupShown);

    // After a no the popup stays open until OK is clicked.
    EXPECT_TRUE(AskOpen());
    ask->OkButtonClick();
    Settle();
    EXPECT_FALSE(AskOpen());
}

TEST_F(AskEnableKraxEffectsTest, YesSwitchesTheEffectsOnAndClosesWhenTheExplosionEnds) {
    settings->SetKraxEnabled(false);
    AskEnableKraxEffects* ask = Open();
    ASSERT_NE(ask, nullptr);
    ask->OnYesClick();
    EXPECT_TRUE(settings->KraxEnabled());
    EXPECT_TRUE(Visible(ask->explosionAnimation));
    EXPECT_TRUE(ask->explosionAnimation->IsPlaying());
    // This one lock is held until the explosion completes.
    EXPECT_EQ(ask->InputDisabledCount(), 1);
    // Read back while the explosion is still playing: the save happens at the click, not on
    // closing.
    auto next = Start();
    EXPECT_TRUE(next->KraxEnabled());
    EXPECT_TRUE(next->Data().kraxMontageAksPopupShown);
    Step(5);
    EXPECT_TRUE(AskOpen());  // until the explosion ends

    // The end is raised by hand, so the test does not depend on the animation's length or frames.
    ask->explosionAnimation->onAnimationComplete.Invoke();
    EXPECT_FALSE(Visible(ask->explosionAnimation));
    EXPECT_EQ(ask->InputDisabledCount(), 0);
    // Hiding and unlocking happen inside the callback, while the popup's removal is checked once
    // the stack has settled.
    Settle();
    EXPECT_FALSE(AskOpen());
}

}  // namespace
}  // namespace Shell
