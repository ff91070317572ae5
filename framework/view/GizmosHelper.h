#pragma once
// Debug drawing for an editor's scene view (bot sensors, snake bodies, spawn
// areas). The game has no editor build, so every operation is an empty inline
// function: the calls compile everywhere and vanish when optimised.
#include <optional>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Vector.h"

namespace Framework::Debugging {

enum class GizmoTextAlignment { Left, Center, Right };

class GizmosHelper {
public:
    using Vector3 = Engine::Vector3;
    using OptionalColor = std::optional<Engine::Color>;

    static constexpr int MIN_TEXT_FONT_SIZE = 4;
    static constexpr int MAX_TEXT_FONT_SIZE = 100;

    static void DrawLine(const Vector3&, const Vector3&, OptionalColor = std::nullopt) {}
    static void DrawLine(const Vector3&, const Vector3&, float /*thickness*/, OptionalColor = std::nullopt) {}
    static void DrawCross(const Vector3&, float /*scale*/, OptionalColor = std::nullopt) {}
    static void DrawCross(const Vector3&, float /*scale*/, float /*thickness*/, OptionalColor = std::nullopt) {}
    static void DrawArrow(const Vector3&, const Vector3&, float /*capScale*/, OptionalColor = std::nullopt) {}
    static void DrawTwoSidedArrow(const Vector3&, const Vector3&, float /*capScale*/, OptionalColor = std::nullopt) {}
    static void DrawText(const Vector3&, std::string_view, OptionalColor = std::nullopt, int /*fontSize*/ = 12,
                         bool /*bold*/ = false, bool /*screenFixedSize*/ = true,
                         GizmoTextAlignment = GizmoTextAlignment::Center) {}
    static void DrawTextOutline(const Vector3&, std::string_view, OptionalColor = std::nullopt,
                                OptionalColor = std::nullopt, int /*fontSize*/ = 12, bool /*bold*/ = false,
                                bool /*screenFixedSize*/ = true, GizmoTextAlignment = GizmoTextAlignment::Center,
                                float /*outlineSize*/ = 1.0f, int /*outlineQuality*/ = 1) {}
    static void DrawWireRect(const Vector3& /*leftTop*/, const Vector3& /*rightBottom*/, OptionalColor = std::nullopt) {}
    static void DrawWireSector(const Vector3&, const Vector3& /*direction*/, float /*halfAngleDeg*/, float /*radius*/,
                               OptionalColor = std::nullopt) {}
    static void DrawWireDashedCircle(const Vector3&, float /*radius*/, OptionalColor = std::nullopt) {}
    static void DrawWireDashedCircle(const Vector3&, float /*radius*/, float /*thickness*/, float /*dashAngle*/,
                                     OptionalColor = std::nullopt) {}
    static void DrawWireCircle(const Vector3&, float /*radius*/, OptionalColor = std::nullopt, float /*thickness*/ = 1.0f,
                               std::optional<Vector3> /*normal*/ = std::nullopt) {}
    static void DrawCircle(const Vector3&, float /*radius*/, OptionalColor = std::nullopt,
                           std::optional<Vector3> /*normal*/ = std::nullopt) {}
    static void DrawWireSphere(const Vector3&, float /*radius*/, OptionalColor = std::nullopt) {}
    static void DrawPlane(const Engine::Plane&, float /*scale*/, OptionalColor = std::nullopt) {}
};

}  // namespace Framework::Debugging

// Deferred gizmos, collected between Clear and Render in an editor build.
class LateGizmos {
public:
    using Vector3 = Engine::Vector3;
    using Color = Engine::Color;

    static void Clear() {}
    static void Render() {}
    static void DrawWireSphere(const Vector3&, float /*radius*/, const Color&) {}
    static void DrawLine(const Vector3&, const Vector3&, const Color&) {}
    static void DrawCross(const Vector3&, float /*scale*/, const Color&) {}
    static void DrawArrow(const Vector3&, const Vector3&, float /*capScale*/, const Color&) {}
    static void DrawText(const Vector3&, std::string_view, const Color&, int /*fontSize*/ = 12, bool /*bold*/ = false) {}
    static void DrawTextOutline(const Vector3&, std::string_view, const Color&, const Color& /*outline*/,
                                int /*fontSize*/ = 12, bool /*bold*/ = false) {}
    static void DrawWireRect(const Vector3&, const Vector3&, const Color&) {}
    static void DrawWireSector(const Vector3&, const Vector3&, float /*halfAngleDeg*/, float /*radius*/, const Color&) {}
    static void DrawWireDashedCircle(const Vector3&, float /*radius*/, const Color&) {}
    static void DrawWireCircle(const Vector3&, float /*radius*/, const Color&) {}
};
