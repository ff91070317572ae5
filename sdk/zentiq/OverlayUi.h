#pragma once
// Small builders for the SDK's full-screen overlays (the consent dialog and
// the consent stand-in's form): an overlay canvas scaled to a 1280 x 720
// reference, a dim layer over the whole screen that also catches every
// touch behind it, a panel, labels and buttons.
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace Engine {
class Button;
class Canvas;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace Engine

namespace ZentiqSDK::OverlayUi {

// Adds the canvas to `root`, drawn above everything of a lower order.
Engine::Canvas* MakeCanvas(Engine::SceneObject& root, int sortingOrder);
// Stretched over its parent.
Engine::Image* MakeDim(Engine::Transform* parent, float alpha);
// Centred on its parent: position of its centre and size in reference units.
Engine::Image* MakePanel(Engine::Transform* parent, std::string_view name, Engine::Vector2 centre,
                         Engine::Vector2 size, Engine::Color color);
Engine::Text* MakeLabel(Engine::Transform* parent, std::string_view text, int fontSize, Engine::Color color);
Engine::Button* MakeButton(Engine::Transform* parent, std::string_view name, std::string_view label,
                           Engine::Vector2 centre, Engine::Vector2 size, Engine::Color color);
// The first button below root whose object has that name, or none.
Engine::Button* FindButton(Engine::SceneObject& root, std::string_view name);

}  // namespace ZentiqSDK::OverlayUi
