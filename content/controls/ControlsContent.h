#pragma once
// The on-screen controls' art as an editor would hold it: one atlas of the
// stick's ring and knob, the boost button and the tutorial's hint icons, at
// 100 pixels per unit (the generated stand-ins, tools/assetgen).
#include <memory>

namespace Engine {
class SpriteAtlas;
}

namespace Content {

inline constexpr const char* ControlsAtlasName = "controls";
inline constexpr const char* JoystickRingSprite = "joystick_ring";
inline constexpr const char* JoystickKnobSprite = "joystick_knob";
inline constexpr const char* BoostButtonSprite = "boost_button";
inline constexpr const char* MoveHintSprite = "hint_move";
inline constexpr const char* BoostHintSprite = "hint_boost";

// Reads "atlases/controls.json" from the streaming assets; null when it is
// missing or broken (the atlas logs why).
std::unique_ptr<Engine::SpriteAtlas> LoadControlsAtlas();

}  // namespace Content
