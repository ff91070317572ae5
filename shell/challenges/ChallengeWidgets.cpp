/*
 * Shows the current level challenge in the menu and during play, and plays an overlay with sound
 * when one completes. The panel redraws when it starts, is enabled or is asked to, while the play
 * widget picks its challenge on enabling and then polls it each frame. The overlay instead waits
 * for the manager's completion event and runs on its own clock, from Begin through Update to
 * Finish. It lowers the other audio groups meanwhile, and disabling it midway must bring them back
 * too.
 */
#include "shell/challenges/ChallengeWidgets.h"

#include <algorithm>
#include <string>

#include "arena/world/IGameWorld.h"
#include "audio_montage/audio/AudioGroup.h"
#include "audio_montage/audio/AudioGroupID.h"
#include "audio_montage/audio/AudioPlayer.h"
#include "engine/core/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/services/ServiceLocator.h"
#include "shell/challenges/ChallengesManager.h"
#include "shell/terms/ScriptLocalization.h"
#include "shell/terms/TermService.h"

namespace Shell {

namespace {

// Fills the caller's own pointer, so one set beforehand is kept. A failed lookup leaves it null
// and is tried again next time.
ChallengesManager* Resolve(ChallengesManager*& cached) {
    if (cached == nullptr) cached = ServiceLocator::ResolveAny<ChallengesManager>();
    return cached;
}

// Switches the whole scene object, not just the component; SetEnabled elsewhere in these widgets
// touches the component alone.
void SetShown(Engine::Component* c, bool shown) {
    if (c != nullptr) c->GetSceneObject()->SetActive(shown);
}

// Gives -1 without a MissionComplete id, so the group loops can compare without a null check.
int MissionCompleteGroupId() {
    return ::AudioGroupID::MissionComplete() ? ::AudioGroupID::MissionComplete()->id : -1;
}

}  // namespace

// ---- ChallengesPanel ---------------------------------------------------------

ChallengesPanel::ChallengesPanel(const ChallengesPanel& other)
    : Engine::Behaviour(other),
      hornIcon(other.hornIcon),
      challengeNameText(other.challengeNameText),
      challengeProgress(other.challengeProgress),
      challengeProgressText(other.challengeProgressText),
      rewardNumText(other.rewardNumText),
      claimEffect(other.claimEffect),
      levelUpEffect(other.levelUpEffect),
      challengesManager(other.challengesManager) {}

void ChallengesPanel::Start() { Refresh(); }
void ChallengesPanel::OnEnable() { Refresh(); }

// Redraws everything from the manager, so repeated calls are harmless. What the branch without a
// goal hides, the other branch has to show again.
void ChallengesPanel::Refresh() {
    ChallengesManager* manager = Resolve(challengesManager);
    Challenge* c = manager != nullptr ? manager->CurrentChallenge() : nullptr;
    // Reached both past the end of the list and when no manager was found.
    if (c == nullptr) {
        if (Engine::SceneObject* icon = hornIcon.Get()) icon->SetActive(false);
        SetShown(challengeProgress.Get(), false);
        if (Engine::Text* t = rewardNumText.Get()) t->SetEnabled(false);
        if (Engine::Text* t = challengeProgressText.Get()) t->SetEnabled(false);
        if (Engine::Text* t = challengeNameText.Get()) t->SetText(AllCompletedText);
        return;
    }
    if (Engine::SceneObject* icon = hornIcon.Get()) icon->SetActive(true);
    SetShown(challengeProgress.Get(), true);
    if (Engine::Slider* s = challengeProgress.Get()) s->SetValue(c->Progress());
    if (Engine::Text* t = challengeNameText.Get()) t->SetText(c->GetFormattedDescription());
    if (Engine::Text* t = challengeProgressText.Get()) {
        t->SetEnabled(true);
        if (c->Achieved()) {
            // Overrides the value set above: an achieved goal fills the bar whatever Progress
            // returns.
            if (Engine::Slider* s = challengeProgress.Get()) s->SetValue(s->maxValue());
            t->SetText(TermService::GetTranslation(ScriptTerms::COMPLETED_));
        } else {
            t->SetText(c->GetProgressAsText());
        }
    }
    if (Engine::Text* t = rewardNumText.Get()) {
        t->SetEnabled(true);
        t->SetText(std::to_string(c->numReward));
    }
}

// ---- HudChallengeProgress ----------------------------------------------------

HudChallengeProgress::HudChallengeProgress(const HudChallengeProgress& other)
    : Engine::Behaviour(other),
      progressBar(other.progressBar),
      progressText(other.progressText),
      challengeDescription(other.challengeDescription),
      challengesManager(other.challengesManager) {}

void HudChallengeProgress::Awake() {
    if (Engine::Slider* s = progressBar.Get()) _progressbarImage = s->GetSceneObject()->GetComponent<Engine::Image>();
}

void HudChallengeProgress::Start() { _completedText = TermService::GetTranslation(ScriptTerms::COMPLETED_); }

void HudChallengeProgress::ShowBar(bool shown) { SetShown(progressBar.Get(), shown); }

// The challenge is chosen here only, so a level change while the widget is enabled shows at the
// next enabling. With none, Update and Refresh return early.
void HudChallengeProgress::OnEnable() {
    // Fetched here if still empty, so the text is ready whether or not Start has run.
    if (_completedText.empty()) _completedText = TermService::GetTranslation(ScriptTerms::COMPLETED_);
    ChallengesManager* manager = Resolve(challengesManager);
    _currentChallenge = manager != nullptr ? manager->CurrentChallenge() : nullptr;
    if (_currentChallenge == nullptr) {
        ShowBar(false);
        return;
    }
    if (Engine::Slider* s = progressBar.Get()) s->SetValue(0.0f);
    if (Engine::Text* t = challengeDescription.Get()) t->SetText(_currentChallenge->GetFormattedDescription());
    ShowBar(true);
    // A challenge without an in-game bar loses only the image and slider components; the slider's
    // object stays active.
    const bool bar = _currentChallenge->showIngameProgressBar;
    if (Engine::Image* image = _progressbarImage.Get()) image->SetEnabled(bar);
    if (Engine::Slider* s = progressBar.Get()) s->SetEnabled(bar);
    Refresh();
}

void HudChallengeProgress::Refresh() {
    if (_currentChallenge == nullptr) return;
    // An achieved goal empties the bar here; Update then swaps in the completed text and hides the
    // bar.
    if (Engine::Slider* s = progressBar.Get()) s->SetValue(_currentChallenge->Achieved() ? 0.0f : _currentChallenge->Progress());
    if (Engine::Text* t = progressText.Get()) {
        t->SetEnabled(true);
        t->SetText(_currentChallenge->GetProgressAsText());
    }
}

void HudChallengeProgress::Update() {
    if (_currentChallenge == nullptr) return;
    if (!_currentChallenge->Achieved()) {
        Refresh();
        return;
    }
    if (Engine::Text* t = challengeDescription.Get()) t->SetText(_completedText);
    if (Engine::Text* t = progressText.Get()) t->SetEnabled(false);
    // The active check keeps the object from being switched off again every frame.
    if (Engine::Slider* s = progressBar.Get(); s != nullptr && s->GetSceneObject()->ActiveSelf()) ShowBar(false);
}

// ---- MissionPassedText -------------------------------------------------------

MissionPassedText::MissionPassedText(const MissionPassedText& other)
    : Engine::Behaviour(other),
      duration(other.duration),
      audioClip(other.audioClip),
      volume(other.volume),
      holder(other.holder),
      missionPassedText(other.missionPassedText),
      respectText(other.respectText),
      challengesManager(other.challengesManager),
      gameWorld(other.gameWorld) {}

// The manager subscribed to is remembered in _listening, so OnDisable unsubscribes from that same
// one even if the public pointer has changed since.
void MissionPassedText::OnEnable() {
    if (Engine::SceneObject* h = holder.Get()) h->SetActive(false);
    Resolve(challengesManager);
    if (gameWorld == nullptr) gameWorld = ServiceLocator::ResolveAny<Arena::IGameWorld>();
    if (challengesManager != nullptr) {
        challengesManager->onChallengeComplete.Add(Engine::Delegate::Of<&MissionPassedText::OnChallengeComplete>(this));
        _listening = challengesManager;
    }
}

void MissionPassedText::OnDisable() {
    if (_listening != nullptr) {
        _listening->onChallengeComplete.Remove(Engine::Delegate::Of<&MissionPassedText::OnChallengeComplete>(this));
        _listening = nullptr;
    }
    // Cut short while playing: without this the other groups would stay silenced, as Update no
    // longer reaches Finish.
    if (_isPlaying) {
        FadeClipOut();
        RestoreGroups();
    }
    _isPlaying = false;
}

// A completion during a running overlay is dropped, not queued. Without a game world the game
// counts as not over.
void MissionPassedText::OnChallengeComplete(Challenge& /*challenge*/) {
    if (gameWorld != nullptr && gameWorld->IsGameOver()) return;
    if (_isPlaying) return;  // one overlay at a time
    Begin();
}

void MissionPassedText::Begin() {
    _isPlaying = true;
    _fadingOut = false;
    _elapsed = 0.0f;
    DuckGroups();
    if (Engine::AudioClip* clip = audioClip.Get(); clip != nullptr && ::AudioGroupID::MissionComplete()) {
        _audioSource = Framework::Audio::AudioPlayer2D::PlayAudio(clip, ::AudioGroupID::MissionComplete(), volume, 0.0f,
                                                                  0, 0.0f, 1.0f, kDuckSeconds);
    }
    if (Engine::SceneObject* h = holder.Get()) h->SetActive(true);
    // Both texts start invisible, so the alphas left from an earlier run don't flash before the
    // first Update.
    SetAlphas(0.0f, 0.0f);
}

// Replaces only the alpha and keeps each text's own colour.
void MissionPassedText::SetAlphas(float mission, float respect) {
    const auto set = [](Engine::Text* t, float a) {
        if (t == nullptr) return;
        Engine::Color c = t->GetColor();
        c.a = std::clamp(a, 0.0f, 1.0f);
        t->SetColor(c);
    };
    set(missionPassedText.Get(), mission);
    set(respectText.Get(), respect);
}

void MissionPassedText::Update() {
    if (!_isPlaying) return;
    _elapsed += Engine::Time::DeltaTime();
    // A duration below 0.75 gives 0 here, so the overlay still lasts the 0.75 s of its fade out.
    const float fadeOutAt = std::max(0.0f, duration - kTextFadeSeconds);
    const float mission = std::min(1.0f, _elapsed / kTextFadeSeconds);
    const float respect = std::clamp((_elapsed - kRespectDelaySeconds) / kTextFadeSeconds, 0.0f, 1.0f);
    if (_elapsed < fadeOutAt) {
        SetAlphas(mission, respect);
        return;
    }
    if (!_fadingOut) {
        // The fade out starts from wherever the fade in got to.
        _fadingOut = true;
        // Worked out at fadeOutAt, not at _elapsed, so a long frame can't change the start. A
        // duration of 1 gives 0.25 / 0.75, about 0.33, for the first text and 0 for the second.
        _outFromMission = std::min(1.0f, fadeOutAt / kTextFadeSeconds);
        _outFromRespect = std::clamp((fadeOutAt - kRespectDelaySeconds) / kTextFadeSeconds, 0.0f, 1.0f);
    }
    // Runs from 0 to 1 over the fade: at 5.625 s with the default duration it is 0.5, which halves
    // both alphas.
    const float out = std::clamp((_elapsed - fadeOutAt) / kTextFadeSeconds, 0.0f, 1.0f);
    SetAlphas(_outFromMission * (1.0f - out), _outFromRespect * (1.0f - out));
    if (_elapsed >= fadeOutAt + kTextFadeSeconds) Finish();
}

void MissionPassedText::Finish() {
    FadeClipOut();
    RestoreGroups();
    if (Engine::SceneObject* h = holder.Get()) h->SetActive(false);
    _isPlaying = false;
}

// Each volume is pushed before the fade to zero, because RestoreGroups takes it back from that
// stack. The clip's own group is left out, and RestoreGroups must leave out the same one to keep
// pushes and takes paired.
void MissionPassedText::DuckGroups() {
    Framework::Audio::AudioPlayer* player = Framework::Audio::AudioPlayer::Get();
    if (player == nullptr) return;
    const int missionComplete = MissionCompleteGroupId();
    for (Framework::Audio::AudioGroup* g : player->GetGroups()) {
        if (g->Type() && g->Type()->id == missionComplete) continue;
        g->PushVolumeToStack();
        g->FadeGroupVolume(kDuckSeconds, 0.0f, Framework::Audio::AudioFadeEffectCompleteAction::None);
    }
    _ducked = true;
}

// The flag is cleared first, so one duck is restored at most once, even if the player is gone by
// now.
void MissionPassedText::RestoreGroups() {
    if (!_ducked) return;
    _ducked = false;
    Framework::Audio::AudioPlayer* player = Framework::Audio::AudioPlayer::Get();
    if (player == nullptr) return;
    const int missionComplete = MissionCompleteGroupId();
    for (Framework::Audio::AudioGroup* g : player->GetGroups()) {
        if (g->Type() && g->Type()->id == missionComplete) continue;
        g->FadeGroupVolume(kRestoreSeconds, Framework::Audio::AudioFadeEffectVolume::TakeFromStack);
    }
}

// A clip already fading is left to it. The handle can be dropped straight away, since the fade was
// asked to stop the source when it completes.
void MissionPassedText::FadeClipOut() {
    if (_audioSource.IsValid() && !_audioSource.IsFading()) {
        _audioSource.Fade(kRestoreSeconds, 0.0f, Framework::Audio::AudioFadeEffectCompleteAction::Stop);
    }
    _audioSource = {};
}

}  // namespace Shell
