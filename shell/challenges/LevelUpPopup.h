#pragma once
// The level-up popup: the completed level's goal and reward, and the claim
// button. A claim pays first (the reward, the next level and the cleared
// flag are saved in one profile write), then plays its effects, and the
// popup closes itself 2 s later.
#include <memory>

#include "audio_montage/krax/KraxManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "shell/ShellState.h"
#include "states/GameStateBase.h"
#include "states/GameStateRecords.h"

namespace Shell {

class ChallengesManager;
class LevelUpPopup;

struct LevelUpPopupData : ShellStateData<LevelUpPopup> {};

class LevelUpPopup : public Framework::States::GameStateMenuBase,
                     public ShellStateMembers<LevelUpPopup, LevelUpPopupData> {
    SA_COMPONENT(LevelUpPopup, "Shell.LevelUpPopup", Framework::States::GameStateMenuBase)

public:
    using StateInputData = LevelUpPopupData;
    using ShellStateMembers<LevelUpPopup, LevelUpPopupData>::InputData;
    static constexpr float kCloseDelaySeconds = 2.0f;
    static constexpr float kClaimSoundVolume = 0.75f;

    // What the popup leaves with: the main menu keeps its music after it.
    class Return final : public Framework::States::ReturnData {
        SA_TYPE(Return, "Shell.LevelUpPopup.Return", Framework::States::ReturnData)
    };

    LevelUpPopup() = default;
    LevelUpPopup(const LevelUpPopup& other);

    static std::shared_ptr<StateInputData> BuildStateData() { return std::make_shared<StateInputData>(); }

    void OnClaimClick();

    Engine::Ref<Engine::Button> claimButton;
    Engine::Ref<Engine::SceneObject> hornIcon;
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::Text> challengeNameText;
    Engine::Ref<Engine::Text> challengeProgressText;
    Engine::Ref<Engine::Text> rewardNumText;
    Engine::Ref<Engine::ParticleSystem> claimEffect;
    Engine::Ref<Engine::ParticleSystem> levelUpEffect;
    Engine::Ref<Engine::ParticleSystem> confettiFountain;
    Engine::Ref<Engine::AudioClip> claimAudioEffect;
    // Resolved from the services when not set.
    Engine::Ref<Krax::KraxManager> kraxManager;
    ChallengesManager* challengesManager = nullptr;

    bool Claimed() const { return _claimed; }

protected:
    void OnPreInit() override;
    void OnInit() override;

private:
    void Refresh();
    ChallengesManager* Manager();
    Engine::Routine CloseLater();

    bool _claimed = false;
};

}  // namespace Shell
