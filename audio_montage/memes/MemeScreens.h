#pragma once
// Full-screen meme screens, shown at game over and while a game is set up.
// Each is a template with one ICompleteWait component that plays the sound
// and says when the screen is done: Finished turns true once, and OnFinished
// is invoked exactly once, right after. A sound that is not set is skipped,
// so a screen without its clip still finishes and nobody waits forever.
#include <string>
#include <vector>

#include "audio_montage/audio/AudioSourceEx.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Event.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/Text.h"
#include "engine/time/Routine.h"

namespace Krax {

class ICompleteWait {
    SA_INTERFACE(ICompleteWait, "Krax.ICompleteWait")

public:
    virtual ~ICompleteWait() = default;
    virtual Engine::SceneObject* GameObject() = 0;
    virtual void Show(float duration) = 0;
    virtual bool Finished() const = 0;
    virtual Engine::Event<>& OnFinished() = 0;
};

// What every screen shares: the two properties and the one ending.
class MemeScreenBase : public Engine::Behaviour, public ICompleteWait {
    SA_TYPE(MemeScreenBase, "Krax.MemeScreenBase", Engine::Behaviour, ICompleteWait)

public:
    Engine::SceneObject* GameObject() override { return GetSceneObject(); }
    bool Finished() const override { return _finished; }
    Engine::Event<>& OnFinished() override { return _onFinished; }

protected:
    MemeScreenBase() = default;
    MemeScreenBase(const MemeScreenBase& other) : Engine::Behaviour(other) {}

    // Finished, then the handlers; a second call does nothing.
    void Finish();
    void BeginShow() {
        _finished = false;
        _ended = false;
    }
    // The sound stopped and returned.
    static void StopSound(Framework::Audio::AudioSourceExRef& h);

    bool _finished = false;

private:
    bool _ended = false;
    Engine::Event<> _onFinished;
};

class BSODMeme : public MemeScreenBase {
    SA_COMPONENT(BSODMeme, "Krax.BSODMeme", MemeScreenBase)

public:
    Engine::Ref<Engine::AudioClip> audioClip;
    float volume = 0.4f;
    void Show(float duration) override;

private:
    Engine::Routine DelayedStop(float duration);
    Framework::Audio::AudioSourceExRef _audioSource;
};

class BustedMeme : public MemeScreenBase {
    SA_COMPONENT(BustedMeme, "Krax.BustedMeme", MemeScreenBase)

public:
    Engine::Ref<Engine::AudioClip> audioClip;
    Engine::Ref<Engine::Animation> animation;
    float volume = 0.4f;
    // The duration is not used: the screen lasts as long as its animation.
    void Show(float duration) override;

private:
    Engine::Routine Steps();
    Framework::Audio::AudioSourceExRef _audioSource;
};

class DirectedByMeme : public MemeScreenBase {
    SA_COMPONENT(DirectedByMeme, "Krax.DirectedByMeme", MemeScreenBase)

public:
    struct Part {
        std::string text;
        float duration = 0.8f;
    };
    float beforeCreditsDelay = 0.75f;
    Engine::Ref<Engine::AudioClip> audioClip;
    float volume = 1.0f;
    std::vector<Part> parts;
    Engine::Ref<Engine::Text> text;
    // The duration is not used: the credits decide; the sound plays on.
    void Show(float duration) override;

private:
    Engine::Routine Steps();
    Framework::Audio::AudioSourceExRef _audioSource;
};

// NoSignalMeme and NoSignalNoise: an endless sound for the duration.
class NoSignalMeme : public MemeScreenBase {
    SA_COMPONENT(NoSignalMeme, "Krax.NoSignalMeme", MemeScreenBase)

public:
    Engine::Ref<Engine::AudioClip> audioClip;
    float volume = 0.4f;
    void Show(float duration) override;

protected:
    Engine::Routine DelayedStop(float duration);
    Framework::Audio::AudioSourceExRef _audioSource;
};

class NoSignalNoise : public NoSignalMeme {
    SA_COMPONENT(NoSignalNoise, "Krax.NoSignalNoise", NoSignalMeme)

public:
    NoSignalNoise() { volume = 0.5f; }
};

class PoliceLightsMeme : public MemeScreenBase {
    SA_COMPONENT(PoliceLightsMeme, "Krax.PoliceLightsMeme", MemeScreenBase)

public:
    float volume = 1.0f;
    Engine::Ref<Engine::AudioClip> policeSiren;
    void Show(float duration) override;

private:
    Engine::Routine DelayedStop(float duration);
    Framework::Audio::AudioSourceExRef _audioSource;
};

// Ducks every other audio group to silence while its crack sound plays in
// the MissionComplete group, and restores them over 0.5 s afterwards, also
// when the screen goes before it has finished.
class ScreenCrackMeme : public MemeScreenBase {
    SA_COMPONENT(ScreenCrackMeme, "Krax.ScreenCrackMeme", MemeScreenBase)

public:
    static constexpr float kRestoreSeconds = 0.5f;
    Engine::Ref<Engine::AudioClip> audioClip;
    float volume = 1.0f;
    void Show(float duration) override;

protected:
    void OnDestroy() override;

private:
    Engine::Routine DelayedStop(float duration);
    void RestoreGroups();
    Framework::Audio::AudioSourceExRef _audioSource;
    bool _shown = false;
    bool _restored = false;
};

// An arrow slides in from one parent width to the right in 1 s (out-back);
// the screen ends once the duration has passed and the slide is done, fading
// its sound out over 1 s.
class ToBeContinuedMeme : public MemeScreenBase {
    SA_COMPONENT(ToBeContinuedMeme, "Krax.ToBeContinuedMeme", MemeScreenBase)

public:
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr float kFadeSeconds = 1.0f;
    Engine::Ref<Engine::RectTransform> arrowTransform;
    Engine::Ref<Engine::AudioClip> audio;
    float volume = 0.7f;
    void Show(float duration) override;
    bool SlideComplete() const { return _animationComplete; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    float _duration = 0.0f;
    float _shownTime = 0.0f;
    bool _showing = false;
    bool _animationComplete = false;
    Engine::Tween _slide;
    Framework::Audio::AudioSourceExRef _audioSource;
};

}  // namespace Krax
