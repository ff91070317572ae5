/*
 * Plays animated full-screen overlays and manages which of them are showing. The manager draws a
 * random effect asset, plays a runtime copy of it, and keeps that copy in _activeEffects until it
 * stops. Playing takes a sprite animation from the pool, places it under the manager's transform
 * and sets its size, material and alpha. UpdateManager then drives each listed effect once per
 * call; an effect ends itself by calling Stop, which returns the animation to the pool, and the
 * manager drops it from the list in the same pass.
 */
#include "audio_montage/krax/KraxBackgroundEffects.h"

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/Renderer.h"
#include "framework/pooling/PoolManager.h"
#include "framework/utils/RandomHelper.h"
#include "framework/view/SpriteFullscreenResize.h"

namespace Krax {

using Framework::Graphics::SpritesAnimation;
using Framework::ObjectPooling::PoolManager;
using Framework::View::SpriteFullscreenResize;

namespace {
constexpr Engine::LogTag kTag{"[KraxBackgroundEffectManager] "};
}  // namespace

// ---- KraxAnimatedBackgroundEffect -------------------------------------------

KraxAnimatedBackgroundEffect::KraxAnimatedBackgroundEffect(const KraxAnimatedBackgroundEffect& other)
    : KraxBackgroundEffectBase(other),
      _duration(other._duration),
      _sprites(other._sprites),
      _sortingOrder(other._sortingOrder),
      _blendMode(other._blendMode),
      _spritesAnimationTemplate(other._spritesAnimationTemplate),
      _fps(other._fps),
      _randomFlipX(other._randomFlipX),
      _randomFlipY(other._randomFlipY),
      _saveAspectRatio(other._saveAspectRatio),
      _fitToMaxAxisMode(other._fitToMaxAxisMode),
      _expandSize(other._expandSize),
      _blinkingAlpha(other._blinkingAlpha),
      _colorize(other._colorize),
      _alpha(other._alpha),
      _rotation(other._rotation) {
    // A copy takes over the settings but no running state: it holds no pooled animation, so it
    // must not count as active.
    _active = false;
}

KraxAnimatedBackgroundEffect::~KraxAnimatedBackgroundEffect() = default;

// The colour table is built on first use and shared by every effect from then on.
const Framework::Graphics::ColorInterpolator& KraxAnimatedBackgroundEffect::Colors() {
    static const Engine::Color kColors[] = {
        {0.85f, 0.47f, 0.17f, 1.0f}, {0.88f, 0.28f, 0.23f, 1.0f}, {0.87f, 0.13f, 0.89f, 1.0f},
        {0.16f, 0.89f, 0.84f, 1.0f}, {0.07f, 0.89f, 0.13f, 1.0f}, {0.22f, 0.52f, 0.89f, 1.0f},
        {0.78f, 0.22f, 0.89f, 1.0f},
    };
    static const Framework::Graphics::ColorInterpolator colors(kColors, 0.0f);
    return colors;
}

// OnEnable makes the materials again when missing. Play hands them to renderers as plain pointers,
// so no overlay should still be showing when they are released.
void KraxAnimatedBackgroundEffect::ReleaseSharedMaterials() {
    _normalMaterial.reset();
    _additiveMaterial.reset();
}

void KraxAnimatedBackgroundEffect::OnEnable() {
    if (!_normalMaterial) _normalMaterial = std::make_unique<Engine::Material>("Sprites/Default", "KraxOverlayNormal");
    if (!_additiveMaterial)
        _additiveMaterial = std::make_unique<Engine::Material>("Mobile/Particles/Additive", "KraxOverlayAdditive");
    KraxBackgroundEffectBase::OnEnable();
}

// Null when nothing is playing, or when the animation has no renderer; callers check for it.
Engine::SpriteRenderer* KraxAnimatedBackgroundEffect::Renderer() const {
    SpritesAnimation* a = _runtimeSpritesAnimation.Get();
    return a != nullptr ? a->GetSpriteRenderer() : nullptr;
}

void KraxAnimatedBackgroundEffect::Play() {
    // Restarting gives the old animation back to the pool first; otherwise the new pointer below
    // would replace it and it would never be returned.
    if (_active) Stop();
    _timer = _duration.value;
    _active = true;

    SpritesAnimation* a = nullptr;
    if (SpritesAnimation* tmpl = _spritesAnimationTemplate.Get()) a = PoolManager::Instantiate(tmpl, _parentContainer.Get());
    _runtimeSpritesAnimation = a;
    // Without an animation the effect still counts as active, and UpdateEffect ends it: at once
    // when _duration is disabled, otherwise when the time runs out.
    if (a == nullptr) return;
    a->SetCurrentFrame(0);
    // With a fixed duration the frames repeat until the timer ends the effect; without one they
    // play once and the end of the animation ends it.
    a->loop = _duration.enabled;
    a->fps = static_cast<float>(_fps);
    a->sprites = _sprites;
    a->Play();
    Engine::SpriteRenderer* renderer = a->GetSpriteRenderer();
    if (renderer != nullptr) renderer->SetSortingOrder(_sortingOrder);

    Engine::Transform* t = a->GetTransform();
    const float flipX = _randomFlipX && Framework::Utils::RandomHelper::Bool() ? -1.0f : 1.0f;
    const float flipY = _randomFlipY && Framework::Utils::RandomHelper::Bool() ? -1.0f : 1.0f;
    const Engine::Vector3 scale = t->LocalScale();
    // Sets x and y to exactly 1 or -1 instead of multiplying, so a flip left on a pooled object by
    // an earlier run does not carry over.
    t->SetLocalScale({flipX, flipY, scale.z});

    if (renderer != nullptr)
        renderer->SetSharedMaterial(_blendMode == EffectBlendMode::Add ? _additiveMaterial.get() : _normalMaterial.get());

    _spriteFullscreenResize = a->GetComponent<SpriteFullscreenResize>();
    if (SpriteFullscreenResize* resize = _spriteFullscreenResize.Get()) {
        resize->resizeType = _saveAspectRatio ? SpriteFullscreenResize::ResizeMode::Proportional
                                              : SpriteFullscreenResize::ResizeMode::Stretch;
        resize->expandValue = Framework::RangedFloat(_expandSize);
        if (_saveAspectRatio)
            resize->fitType = _fitToMaxAxisMode ? SpriteFullscreenResize::FitMode::ScaleOnMaxAxis
                                                : SpriteFullscreenResize::FitMode::ScaleToFit;
        resize->keepCameraPosition = true;  // overlays sit at the camera's centre
        // Applies the mode, fit and expansion set above, so it has to come after them.
        resize->OnResize();
    }

    // Fixed for the whole run: UpdateEffect scales this product by fade and blink. An _alpha of
    // 0.5 under a manager alpha of 0.8 peaks at 0.4.
    _finalAlpha = _alpha * _managerAlpha;
    if (renderer != nullptr) {
        // Without _colorize the tint is reset to white; with it, the colour is left alone here and
        // UpdateEffect replaces it from the first update.
        Engine::Color c = _colorize ? renderer->GetColor() : Engine::Color::White();
        c.a = _finalAlpha;
        renderer->SetColor(c);
    }
}

// With a fixed duration the overlay fades out as time runs down; otherwise it fades in as the
// frames advance. The root keeps it brighter than a straight line would.
float KraxAnimatedBackgroundEffect::FadeFactor() const {
    // Clamped: the last update of a run takes the root of a negative time left.
    if (_duration.enabled) {
        // Written as a negated comparison so that a NaN duration is caught along with zero and
        // negative ones, before the division.
        if (!(_duration.value > 0.0f)) return 0.0f;
        // With 1 second left of 4 the factor is sqrt(0.25) = 0.5, so half the brightness remains
        // at a quarter of the time.
        return std::sqrt(Engine::Mathf::Clamp01(_timer / _duration.value));
    }
    const SpritesAnimation* a = _runtimeSpritesAnimation.Get();
    // No frames would mean dividing by zero; the overlay is simply invisible.
    if (a == nullptr || a->TotalFrames() == 0) return 0.0f;
    return std::sqrt(
        Engine::Mathf::Clamp01(static_cast<float>(a->CurrentFrame()) / static_cast<float>(a->TotalFrames())));
}

void KraxAnimatedBackgroundEffect::UpdateEffect(float dt) {
    // Counts down for effects without a fixed duration too, where it goes on below zero and serves
    // only as the phase for blinking and colour.
    _timer -= dt;
    // The cosine maps to 0.5 to 1, so blinking dims the overlay to half at most and never hides
    // it.
    const float k = _blinkingAlpha ? std::cos(_timer * kBlinkSpeed) * 0.25f + 0.75f : 1.0f;
    Engine::SpriteRenderer* renderer = Renderer();
    if (renderer != nullptr) {
        Engine::Color c = renderer->GetColor();
        if (_colorize) {
            const Engine::Color cycled = Colors().GetColor(_timer * kColorSpeed);
            c = {cycled.r, cycled.g, cycled.b, c.a};
        }
        // Computed afresh from _finalAlpha instead of from the renderer's current alpha, so the
        // factors do not pile up from frame to frame.
        c.a = k * FadeFactor() * _finalAlpha;
        renderer->SetColor(c);
    }
    if (_rotation.enabled) {
        if (SpritesAnimation* a = _runtimeSpritesAnimation.Get()) {
            Engine::Vector3 e = a->GetTransform()->EulerAngles();
            // The rotation value is in degrees per second, as it is scaled by dt and added to an
            // Euler angle.
            e.z += _rotation.value * dt;
            a->GetTransform()->SetEulerAngles(e);
        }
    }
    const SpritesAnimation* a = _runtimeSpritesAnimation.Get();
    // Zero duration or no frames: done at the first update.
    const bool ended = _duration.enabled ? _timer <= 0.0f
                                         : (a == nullptr || !a->IsPlaying() || a->TotalFrames() == 0);
    // Must stay last: Stop gives the animation back to the pool, and nothing above may touch it
    // after that.
    if (ended) Stop();
}

// Can be called repeatedly or before Play: with no animation held it only resets the state.
// Clearing the reference matters because the pool may hand the same object to another effect.
void KraxAnimatedBackgroundEffect::Stop() {
    if (SpritesAnimation* a = _runtimeSpritesAnimation.Get()) {
        a->Stop();
        PoolManager::Destroy(a->GetSceneObject());
    }
    _runtimeSpritesAnimation = nullptr;
    _spriteFullscreenResize = nullptr;
    _active = false;
}

// Takes effect at the next Play, which reads the container when it creates the animation; an
// overlay already showing stays where it is.
void KraxAnimatedBackgroundEffect::AddToContainer(Engine::Transform* container) { _parentContainer = container; }

// Reports only the first problem found, and leaves error untouched on success.
bool KraxAnimatedBackgroundEffect::Validate(std::string& error) const {
    if (_spritesAnimationTemplate.Get() == nullptr) {
        error = "_spritesAnimationTemplate is not set";
        return false;
    }
    if (_sprites.empty()) {
        error = "_sprites is empty";
        return false;
    }
    return true;
}

// ---- KraxBackgroundEffectManager --------------------------------------------

void KraxBackgroundEffectManager::Awake() {
    _transform = GetTransform();
    auto refuse = [](std::vector<Engine::Ref<KraxBackgroundEffectBase>>& list, std::string_view slot) {
        // Null entries are dropped silently; an effect that fails Validate is logged with its
        // asset path, or its name when it has no path. Random picks therefore draw only from
        // effects that passed.
        std::erase_if(list, [&](const Engine::Ref<KraxBackgroundEffectBase>& e) {
            if (e.Get() == nullptr) return true;
            std::string error;
            if (e->Validate(error)) return false;
            const std::string name = !e->AssetPath().empty() ? e->AssetPath() : e->Name();
            kTag.Error(Engine::Format("{0} ({1}): {2}; the effect is left out", name, slot, error));
            return true;
        });
    };
    refuse(killComboFullScreenEffects, "killComboFullScreenEffects");
    refuse(availableEffects, "availableEffects");
}

// Keeps one copy per asset, so playing changes the copy and not the asset, and picking the same
// asset again restarts its overlay instead of stacking a second one.
KraxBackgroundEffectBase* KraxBackgroundEffectManager::GetRuntimeEffect(KraxBackgroundEffectBase* effect) {
    if (effect == nullptr) return nullptr;
    auto it = _runtimeEffectInstances.find(effect);
    if (it != _runtimeEffectInstances.end()) {
        // A copy that has since been destroyed reads as null; a new one is then made and replaces
        // the entry.
        if (KraxBackgroundEffectBase* copy = it->second.Get()) return copy;
    }
    KraxBackgroundEffectBase* copy = Engine::Instantiate(effect);
    _runtimeEffectInstances[effect] = copy;
    return copy;
}

void KraxBackgroundEffectManager::ForgetRuntimeEffect(const KraxBackgroundEffectBase* asset) {
    auto it = _runtimeEffectInstances.find(asset);
    if (it == _runtimeEffectInstances.end()) return;
    if (KraxBackgroundEffectBase* copy = it->second.Get()) {
        // Stopped before it is destroyed, so that its pooled animation is returned while the copy
        // still knows about it.
        copy->Stop();
        Engine::ResourceStore::Get().DestroyAsset(*copy);
    }
    _runtimeEffectInstances.erase(it);
}

KraxBackgroundEffectBase* KraxBackgroundEffectManager::PlayRandomEffect() {
    return active ? PlayRandomEffect(availableEffects) : nullptr;
}

KraxBackgroundEffectBase* KraxBackgroundEffectManager::PlayRandomEffect(
    const std::vector<Engine::Ref<KraxBackgroundEffectBase>>& list) {
    // The active flag is tested here as well because this overload can be called directly with a
    // list of its own. An empty list would leave no index to draw.
    if (!active || list.empty()) return nullptr;
    KraxBackgroundEffectBase* e = GetRuntimeEffect(
        list[static_cast<std::size_t>(Framework::Utils::RandomHelper::Int(static_cast<int>(list.size())))].Get());
    if (e == nullptr) return nullptr;
    if (!e->Active()) _activeEffects.emplace_back(e);  // a showing overlay restarts, listed once
    e->SetAlpha(_alpha);
    // Has to come before Play, which creates the animation under this container.
    e->AddToContainer(_transform.Get());
    e->Play();
    return e;
}

void KraxBackgroundEffectManager::UpdateManager(float dt) {
    // Going from the end makes removal by swapping safe: the entry moved into the gap was already
    // updated in this pass. With A, B, C and B ending, C moves to B's place and A is next, so none
    // is skipped or updated twice. The order of the list is not kept.
    for (std::size_t i = _activeEffects.size(); i-- > 0;) {
        KraxBackgroundEffectBase* e = _activeEffects[i].Get();
        if (e != nullptr) e->UpdateEffect(dt);
        // Checked after the update, so an effect that ends in this call leaves the list at once.
        // Entries whose effect was destroyed go the same way.
        if (e == nullptr || !e->Active()) {
            _activeEffects[i] = _activeEffects.back();
            _activeEffects.pop_back();
        }
    }
}

// Stops every overlay so that the animations return to the pool before the list forgets them; the
// runtime copies stay for later plays.
void KraxBackgroundEffectManager::ClearAll() {
    for (std::size_t i = _activeEffects.size(); i-- > 0;) {
        if (KraxBackgroundEffectBase* e = _activeEffects[i].Get()) e->Stop();
    }
    _activeEffects.clear();
}

void KraxBackgroundEffectManager::OnResize() {
    for (std::size_t i = _activeEffects.size(); i-- > 0;) {
        if (KraxBackgroundEffectBase* e = _activeEffects[i].Get()) e->Resize();
    }
}

}  // namespace Krax
