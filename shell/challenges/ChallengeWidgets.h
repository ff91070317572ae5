#pragma once
// The level challenge on screen, outside the level-up popup:
//   ChallengesPanel       the main menu's panel: the current goal, its progress
//                         and reward ("You completed all challenges!" past the end)
//   HudChallengeProgress  the in-play widget: goal, bar and progress text,
//                         "COMPLETED!" once done
//   MissionPassedText     the overlay when a goal completes during play: the
//                         other audio groups duck while its clip plays, two
//                         texts fade in and out, then everything comes back
// The HUD places the last two (BuildChallengeHudWidgets in content/shell).
#include <string>

#include "audio_montage/audio/AudioSourceEx.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "shell/menu/MenuEconomy.h"

namespace Arena {
class IGameWorld;
}

namespace Shell {

class Challenge;
class ChallengesManager;

class ChallengesPanel : public Engine::Behaviour, public IChallengesPanel {
    SA_COMPONENT(ChallengesPanel, "Shell.ChallengesPanel", Engine::Behaviour, Shell::IChallengesPanel)

public:
    static constexpr const char* AllCompletedText = "You completed all challenges!";

    ChallengesPanel() = default;
    ChallengesPanel(const ChallengesPanel& other);

    Engine::Ref<Engine::SceneObject> hornIcon;
    Engine::Ref<Engine::Text> challengeNameText;
    Engine::Ref<Engine::Slider> challengeProgress;
    Engine::Ref<Engine::Text> challengeProgressText;
    Engine::Ref<Engine::Text> rewardNumText;
    // Played by whoever claims; nothing here drives them.
    Engine::Ref<Engine::ParticleSystem> claimEffect;
    Engine::Ref<Engine::ParticleSystem> levelUpEffect;
    ChallengesManager* challengesManager = nullptr;

    void Refresh() override;

protected:
    void Start() override;
    void OnEnable() override;
};

class HudChallengeProgress : public Engine::Behaviour {
    SA_COMPONENT(HudChallengeProgress, "Shell.HudChallengeProgress", Engine::Behaviour)

public:
    HudChallengeProgress() = default;
    HudChallengeProgress(const HudChallengeProgress& other);

    Engine::Ref<Engine::Slider> progressBar;
    Engine::Ref<Engine::Text> progressText;
    Engine::Ref<Engine::Text> challengeDescription;
    ChallengesManager* challengesManager = nullptr;

    Challenge* CurrentChallenge() const { return _currentChallenge; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    void ShowBar(bool shown);

    Challenge* _currentChallenge = nullptr;
    std::string _completedText;
    Engine::Ref<Engine::Image> _progressbarImage;
};

class MissionPassedText : public Engine::Behaviour {
    SA_COMPONENT(MissionPassedText, "Shell.MissionPassedText", Engine::Behaviour)

public:
    static constexpr float kDuckSeconds = 0.2f;
    static constexpr float kTextFadeSeconds = 0.75f;
    static constexpr float kRespectDelaySeconds = 1.5f;
    static constexpr float kRestoreSeconds = 0.5f;

    MissionPassedText() = default;
    MissionPassedText(const MissionPassedText& other);

    float duration = 6.0f;
    Engine::Ref<Engine::AudioClip> audioClip;
    float volume = 1.0f;
    Engine::Ref<Engine::SceneObject> holder;
    Engine::Ref<Engine::Text> missionPassedText;
    Engine::Ref<Engine::Text> respectText;
    ChallengesManager* challengesManager = nullptr;
    Arena::IGameWorld* gameWorld = nullptr;

    bool IsPlaying() const { return _isPlaying; }
    // Seconds since the overlay started.
    float Elapsed() const { return _elapsed; }

    // The manager's completion: the overlay unless the game is already over.
    void OnChallengeComplete(Challenge& challenge);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Begin();
    void Finish();
    void SetAlphas(float mission, float respect);
    void DuckGroups();
    void RestoreGroups();
    void FadeClipOut();

    bool _isPlaying = false;
    bool _ducked = false;
    bool _fadingOut = false;
    float _elapsed = 0.0f;
    float _outFromMission = 1.0f;
    float _outFromRespect = 1.0f;
    Framework::Audio::AudioSourceExRef _audioSource;
    ChallengesManager* _listening = nullptr;
};

}  // namespace Shell
