#pragma once
// Looks and death timing of the live snakes, shared by the snake model (death
// delay, body size curve), the generator, the views and the game mode (remains
// delays). Read from "assets/settings/SnakeViewConfig.json"; a field the file
// lacks keeps the default below. OnInit repairs a size curve that would make
// the body size factor 0/0 or NaN, logging one error per field.
#include "engine/anim/AnimJson.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/core/Vector.h"
#include "engine/io/Json.h"
#include "framework/data/ResetableSettingsAsset.h"
#include "framework/utils/RangedValues.h"
#include "framework/utils/RangedValuesJson.h"

namespace Arena {

class SnakeViewConfig : public Framework::ResetableSettingsAsset {
    SA_SETTINGS(SnakeViewConfig, "Arena.SnakeViewConfig", Framework::ResetableSettingsAsset)

public:
    static constexpr const char* AssetName = "SnakeViewConfig";
    // The size curve spans [0, 1] by length fraction and [1, 2] by weight beyond the table.
    static constexpr float SizeCurveEnd = 2.0f;
    static constexpr float MinBodySize = 0.01f;

    SnakeViewConfig() = default;
    SnakeViewConfig(const SnakeViewConfig&) = default;

    void OnInit() override;

    // S(0) and S(2) of renderParticlesSize, as the size factor reads them.
    float SizeAtStart() const { return renderParticlesSize.Evaluate(0.0f); }
    float SizeAtEnd() const { return renderParticlesSize.Evaluate(SizeCurveEnd); }

    float deathVisualDelay = 0.75f;
    float snakeRemainsSpawnStartDelay = 0.15f;
    Framework::RangedFloat snakeRemainsSpawnDelay{0.25f, 0.6f};
    // "Render points interpolation on normal speed"
    float linearInterpolationNormal = 1.5f;
    // "Render points interpolation on boost speed"
    float linearInterpolationFast = 2.0f;
    // "Angular interpolation min speed/ max speed based on skin particles separation from 1 to 4"
    Engine::MinMaxCurve angularInterpolationSpeedBased{20.0f, 40.0f};
    float angularInterpolationMinSize = 16.0f;
    float angularInterpolationMaxSize = 8.0f;
    float tailInterpolation = 2.0f;
    float defaultRenderParticlesSeparation = 0.2f;
    // "[0, 1] - size relative length, [1, 2] - size relative weight"
    Engine::AnimationCurve renderParticlesSize;
    float maxWeightForMaxRenderSize = 10000.0f;
    bool generateSmoothCurvePoints = true;
    Engine::Vector2 scaleWhenSpeed{1.0f, 1.0f};
    Engine::AnimationCurve pendantScale;
    Framework::RangedFloat pointsScaleMinMax{0.99f, 1.01f};
    float pointsScaleFrequency = 0.8f;
    float pointsScaleAnimationSpeed = 3.0f;
    float boostModeColorBrightness = 0.75f;

    SA_JSON_FIELDS(SnakeViewConfig, deathVisualDelay, snakeRemainsSpawnStartDelay, snakeRemainsSpawnDelay,
                   linearInterpolationNormal, linearInterpolationFast, angularInterpolationSpeedBased,
                   angularInterpolationMinSize, angularInterpolationMaxSize, tailInterpolation,
                   defaultRenderParticlesSeparation, renderParticlesSize, maxWeightForMaxRenderSize,
                   generateSmoothCurvePoints, scaleWhenSpeed, pendantScale, pointsScaleMinMax, pointsScaleFrequency,
                   pointsScaleAnimationSpeed, boostModeColorBrightness)
};

}  // namespace Arena
