/*
 * Lays the preview out anew on every Update and SetSkin. Rebuild takes the radius, the number of
 * points and the head's place from the rectangle, refills the inherited point list from the head,
 * and passes it to FillInputAndUpdate. Nothing is cached between rebuilds, so a changed rectangle
 * or layout field shows at the next one without a notification.
 */
#include "shell/menu/UISnakePreview.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/runtime/Application.h"
#include "engine/time/Time.h"
#include "framework/math/VectorExtensions.h"
#include "shell/skins/SkinDef.h"

namespace Shell {

// Copies the layout settings but not the skin or the hat, so a copy draws nothing until its own
// SetSkin.
UISnakePreview::UISnakePreview(const UISnakePreview& other)
    : UISnakeMeshGraphic(other),
      fitMode(other.fitMode),
      mainAxis(other.mainAxis),
      inverseDirection(other.inverseDirection),
      swingAmplitude(other.swingAmplitude),
      swingSpeed(other.swingSpeed),
      swingFrequency(other.swingFrequency),
      snakePointsDistance(other.snakePointsDistance) {}

UISnakeMeshGraphic::ClassShared& UISnakePreview::Shared() {
    static ClassShared shared;
    return shared;
}

// The hat is kept as a plain pointer and must outlive its use here. Outside play mode the two are
// only stored.
void UISnakePreview::SetSkin(const SkinDef* skinDef, const HatChallenge* hat) {
    _skinDef = Engine::Ref<SkinDef>(const_cast<SkinDef*>(skinDef));
    _hat = hat;
    Rebuild();
}

void UISnakePreview::Update() { Rebuild(); }

int UISnakePreview::PointsFor(float along, float across, float snakePointsDistance) {
    // Written as a negation so that NaN is caught along with zero and negative spacing. Two is the
    // minimum because the head's angle is taken from points 0 and 1.
    if (!(snakePointsDistance > 0.0f)) return 2;
    // A length of 400, a width of 100 and a spacing of 20 give 300 / 20 = 15 points. A rectangle
    // wider than long gives a negative number and so 2.
    return Engine::Mathf::Max(2, Engine::Mathf::TruncToInt((along - across) / snakePointsDistance));
}

float UISnakePreview::HeadOffset(RectFitMode fitMode, bool inverseDirection, float snakePointsDistance, int numPoints,
                                 float radius) {
    if (fitMode == RectFitMode::HeadAtCenter) return 0.0f;
    const float e = inverseDirection ? -1.0f : 1.0f;
    // For 15 points, spacing 20 and radius 50 this is 150 - 25 = 125, and the last point then lies
    // at 125 - 280 = -155. Inverted, both signs flip.
    return e * snakePointsDistance * (static_cast<float>(numPoints) / 2.0f) - e * radius / 2.0f;
}

void UISnakePreview::Rebuild() {
    if (!Engine::Application::IsPlaying()) return;
    const SkinDef* skin = _skinDef.Get();
    if (skin == nullptr) return;
    if (!CheckSkinDrawable(*skin)) return;
    const Engine::Rect rect = GetRectTransform().GetRect();
    const bool vertical = mainAxis == AlignAxis::Vertical;
    const float along = vertical ? rect.height : rect.width;
    const float across = vertical ? rect.width : rect.height;
    _snakeRadius = across / 2.0f;
    _numSnakePoints = PointsFor(along, across, snakePointsDistance);
    const float e = inverseDirection ? -1.0f : 1.0f;
    const float start = HeadOffset(fitMode, inverseDirection, snakePointsDistance, _numSnakePoints, _snakeRadius);
    const float t = Engine::Time::ScaledTime();
    ClearPoints();
    for (int i = 0; i < _numSnakePoints; ++i) {
        const float fi = static_cast<float>(i);
        // The phase is in radians: the default 20 x 6 advances it by 120 per point, which is about
        // 0.62 after whole turns. The curve is sampled below 1 even at the tail, at 14/15 for 15
        // points.
        const float swing = Engine::Mathf::Sin(fi * snakePointsDistance * swingFrequency + t * swingSpeed) *
                            swingAmplitude.Evaluate(fi / static_cast<float>(_numSnakePoints));
        const float a = start - e * fi * snakePointsDistance;
        const Engine::Vector2 pos = vertical ? Engine::Vector2(swing, a) : Engine::Vector2(a, swing);
        float angle = 0.0f;
        if (i > 0) {
            // Toward the head.
            const Engine::Vector2 prev = PointAt(i - 1).pos;
            angle = Engine::Mathf::Atan2(prev.y - pos.y, prev.x - pos.x);
        }
        AddPoint(pos, angle, _snakeRadius);
    }
    // Point 1 did not exist when the head was added with angle 0, so its direction, away from
    // point 1, is filled in here.
    PointAt(0).angle = Framework::Math::VectorExtensions::AngleRadians(PointAt(0).pos - PointAt(1).pos);
    FillInputAndUpdate(*skin, _hat, _snakeRadius);
}

}  // namespace Shell
