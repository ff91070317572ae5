/*
 * Draws debug shapes and text for a snake, and keeps the pointer to the current debug settings
 * object. Each drawing method asks ShouldDraw first and does nothing when the draw mode excludes
 * the snake; otherwise it passes the shape to GizmosHelper. Flat points are lifted to z = 0 on the
 * way, and angles become end points through sine and cosine. Awake registers the object, and both
 * OnDestroy and the destructor unregister it.
 */
#include "arena/data/SnakeAIDebug.h"

#include "arena/snake/ISnake.h"
#include "engine/core/Mathf.h"
#include "framework/view/GizmosHelper.h"

namespace SnakeAI {

namespace {

using Framework::Debugging::GizmosHelper;

Engine::Vector3 At(Engine::Vector2 p) { return {p.x, p.y, 0.0f}; }
// The angle is in radians, measured from the x axis. From (3, 4), an angle of pi / 2 and a length
// of 10 give about (3, 14).
Engine::Vector2 Along(Engine::Vector2 origin, float angle, float length) {
    return {origin.x + std::cos(angle) * length, origin.y + std::sin(angle) * length};
}

}  // namespace

// Clears the pointer only if it still refers to this object, so destroying an older instance
// leaves a newer one registered. Repeating the check from OnDestroy is harmless and covers an
// object destroyed without that call.
SnakeAIDebug::~SnakeAIDebug() {
    if (s_instance == this) s_instance = nullptr;
}

// The latest object to wake replaces any earlier one as the instance. The six switches are
// overwritten here, so values set on them before Awake are lost.
void SnakeAIDebug::Awake() {
    s_instance = this;
    enableEnemiesMovement = true;
    enablePlayerMovement = true;
    enableCollisions = true;
    enableWallCollisions = true;
    playerInvincible = false;
    enablePlayerAiAtStart = false;
}

void SnakeAIDebug::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

// A null snake is accepted: it draws in All mode, and counts as not being the player in Player
// mode.
bool SnakeAIDebug::ShouldDraw(const Arena::ISnake* snake) {
    switch (SensorsDraw()) {
        case GizmosDrawMode::All:
            return true;
        case GizmosDrawMode::Player:
            return snake != nullptr && snake->IsPlayer();
        case GizmosDrawMode::NoBody:
            return false;
    }
    // Reached only if the mode holds a value outside the listed enumerators; nothing is drawn
    // then.
    return false;
}

void SnakeAIDebug::DrawText(const Arena::ISnake* snake, Engine::Vector3 pos, std::string_view text, Engine::Color color,
                            int fontSize) {
    if (ShouldDraw(snake)) GizmosHelper::DrawText(pos, text, color, fontSize);
}

void SnakeAIDebug::DrawTextOutline(const Arena::ISnake* snake, Engine::Vector3 pos, std::string_view text,
                                   Engine::Color textColor, Engine::Color outlineColor, int fontSize) {
    if (ShouldDraw(snake)) GizmosHelper::DrawTextOutline(pos, text, textColor, outlineColor, fontSize);
}

void SnakeAIDebug::DrawLineGizmos(const Arena::ISnake* snake, Engine::Vector2 a, Engine::Vector2 b,
                                  Engine::Color color) {
    if (ShouldDraw(snake)) GizmosHelper::DrawLine(At(a), At(b), color);
}

// Takes the line as a start, an angle in radians and a length, where the overload above takes two
// end points.
void SnakeAIDebug::DrawLineGizmos(const Arena::ISnake* snake, Engine::Vector2 origin, float angle, float length,
                                  Engine::Color color) {
    if (ShouldDraw(snake)) GizmosHelper::DrawLine(At(origin), At(Along(origin, angle, length)), color);
}

// The cross is placed by its own distance along the same angle, independent of the line's length.
// From (0, 0) at angle 0, with length 100 and crossForLength 40, the line ends at (100, 0) and the
// cross sits at (40, 0).
void SnakeAIDebug::DrawLineWithCrossGizmos(const Arena::ISnake* snake, Engine::Vector2 origin, float angle,
                                           float length, Engine::Color color, float crossForLength, float crossSize) {
    if (!ShouldDraw(snake)) return;
    GizmosHelper::DrawLine(At(origin), At(Along(origin, angle, length)), color);
    GizmosHelper::DrawCross(At(Along(origin, angle, crossForLength)), crossSize, color);
}

void SnakeAIDebug::DrawArrowGizmos(const Arena::ISnake* snake, Engine::Vector2 start, Engine::Vector2 end,
                                   float capScale, Engine::Color color) {
    if (ShouldDraw(snake)) GizmosHelper::DrawArrow(At(start), At(end), capScale, color);
}

void SnakeAIDebug::DrawAngleSector(const Arena::ISnake* snake, Engine::Vector2 origin, float headDirection,
                                   float angleDispersion, Engine::Color color) {
    if (!ShouldDraw(snake)) return;
    const Engine::Vector2 dir{std::cos(headDirection), std::sin(headDirection)};
    // The heading becomes a unit vector, while the spread is converted because the helper takes
    // that argument in degrees: 0.5 radians is passed as about 28.6.
    GizmosHelper::DrawWireSector(At(origin), At(dir), angleDispersion * Engine::Mathf::Rad2Deg,
                                 GIZMOS_DIRECTION_ARROW_LENGTH, color);
}

// Draws the two edges of a turn range as separate lines. sideSign picks the side: with heading
// 1.0, turns 0.2 and 0.5 and a sign of -1, the lines point at 0.8 and 0.5 radians.
void SnakeAIDebug::DrawAvoidAngleSector(const Arena::ISnake* snake, Engine::Vector2 origin, float headDirection,
                                        float minTurnAngle, float maxTurnAngle, float sideSign, Engine::Color color) {
    if (!ShouldDraw(snake)) return;
    GizmosHelper::DrawLine(At(origin), At(Along(origin, headDirection + sideSign * minTurnAngle,
                                                GIZMOS_DIRECTION_ARROW_LENGTH)), color);
    GizmosHelper::DrawLine(At(origin), At(Along(origin, headDirection + sideSign * maxTurnAngle,
                                                GIZMOS_DIRECTION_ARROW_LENGTH)), color);
}

void SnakeAIDebug::DrawCross(const Arena::ISnake* snake, Engine::Vector3 origin, float scale, Engine::Color color) {
    if (ShouldDraw(snake)) GizmosHelper::DrawCross(origin, scale, color);
}

// Unlike DrawAngleSector, this passes halfAngle on unconverted, so callers give degrees here. The
// direction is also passed as it is, without being normalised.
void SnakeAIDebug::DrawWireSector(const Arena::ISnake* snake, Engine::Vector3 origin, Engine::Vector2 direction,
                                  float halfAngle, float radius, Engine::Color color) {
    if (ShouldDraw(snake)) GizmosHelper::DrawWireSector(origin, At(direction), halfAngle, radius, color);
}

void SnakeAIDebug::DrawWireCircle(const Arena::ISnake* snake, Engine::Vector3 origin, float radius,
                                  Engine::Color color) {
    if (ShouldDraw(snake)) GizmosHelper::DrawWireCircle(origin, radius, color);
}

void SnakeAIDebug::DrawWireDashedCircle(const Arena::ISnake* snake, Engine::Vector3 origin, float radius,
                                        Engine::Color color) {
    if (ShouldDraw(snake)) GizmosHelper::DrawWireDashedCircle(origin, radius, color);
}

}  // namespace SnakeAI
