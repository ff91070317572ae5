#pragma once
// Looks and ranges of the eatables: per food kind (food, remains, trace) its
// sprite variants, size, value and rotation ranges, appear and eaten
// animations, idle animators and eat sound (EatablesConfig), and the few
// tuning numbers of FoodConfig. Read from "assets/settings/EatablesConfig.json"
// and "assets/settings/FoodConfig.json"; a missing field keeps its default.
// Angles are in degrees.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimJson.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/io/Json.h"
#include "framework/data/ResetableSettingsAsset.h"
#include "framework/utils/RangedValues.h"
#include "framework/utils/RangedValuesJson.h"
#include "gameplay/food/FoodServices.h"
#include "gameplay/food/XYAnimators.h"

namespace Engine {
class Sprite;
class SpriteAtlas;
}  // namespace Engine

namespace Gameplay {

// Declared with the eatables (EatTargets.h), which hold their entity config.
enum class FoodType : int;

using AnimatorRef = std::shared_ptr<Animators::IXYAnimator>;

class EatablesConfig : public Framework::ResetableSettingsAsset {
    SA_SETTINGS(EatablesConfig, "Gameplay.EatablesConfig", Framework::ResetableSettingsAsset)

public:
    static constexpr const char* AssetName = "EatablesConfig";

    // One sprite variant of a food kind; each may override the kind's ranges and animators.
    class SpriteConfig {
    public:
        // Atlas name of the sprite ("sprite" in the file); the sprite itself is bound by BindSprites.
        std::string spriteName;
        Engine::Ref<Engine::Sprite> sprite;
        // Pixel size, cached from the sprite (kept from the file while no sprite is bound).
        Engine::Vector2 spriteSize{0.0f, 0.0f};
        bool overrideSize = false;
        Framework::RangedFloat size{40.0f, 60.0f};
        bool overrideValue = false;
        Framework::RangedFloat value{5.0f, 10.0f};
        bool overrideRotation = false;
        Framework::RangedFloat rotation{0.0f, 0.0f};
        bool overrideOffsetAnimParams = false;
        std::vector<AnimatorRef> offsetAnimParams;
        bool overrideRotationAnimParams = false;
        std::vector<AnimatorRef> rotationAnimParams;
        bool overrideSqueezeAnimParams = false;
        std::vector<AnimatorRef> squeezeAnimParams;
        bool overrideLightAlphaAnimParams = false;
        std::vector<AnimatorRef> lightAlphaAnimParams;
        // Set by the audio layer; none plays the kind's sound.
        IAudioEvent* eatAudioEvent = nullptr;

        SA_JSON_RECORD(SpriteConfig)
        template <class Self, class V>
        static void JsonFields(Self& self, V& v) {
            v("sprite", self.spriteName);
            v("spriteSize", self.spriteSize);
            v("overrideSize", self.overrideSize);
            v("size", self.size);
            v("overrideValue", self.overrideValue);
            v("value", self.value);
            v("overrideRotation", self.overrideRotation);
            v("rotation", self.rotation);
            v("overrideOffsetAnimParams", self.overrideOffsetAnimParams);
            v("offsetAnimParams", self.offsetAnimParams);
            v("overrideRotationAnimParams", self.overrideRotationAnimParams);
            v("rotationAnimParams", self.rotationAnimParams);
            v("overrideSqueezeAnimParams", self.overrideSqueezeAnimParams);
            v("squeezeAnimParams", self.squeezeAnimParams);
            v("overrideLightAlphaAnimParams", self.overrideLightAlphaAnimParams);
            v("lightAlphaAnimParams", self.lightAlphaAnimParams);
        }
    };

    // Everything about one food kind.
    class EntityConfig {
    public:
        EntityConfig();

        std::vector<SpriteConfig> sprites;
        bool hasLights = false;
        bool hasSqueezeAxisRotation = true;
        Framework::RangedFloat size{0.0f, 0.0f};
        Framework::RangedFloat value{0.0f, 0.0f};
        Framework::RangedFloat rotation{0.0f, 0.0f};
        Framework::RangedFloat spawnAnimDuration{0.5f};
        Framework::RangedFloat eatenAnimDuration{0.5f};
        float eatenMoveSpeedNormal = 0.55f;
        float eatenMoveSpeedBoost = 0.4f;
        Engine::AnimationCurve eatenScale;
        Engine::AnimationCurve eatenAlpha;
        AnimatorRef offsetAnimParams;
        AnimatorRef rotationAnimParams;
        AnimatorRef squeezeAnimParams;
        AnimatorRef lightAlphaAnimParams;
        IAudioEvent* eatAudioEvent = nullptr;

