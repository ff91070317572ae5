#pragma once
// A montage effect of a pooled sprite sequence and an optional random sound:
// it lasts until both the animation (its duration, or the last frame of a
// sequence that does not loop) and the sound have ended; with zoom on, the
// sequence breathes within a scale range while its duration runs.
#include <vector>

#include "audio_montage/audio/AudioSourceEx.h"
#include "audio_montage/krax/KraxEffectBase.h"
#include "engine/render/Sprite.h"
#include "framework/utils/RangedValues.h"
#include "ui/SpritesAnimation.h"

namespace Krax {

class KraxEffectAnimated : public KraxEffectBase {
    SA_SETTINGS(KraxEffectAnimated, "Krax.KraxEffectAnimated", KraxEffectBase)

public:
    static constexpr int kLoopForever = 99999999;

    KraxEffectAnimated() = default;
    KraxEffectAnimated(const KraxEffectAnimated& other);
    ~KraxEffectAnimated() override;

    Framework::ToggleFloat _duration;
    std::vector<Engine::Ref<Engine::Sprite>> _sprites;
    bool _loopAnimation = false;
    int _fps = 12;
    std::vector<Engine::Ref<Engine::AudioClip>> _sounds;
    bool _loopSound = false;
    float _volume = 1.0f;
    Engine::Ref<Framework::Graphics::SpritesAnimation> _spritesAnimationTemplate;
    bool _animateZoom = false;
    float _zoomSpeed = 1.0f;
    Framework::RangedFloat _zoomRange{1.0f, 1.0f};

    bool Play() override;
    void AddToContainer(Engine::Transform* container) override;
    void Stop() override;
    void UpdateEffect(float dt) override;
    void SetPosition(float x, float y) override;
    void SetRotation(float rotation) override;
    void SetScale(float scale) override;
    bool Validate(std::string& error) const override;

    void OnAnimationComplete();
    Framework::Graphics::SpritesAnimation* RuntimeAnimation() const { return _runtimeSpritesAnimation.Get(); }
    const Framework::Audio::AudioSourceExRef& AudioSource() const { return _audioSource; }
    float Timer() const { return _timer; }

private:
    void Unsubscribe();

    float _timer = 0.0f;
    bool _animationComplete = false;
    bool _audioComplete = false;
    Engine::Ref<Framework::Graphics::SpritesAnimation> _runtimeSpritesAnimation;
    Framework::Audio::AudioSourceExRef _audioSource;
};

}  // namespace Krax
