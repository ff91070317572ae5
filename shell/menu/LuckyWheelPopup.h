#pragma once
// The lucky wheel's popup: every spin costs a rewarded advert. The spin
// button goes through the reward gate (internet, a video ready); while the
// advert runs the popup takes no input. A successful advert starts the
// spin, and the drawn sector's horns are paid and saved the moment the spin
// starts, so leaving the popup or a crash during the 6 to 8 s spin loses
// nothing; a spin the wheel refuses pays nothing. The horns counter counts
// up 1 s after the wheel stops.
#include <memory>

#include "audio_montage/krax/KraxManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "framework/utils/RangedValues.h"
#include "shell/ShellState.h"
#include "shell/menu/HornsPanel.h"
#include "shell/menu/LuckyWheel.h"
#include "shell/menu/MenuWidgets.h"
#include "states/GameStateBase.h"

namespace Shell {

class PlayerData;

class LuckyWheelPopup;

struct LuckyWheelPopupData : ShellStateData<LuckyWheelPopup> {};

class LuckyWheelPopup : public Framework::States::GameStateBase,
                        public ShellStateMembers<LuckyWheelPopup, LuckyWheelPopupData> {
    SA_COMPONENT(LuckyWheelPopup, "Shell.LuckyWheelPopup", Framework::States::GameStateBase)

public:
    using StateInputData = LuckyWheelPopupData;
    using ShellStateMembers<LuckyWheelPopup, LuckyWheelPopupData>::InputData;

    static constexpr const char* kStartSpinClip = "StartSpin";
    static constexpr const char* kEndSpinClip = "EndSpin";
    // The highlight of the won sector: it flashes after this, over kFlashDuration.
    static constexpr float kFlashDelay = 0.3f;
    static constexpr float kFlashDuration = 1.5f;
    static constexpr float kFlashSequenceLength = 0.6f;
    static constexpr float kCounterDelay = 1.0f;

    LuckyWheelPopup() = default;
    LuckyWheelPopup(const LuckyWheelPopup& other);

    static std::shared_ptr<StateInputData> BuildStateData() { return std::make_shared<StateInputData>(); }

    // Ignored while input is off, while the wheel turns (no advert is
    // offered for a spin that could not start) and on a refused table.
    void OnSpinButtonClick();
    void OnCloseClick();
    void RotateWheel();
    void OnWheelSpinEnd(int sectorIndex);
    void GiveReward(int sectorIndex);

    // Editor-set.
    Engine::Ref<LuckyWheelItemsData> wheelSectorsData;
    Framework::RangedFloat rotationDuration{6.0f, 8.0f};
    Engine::Ref<HornsPanel> hornsPanel;
    Engine::Ref<Krax::KraxManager> kraxManager;
    Engine::Ref<Engine::ParticleSystem> spinEndParticlesEffect;
    Engine::Ref<Engine::AudioClip> winAudioClip;
    Engine::Ref<LuckyWheel> luckyWheel;
    Engine::Ref<DistributeTransformsPolarCoordinates> sectorsEffectsDistribution;
    Engine::Ref<DistributeTransformsPolarCoordinates> sectorsTexts;
    Engine::AnimationCurve sectorAlphaAnimation;
    Engine::Ref<Engine::Animation> animation;
    Engine::Ref<Engine::Button> spinButton;
    Engine::Ref<Engine::Button> closeButton;

    void VisitRefs(Engine::RefRemapper& remapper) override;

protected:
    // The buttons and the end of a spin wired, the sector labels written;
    // fewer labels or highlights than sectors refuse the wheel (logged).
    void OnPreInit() override;
    void OnInit() override;

private:
    Krax::KraxManager* Montage() const;
    PlayerData* Profile() const;
    Engine::Routine CounterRoutine();

    bool _wheelUsable = true;
};

}  // namespace Shell