        // The variant's sprite; none for an index outside the variants.
        Engine::Sprite* GetSprite(int index) const;
        const SpriteConfig* GetVariant(int index) const;
        static Engine::Vector2 GetSpriteSize(const SpriteConfig& variant) { return variant.spriteSize; }
        float GetSize(const SpriteConfig& variant) const;
        // Truncated to a whole number.
        float GetValue(const SpriteConfig& variant) const;
        // Between the two ends along the shorter way.
        float GetRotation(const SpriteConfig& variant) const;
        IAudioEvent* GetEatAudioEvent(const SpriteConfig& variant) const;
        // The variant's override picks a random enabled animator of its list,
        // falling back to the kind's when none is enabled.
        const Animators::IXYAnimator* GetOffsetAnimParams(const SpriteConfig& variant) const;
        const Animators::IXYAnimator* GetRotationAnimParams(const SpriteConfig& variant) const;
        const Animators::IXYAnimator* GetSqueezeAnimParams(const SpriteConfig& variant) const;
        const Animators::IXYAnimator* GetLightAlphaAnimParams(const SpriteConfig& variant) const;
        // Each bound variant's sprite rectangle size into spriteSize.
        void CacheSpriteSizes();

        SA_JSON_FIELDS(EntityConfig, sprites, hasLights, hasSqueezeAxisRotation, size, value, rotation,
                       spawnAnimDuration, eatenAnimDuration, eatenMoveSpeedNormal, eatenMoveSpeedBoost, eatenScale,
                       eatenAlpha, offsetAnimParams, rotationAnimParams, squeezeAnimParams, lightAlphaAnimParams)
    };

    EatablesConfig() = default;
    EatablesConfig(const EatablesConfig& other);

    // Builds the type map once; caches the sprite sizes on every call.
    void Initialize();
    // Binds every variant's sprite by name from the atlas; a name the atlas
    // lacks leaves the variant without sprite and is logged once.
    void BindSprites(const Engine::SpriteAtlas& atlas);

    // Food, Remains, Trace.
    std::vector<EntityConfig*> Configs();
    // A type without a config (None, Evader, Booster, flags, junk) is a lookup error: none and false.
    EntityConfig* GetConfig(Gameplay::FoodType type) const;
    bool HasConfig(Gameplay::FoodType type) const;
    EntityConfig& FoodConfig() { return foodConfig; }
    EntityConfig& RemainsConfig() { return remainsConfig; }
    EntityConfig& TraceConfig() { return traceConfig; }

    EntityConfig foodConfig;
    EntityConfig remainsConfig;
    EntityConfig traceConfig;

    SA_JSON_FIELDS(EatablesConfig, foodConfig, remainsConfig, traceConfig)

protected:
    void OnInit() override {}

private:
    std::map<Gameplay::FoodType, EntityConfig*> _configs;
};

class FoodConfig : public Framework::ResetableSettingsAsset {
    SA_SETTINGS(FoodConfig, "Gameplay.FoodConfig", Framework::ResetableSettingsAsset)

public:
    static constexpr const char* AssetName = "FoodConfig";

    FoodConfig() = default;
    FoodConfig(const FoodConfig&) = default;

    // The palette of glow colours (the floor's colour set); none tints glows white.
    IGameColorsDef* gameColorsDef = nullptr;
    // Where on the eater's head an eaten item flies to, in head radii from the head's centre.
    float eatPointSnakeOffset = 0.9f;
    // Numbers of the evading food and coin kinds, which the game never makes.
    float droppedCoinsDragCoefficient = 0.5f;
    float foodEvadeWatchAroundRadius = 200.0f;
    float foodEvadeMoveSpeed = 10.0f;
    float foodEvadePushVectorMultiplier = 100.0f;
    float foodEvadeSpeedChangeRate = 5.0f;
    Framework::RangedInt numDropCoinsFromEvadeFood{3, 5};
    Framework::RangedFloat dropCoinSpeedAfterEvaderEat{5.0f, 20.0f};
    float dropCoinAngleDispersionAfterEvaderEat = 65.0f;

    SA_JSON_FIELDS(FoodConfig, eatPointSnakeOffset, droppedCoinsDragCoefficient, foodEvadeWatchAroundRadius,
                   foodEvadeMoveSpeed, foodEvadePushVectorMultiplier, foodEvadeSpeedChangeRate,
                   numDropCoinsFromEvadeFood, dropCoinSpeedAfterEvaderEat, dropCoinAngleDispersionAfterEvaderEat)

protected:
    void OnInit() override {}
};

}  // namespace Gameplay
