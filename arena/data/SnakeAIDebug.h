#pragma once
// Debug switches of the arena simulation and the bots, one component per game
// scene, and the bots' sensor drawing through the framework's gizmo calls.
// Readers go through the static accessors: with no instance in the scene they
// get the values a new instance forces at creation.
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace Arena {
class ISnake;
}

namespace SnakeAI {

enum class GizmosDrawMode : int { All = 0, Player = 1, NoBody = 2 };

class SnakeAIDebug : public Engine::Behaviour {
    SA_COMPONENT(SnakeAIDebug, "SnakeAI.SnakeAIDebug", Engine::Behaviour)

public:
    static constexpr float GIZMOS_DIRECTION_ARROW_LENGTH = 100.0f;

    SnakeAIDebug() = default;
    SnakeAIDebug(const SnakeAIDebug&) = default;
    ~SnakeAIDebug() override;

    // The scene's instance, or none.
    static SnakeAIDebug* instance() { return s_instance; }

    static bool UseSemiRandom() { return s_instance != nullptr ? s_instance->useSemiRandom : false; }
    static bool EnableCollisions() { return s_instance != nullptr ? s_instance->enableCollisions : true; }
    static bool EnableWallCollisions() { return s_instance != nullptr ? s_instance->enableWallCollisions : true; }
    static bool PlayerInvincible() { return s_instance != nullptr ? s_instance->playerInvincible : false; }
    static bool EnablePlayerAiAtStart() { return s_instance != nullptr ? s_instance->enablePlayerAiAtStart : false; }
    static GizmosDrawMode SensorsDraw() { return s_instance != nullptr ? s_instance->sensorsDraw : GizmosDrawMode::Player; }

    // Whether drawing for this snake is on: NoBody never, Player only for the player's snake.
    static bool ShouldDraw(const Arena::ISnake* snake);

    static void DrawText(const Arena::ISnake* snake, Engine::Vector3 pos, std::string_view text, Engine::Color color,
                         int fontSize);
    static void DrawTextOutline(const Arena::ISnake* snake, Engine::Vector3 pos, std::string_view text,
                                Engine::Color textColor, Engine::Color outlineColor, int fontSize);
    static void DrawLineGizmos(const Arena::ISnake* snake, Engine::Vector2 a, Engine::Vector2 b, Engine::Color color);
    static void DrawLineGizmos(const Arena::ISnake* snake, Engine::Vector2 origin, float angle, float length,
                               Engine::Color color);
    static void DrawLineWithCrossGizmos(const Arena::ISnake* snake, Engine::Vector2 origin, float angle, float length,
                                        Engine::Color color, float crossForLength, float crossSize);
    static void DrawArrowGizmos(const Arena::ISnake* snake, Engine::Vector2 start, Engine::Vector2 end, float capScale,
                                Engine::Color color);
    static void DrawAngleSector(const Arena::ISnake* snake, Engine::Vector2 origin, float headDirection,
                                float angleDispersion, Engine::Color color);
    static void DrawAvoidAngleSector(const Arena::ISnake* snake, Engine::Vector2 origin, float headDirection,
                                     float minTurnAngle, float maxTurnAngle, float sideSign, Engine::Color color);
    static void DrawCross(const Arena::ISnake* snake, Engine::Vector3 origin, float scale, Engine::Color color);
    static void DrawWireSector(const Arena::ISnake* snake, Engine::Vector3 origin, Engine::Vector2 direction,
                               float halfAngle, float radius, Engine::Color color);
    static void DrawWireCircle(const Arena::ISnake* snake, Engine::Vector3 origin, float radius, Engine::Color color);
    static void DrawWireDashedCircle(const Arena::ISnake* snake, Engine::Vector3 origin, float radius,
                                     Engine::Color color);

    bool useSemiRandom = false;
    bool enableEnemiesMovement = true;
    bool enablePlayerMovement = true;
    bool enableCollisions = true;
    bool enableWallCollisions = true;
    bool playerInvincible = false;
    bool enablePlayerAiAtStart = false;
    GizmosDrawMode sensorsDraw = GizmosDrawMode::Player;
    GizmosDrawMode obstaclesFieldDraw = GizmosDrawMode::Player;

protected:
    // Becomes the instance and forces the gameplay switches, whatever the scene stored.
    void Awake() override;
    void OnDestroy() override;

private:
    static inline SnakeAIDebug* s_instance = nullptr;
};

}  // namespace SnakeAI
