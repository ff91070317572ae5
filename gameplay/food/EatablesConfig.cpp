/*
 * Decides what one eatable looks like and is worth: a variant's own setting wins where it
 * overrides, otherwise the kind's setting applies. The range getters draw at random, so a caller
 * that needs a steady size, value or angle has to keep the result. GetConfig finds nothing until
 * Initialize has filled the type map. BindSprites attaches sprites but copies no sizes, so
 * Initialize has to run after it for spriteSize to follow the atlas.
 */
#include "gameplay/food/EatablesConfig.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "framework/utils/ListExtensions.h"
#include "gameplay/food/EatTargets.h"

namespace Gameplay {

using Animators::IXYAnimator;
using EntityConfig = EatablesConfig::EntityConfig;
using SpriteConfig = EatablesConfig::SpriteConfig;

namespace {

// The result is a borrowed pointer, kept alive by the config's own shared pointers. It is null
// when the kind's animator is needed but not set. List entries must not be null, because the
// filter dereferences them.
const IXYAnimator* PickAnimator(bool overrides, const std::vector<AnimatorRef>& list, const AnimatorRef& fallback) {
    if (!overrides) return fallback.get();
    AnimatorRef picked;
    const bool found = ListExtensions::GetRandomElement(
        list, [](const AnimatorRef& a) { return a->Enabled(); }, picked);
    return found ? picked.get() : fallback.get();
}

}  // namespace

// Both curves default to a straight fall from 1 at time 0 to 0 at time 1.
EntityConfig::EntityConfig()
    : eatenScale(Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f)),
      eatenAlpha(Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f)) {}

Engine::Sprite* EntityConfig::GetSprite(int index) const {
    const SpriteConfig* v = GetVariant(index);
    return v != nullptr ? v->sprite.Get() : nullptr;
}

const SpriteConfig* EntityConfig::GetVariant(int index) const {
    // With three variants, 0 to 2 pass, while -1 and 3 give null, which GetSprite hands on.
    if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) return nullptr;
    return &sprites[static_cast<std::size_t>(index)];
}

float EntityConfig::GetSize(const SpriteConfig& variant) const {
    return variant.overrideSize ? variant.size.GetRandom() : size.GetRandom();
}

float EntityConfig::GetValue(const SpriteConfig& variant) const {
    return static_cast<float>(variant.overrideValue ? variant.value.GetRandomInt() : value.GetRandomInt());
}

float EntityConfig::GetRotation(const SpriteConfig& variant) const {
    return variant.overrideRotation ? variant.rotation.GetRandomAngle() : rotation.GetRandomAngle();
}

IAudioEvent* EntityConfig::GetEatAudioEvent(const SpriteConfig& variant) const {
    // There is no override flag here: a non-null pointer on the variant is itself the override.
    return variant.eatAudioEvent != nullptr ? variant.eatAudioEvent : eatAudioEvent;
}

const IXYAnimator* EntityConfig::GetOffsetAnimParams(const SpriteConfig& variant) const {
    return PickAnimator(variant.overrideOffsetAnimParams, variant.offsetAnimParams, offsetAnimParams);
}
const IXYAnimator* EntityConfig::GetRotationAnimParams(const SpriteConfig& variant) const {
    return PickAnimator(variant.overrideRotationAnimParams, variant.rotationAnimParams, rotationAnimParams);
}
const IXYAnimator* EntityConfig::GetSqueezeAnimParams(const SpriteConfig& variant) const {
    return PickAnimator(variant.overrideSqueezeAnimParams, variant.squeezeAnimParams, squeezeAnimParams);
}
const IXYAnimator* EntityConfig::GetLightAlphaAnimParams(const SpriteConfig& variant) const {
    return PickAnimator(variant.overrideLightAlphaAnimParams, variant.lightAlphaAnimParams, lightAlphaAnimParams);
}

void EntityConfig::CacheSpriteSizes() {
    for (SpriteConfig& v : sprites) {
        if (const Engine::Sprite* s = v.sprite.Get()) v.spriteSize = s->GetRect().size();
    }
}

// The type map is left out on purpose: its pointers lead into the other object's members. The copy
// starts with an empty map and needs its own Initialize.
EatablesConfig::EatablesConfig(const EatablesConfig& other)
    : Framework::ResetableSettingsAsset(other),
      foodConfig(other.foodConfig),
      remainsConfig(other.remainsConfig),
      traceConfig(other.traceConfig) {}

void EatablesConfig::Initialize() {
    if (_configs.empty()) {
        _configs[Gameplay::FoodType::Food] = &foodConfig;
        _configs[Gameplay::FoodType::Remains] = &remainsConfig;
        _configs[Gameplay::FoodType::Trace] = &traceConfig;
    }
    // Stays outside the guard so that a later call picks up sprites bound since the first one.
    for (EntityConfig* c : Configs()) c->CacheSpriteSizes();
}

void EatablesConfig::BindSprites(const Engine::SpriteAtlas& atlas) {
    for (EntityConfig* c : Configs()) {
        for (SpriteConfig& v : c->sprites) {
            Engine::Sprite* s = atlas.GetSprite(v.spriteName);
            if (s == nullptr) {
                Engine::Log::Warning(Engine::Format("[EatablesConfig] The atlas has no sprite \"{0}\"; that variant draws nothing",
                                                    v.spriteName));
            }
            // Also runs with null, so binding to another atlas clears a sprite that atlas lacks.
            v.sprite = Engine::Ref<Engine::Sprite>(s);
        }
    }
}

std::vector<EntityConfig*> EatablesConfig::Configs() { return {&foodConfig, &remainsConfig, &traceConfig}; }

EntityConfig* EatablesConfig::GetConfig(Gameplay::FoodType type) const {
    // Uses find, so looking up an unknown type adds no entry to the map.
    const auto it = _configs.find(type);
    return it != _configs.end() ? it->second : nullptr;
}

bool EatablesConfig::HasConfig(Gameplay::FoodType type) const { return GetConfig(type) != nullptr; }

}  // namespace Gameplay
