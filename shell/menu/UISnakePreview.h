#pragma once
// A straight snake filling its rectangle and swinging like a wave: the
// wardrobe's and the new-hat popup's skin preview. Each frame (and at once
// on SetSkin), while the game runs and a skin is set, it lays out
// _numSnakePoints points snakePointsDistance apart along the main axis, the
// head first, each swung across by sin(i d f + t s) x swingAmplitude(i / n).
//
//   fitMode Middle:       the head at e d n / 2 - e r / 2 (e = -1 inverted,
//                         else +1; n points, radius r), so the body spans the origin
//   fitMode HeadAtCenter: the head at the origin, the body trailing behind
#include "engine/anim/AnimationCurve.h"
#include "shell/menu/UISnakeMeshGraphic.h"

namespace Shell {

class UISnakePreview : public UISnakeMeshGraphic {
    SA_COMPONENT(UISnakePreview, "Shell.UISnakePreview", UISnakeMeshGraphic)

public:
    enum class RectFitMode : int { Middle = 0, HeadAtCenter = 1 };
    enum class AlignAxis : int { Horizontal = 0, Vertical = 1 };

    UISnakePreview() = default;
    UISnakePreview(const UISnakePreview& other);

    // Stores both and rebuilds at once.
    void SetSkin(const SkinDef* skinDef, const HatChallenge* hat);

    RectFitMode fitMode = RectFitMode::Middle;
    AlignAxis mainAxis = AlignAxis::Vertical;
    bool inverseDirection = false;
    // Over the body fraction 0..1; flat by default (no swing).
    Engine::AnimationCurve swingAmplitude;
    float swingSpeed = -5.0f;
    float swingFrequency = 6.0f;
    float snakePointsDistance = 20.0f;

    int NumSnakePoints() const { return _numSnakePoints; }
    float SnakeRadius() const { return _snakeRadius; }

    // Where point 0 sits along the main axis for the given layout; the
    // formula of the fit modes above.
    static float HeadOffset(RectFitMode fitMode, bool inverseDirection, float snakePointsDistance, int numPoints,
                            float radius);
    // max(2, (along - across) / distance), truncated.
    static int PointsFor(float along, float across, float snakePointsDistance);

protected:
    void Update() override;
    ClassShared& Shared() override;
    Engine::LogTag Tag() const override { return {"[UISnakePreview] "}; }

private:
    void Rebuild();

    int _numSnakePoints = 0;
    float _snakeRadius = 10.0f;
    Engine::Ref<SkinDef> _skinDef;
    const HatChallenge* _hat = nullptr;
};

}  // namespace Shell
