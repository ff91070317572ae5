/*
 * Turns one reading of two input actions into calls on the world and its player snake: steering
 * first, then the haptic, then boost.
 */
#include "gameplay/controls/PlayerControlsReader.h"

#include <cmath>
#include <variant>

#include "arena/snake/ISnake.h"
#include "arena/world/IGameWorld.h"
#include "engine/input/InputActions.h"
#include "engine/platform/Haptics.h"

namespace Gameplay {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
}

void PlayerControlsReader::Apply(Arena::IGameWorld& world, const Engine::InputAction& movement,
                                 const Engine::InputAction& boost) {
    Arena::ISnake* player = world.PlayerSnake();
    if (player == nullptr) return;
    const Engine::InputValue value = movement.ReadValueAsObject();
    if (movement.IsPressed()) {
        if (const Engine::Vector2* v = std::get_if<Engine::Vector2>(&value)) {
            // The world takes a heading in [0, 2pi).
            float angle = std::atan2(v->y, v->x);
            if (angle < 0.0f) angle += kTwoPi;
            // Adding kTwoPi to a tiny negative angle such as -1e-9 rounds to kTwoPi itself, which
            // is outside the half-open range, so it becomes 0. The negated test also sends NaN to
            // 0.
            if (!(angle < kTwoPi)) angle = 0.0f;
            world.PlayerSnakeSteering(angle);
        } else if (const float* n = std::get_if<float>(&value)) {
            world.PlayerSnakeRotateBy(-*n);
        }
    }
    if (boost.triggered()) Engine::Haptics::Play(Engine::HapticPreset::Light);
    if (boost.ReadValue<float>() > 0.0f) player->Accelerate();
}

}  // namespace Gameplay
