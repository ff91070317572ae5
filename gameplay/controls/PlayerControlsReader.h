#pragma once
// The frame's reading of the player's actions into the world, as the play
// state does it: movement only while pressed (a 2D vector is an absolute
// heading in [0, 2pi), a number from the 1D arrows rotates by minus that much), boost
// accelerates while above 0, and a light haptic plays in the frame it
// triggers. A centred stick or released keys give no call, so the snake
// keeps its heading.
namespace Arena {
class IGameWorld;
}
namespace Engine {
class InputAction;
}

namespace Gameplay {

class PlayerControlsReader {
public:
    PlayerControlsReader() = delete;
    // Nothing while there is no player snake.
    static void Apply(Arena::IGameWorld& world, const Engine::InputAction& movement, const Engine::InputAction& boost);
};

}  // namespace Gameplay
