#pragma once
// The one concrete eatable: food, remains and trace all are FoodModels with
// the entity config of their kind. Besides the base's animations it carries
// the drawn position (with the idle offset), the squeeze, the glow and the
// sprite variant that the food renderer reads.
#include <array>
#include <memory>

#include "engine/core/Color.h"
#include "framework/utils/RangedValues.h"
#include "gameplay/food/EatTargets.h"
#include "gameplay/food/XYAnimators.h"

namespace Gameplay {

class FoodModel : public EatTargetBase {
public:
    FoodModel();

    bool ApplyEatCombo() const override { return _foodType != FoodType::Remains; }
    void ShowSmoothly(float customDuration) override;
    void ShowFast() override;
    void InternalUpdate(float dt) override;
    void Reset(FoodConfig* foodConfig, const EntityConfig* entityConfig, int sortingOrder) override;
    void Eat(Arena::ISnake* eater, const DataStructures::IPoint* target) override;

    // Variant textureIndex of the bound entity config, with the given size, value and kind.
    void SetAs(float size, float value, int textureIndex, Gameplay::FoodType foodType);

    const Animators::IXYAnimator* OffsetAnimParams() const { return _offsetAnimParams; }
    const Animators::IXYAnimator* RotationAnimParams() const { return _rotationAnimParams; }
    const Animators::IXYAnimator* SqueezeAnimParams() const { return _squeezeAnimParams; }
    const Animators::IXYAnimator* LightAlphaAnimParams() const { return _lightAlphaAnimParams; }
    // Degrees about the view axis: +a for the squeeze node, -a for the sprite.
    float SqueezeAxisRotationPositive() const { return _squeezeAxisAngle; }
    float SqueezeAxisRotationNegative() const { return -_squeezeAxisAngle; }
    IAudioEvent* EatAudioEvent() const { return _eatAudioEvent; }

    float visualPosX = 0.0f;
    float visualPosY = 0.0f;
    float squeezeScaleX = 1.0f;
    float squeezeScaleY = 1.0f;
    int TextureIndex = 0;
    bool HasLights = false;
    float lightRotationZ = 0.0f;  // degrees
    float lightScale = 0.0f;
    Engine::Color lightColor{1.0f, 1.0f, 1.0f, 0.0f};
    Framework::RangedFloat lightScaleRange{0.6f, 0.7f};
    float lightRotationSpeed = 0.0f;  // degrees per second, drawn once per instance
    bool hasSqueezeAxisRotation = true;

private:
    // The idle animators: private randomised copies kept in storage that is
    // reused item after item, so a warm pool makes foods without allocating.
    Animators::IXYAnimator* _offsetAnimParams = nullptr;
    Animators::IXYAnimator* _rotationAnimParams = nullptr;
    Animators::IXYAnimator* _squeezeAnimParams = nullptr;
    Animators::IXYAnimator* _lightAlphaAnimParams = nullptr;
    std::array<std::unique_ptr<Animators::IXYAnimator>, 4> _animatorStorage;
    float _squeezeAxisAngle = 0.0f;
    IAudioEvent* _eatAudioEvent = nullptr;
};

}  // namespace Gameplay
