#pragma once
// Full-screen overlays of the montage: on eating and kill combos a sprite
// sequence covers the view at the camera's centre, blinks, cycles through
// seven colours, may spin, and fades out (by the square root of the time or
// the frames left). The manager plays one runtime copy per effect asset.
#include <map>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "framework/data/ResetableSettingsAsset.h"
#include "framework/graphics/ColorInterpolator.h"
#include "framework/utils/RangedValues.h"
#include "ui/SpritesAnimation.h"

namespace Framework::View {
class SpriteFullscreenResize;
}

namespace Krax {

class KraxBackgroundEffectBase : public Framework::ResetableSettingsAsset {
    SA_TYPE(KraxBackgroundEffectBase, "Krax.KraxBackgroundEffectBase", Framework::ResetableSettingsAsset)

public:
    bool _changeSize = true;  // read by nobody

    virtual void Resize() {}
    virtual void Play() { _active = true; }
    virtual void Stop() { _active = false; }
    virtual void AddToContainer(Engine::Transform* /*container*/) {}
    virtual void UpdateEffect(float /*dt*/) {}
    virtual bool Active() const { return _active; }
    virtual void SetActive(bool active) { _active = active; }
    virtual void SetAlpha(float /*alpha*/) {}
    // Editor data the effect cannot play with: false, with the field named in `error`.
    virtual bool Validate(std::string& /*error*/) const { return true; }

    void OnInit() override { _active = false; }

protected:
    KraxBackgroundEffectBase() = default;
    KraxBackgroundEffectBase(const KraxBackgroundEffectBase&) = default;

    bool _active = false;
};

class KraxAnimatedBackgroundEffect : public KraxBackgroundEffectBase {
    SA_SETTINGS(KraxAnimatedBackgroundEffect, "Krax.KraxAnimatedBackgroundEffect", KraxBackgroundEffectBase)

public:
    enum class EffectBlendMode : int { Normal = 0, Add = 1 };
    static constexpr float kBlinkSpeed = 10.0f;
    static constexpr float kColorSpeed = 20.0f;

    KraxAnimatedBackgroundEffect() = default;
    KraxAnimatedBackgroundEffect(const KraxAnimatedBackgroundEffect& other);
    ~KraxAnimatedBackgroundEffect() override;

    Framework::ToggleFloat _duration{1.0f, true};
    std::vector<Engine::Ref<Engine::Sprite>> _sprites;
    int _sortingOrder = 0;
    EffectBlendMode _blendMode = EffectBlendMode::Normal;
    Engine::Ref<Framework::Graphics::SpritesAnimation> _spritesAnimationTemplate;
    int _fps = 18;
    bool _randomFlipX = false;
    bool _randomFlipY = false;
    bool _saveAspectRatio = true;
    bool _fitToMaxAxisMode = false;
    float _expandSize = 1.0f;
    bool _blinkingAlpha = true;
    bool _colorize = true;
    float _alpha = 1.0f;
    Framework::ToggleFloat _rotation{100.0f, false};

    void OnEnable() override;
    void Play() override;
    void Stop() override;
    void AddToContainer(Engine::Transform* container) override;
    void UpdateEffect(float dt) override;
    void SetAlpha(float alpha) override { _managerAlpha = alpha; }
    bool Validate(std::string& error) const override;

    // 1 at the start, 0 once the time (or, without a duration, 1 - the frames) has run out; never outside 0..1.
    float FadeFactor() const;
    Framework::Graphics::SpritesAnimation* RuntimeAnimation() const { return _runtimeSpritesAnimation.Get(); }
    float Timer() const { return _timer; }
    float FinalAlpha() const { return _finalAlpha; }

    // The shared materials and colour cycle of every overlay.
    static Engine::Material* NormalMaterial() { return _normalMaterial.get(); }
    static Engine::Material* AdditiveMaterial() { return _additiveMaterial.get(); }
    static const Framework::Graphics::ColorInterpolator& Colors();
    // Materials are engine objects: they go with the runtime.
    static void ReleaseSharedMaterials();

private:
    Engine::SpriteRenderer* Renderer() const;

    float _timer = 0.0f;
    float _finalAlpha = 1.0f;
    float _managerAlpha = 1.0f;
    Engine::Ref<Framework::Graphics::SpritesAnimation> _runtimeSpritesAnimation;
    Engine::Ref<Framework::View::SpriteFullscreenResize> _spriteFullscreenResize;
    Engine::Ref<Engine::Transform> _parentContainer;

    static inline std::unique_ptr<Engine::Material> _normalMaterial;
    static inline std::unique_ptr<Engine::Material> _additiveMaterial;
};

class KraxBackgroundEffectManager : public Engine::Behaviour {
    SA_COMPONENT(KraxBackgroundEffectManager, "Krax.KraxBackgroundEffectManager", Engine::Behaviour)

public:
    KraxBackgroundEffectManager() = default;
    KraxBackgroundEffectManager(const KraxBackgroundEffectManager& other) = default;

    bool active = true;
    std::vector<Engine::Ref<KraxBackgroundEffectBase>> killComboFullScreenEffects;
    std::vector<Engine::Ref<KraxBackgroundEffectBase>> availableEffects;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }

    // Empties the runtime copies; the engine calls it once when the application loads.
    static void ReInitStatic() { _runtimeEffectInstances.clear(); }
    // Stops and destroys the runtime copy of an asset that is going away.
    static void ForgetRuntimeEffect(const KraxBackgroundEffectBase* asset);

    KraxBackgroundEffectBase* PlayRandomEffect();
    KraxBackgroundEffectBase* PlayRandomEffect(const std::vector<Engine::Ref<KraxBackgroundEffectBase>>& list);
    void UpdateManager(float dt);
    void ClearAll();
    void OnResize();

    const std::vector<Engine::Ref<KraxBackgroundEffectBase>>& ActiveEffects() const { return _activeEffects; }

protected:
    void Awake() override;

private:
    static KraxBackgroundEffectBase* GetRuntimeEffect(KraxBackgroundEffectBase* effect);

    std::vector<Engine::Ref<KraxBackgroundEffectBase>> _activeEffects;
    Engine::Ref<Engine::Transform> _transform;
    float _alpha = 1.0f;
    static inline std::map<const KraxBackgroundEffectBase*, Engine::Ref<KraxBackgroundEffectBase>>
        _runtimeEffectInstances;
};

}  // namespace Krax
