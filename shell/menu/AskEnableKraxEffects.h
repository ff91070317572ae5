#pragma once
// The two-step question whether to switch the montage effects on. Yes turns
// them on, saves, and plays the explosion; the popup closes when it ends. No
// turns them off, saves, and fades to the second step (0.3 s), a hint saying
// how to "enable" them again later. Either answer marks the question asked.
// Input is off while the explosion plays.
//
// Nothing in the game pushes this popup yet: it is pushed on top when wanted.
#include <memory>

#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "shell/ShellState.h"
#include "shell/profile/GameSettings.h"
#include "states/GameStateBase.h"
#include "ui/SpritesAnimation.h"

namespace Shell {

class AskEnableKraxEffects;

struct AskEnableKraxEffectsData : ShellStateData<AskEnableKraxEffects> {};

class AskEnableKraxEffects : public Framework::States::GameStateMenuBase,
                             public ShellStateMembers<AskEnableKraxEffects, AskEnableKraxEffectsData> {
    SA_COMPONENT(AskEnableKraxEffects, "Shell.AskEnableKraxEffects", Framework::States::GameStateMenuBase)

public:
    using StateInputData = AskEnableKraxEffectsData;
    using ShellStateMembers<AskEnableKraxEffects, AskEnableKraxEffectsData>::InputData;

    static constexpr float StepFadeSeconds = 0.3f;

    AskEnableKraxEffects() = default;
    AskEnableKraxEffects(const AskEnableKraxEffects& other);

    static std::shared_ptr<StateInputData> BuildStateData() { return std::make_shared<StateInputData>(); }

    void OnYesClick();
    void OnNoClick();
    void OkButtonClick();
    // Bound to the explosion's end.
    void OnExplosionAnimationComplete();
    void ShowSecondStep(bool effectsEnabled);

    Engine::Ref<GameSettings> gameSettings;
    Engine::Ref<Engine::CanvasGroup> firstStep;
    Engine::Ref<Engine::CanvasGroup> secondStep;
    Engine::Ref<Engine::Text> secondStepText;
    Engine::Ref<Framework::Graphics::SpritesAnimation> explosionAnimation;
    Engine::Ref<Framework::Graphics::SpritesAnimation> frog;

protected:
    void OnInit() override;

private:
    GameSettings* Settings();
    void Answer(bool enabled);
};

}  // namespace Shell
