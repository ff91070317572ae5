#pragma once
// The pieces the shell's templates are built from: centred children, filled
// children, overlay canvases scaled from 1280x720, labels and tinted buttons.
//   auto* root = Ui::Overlay("LevelUpPopup", 800, 0.7f);
//   auto* panel = Ui::Panel(root, {600.0f, 460.0f}, kPanel);
//   Ui::TextButton("ButtonClaim", panel, {0.0f, -170.0f}, {260.0f, 80.0f}, kGreen, font, ScriptTerms::CLAIM);
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace Engine {
class Button;
class Font;
class Image;
class SceneObject;
class Text;
}  // namespace Engine

namespace Content::Ui {

// A child anchored at its parent's centre, at `position` from it.
Engine::SceneObject* Child(const char* name, Engine::SceneObject* parent, Engine::Vector2 position, Engine::Vector2 size);
// A child that fills its parent.
Engine::SceneObject* Stretched(const char* name, Engine::SceneObject* parent);
// A root on a canvas of its own, scaled from 1280x720 halfway between width
// and height: a panel sized for landscape still fits a portrait screen.
Engine::SceneObject* OverlayCanvas(const char* name, int sortingOrder);
// An overlay canvas whose first child "Dim" covers the screen in black of
// alpha `dim` and blocks clicks below.
Engine::SceneObject* Overlay(const char* name, int sortingOrder, float dim);
// A "Panel" of `color`, centred on its parent.
Engine::SceneObject* Panel(Engine::SceneObject* parent, Engine::Vector2 size, Engine::Color color);

// An image of `color` on `o`.
Engine::Image* Box(Engine::SceneObject* o, Engine::Color color);
// A centred text on `o` that lets clicks through; no font keeps the default.
Engine::Text* Label(Engine::SceneObject* o, const std::string& text, int fontSize, Engine::Font* font,
                    Engine::Color color = Engine::Color::White());
// A label whose text is the term's in the current language.
Engine::Text* TermLabel(Engine::SceneObject* o, const char* term, int fontSize, Engine::Font* font,
                        Engine::Color color = Engine::Color::White());

// Leaves the button's image its own colour when normal, highlighted or selected.
void KeepOwnColour(Engine::Button* button);
// A button of `color` with no text, its image the target graphic.
Engine::Button* TintedButton(const char* name, Engine::SceneObject* parent, Engine::Vector2 position,
                             Engine::Vector2 size, Engine::Color color);
// The button's white face: a child "Text" of `size`, the term's text, or `text` without one.
Engine::Text* ButtonText(Engine::SceneObject* button, Engine::Vector2 size, const char* term, const std::string& text,
                         int fontSize, Engine::Font* font);
// A tinted button with its face at size 30.
Engine::Button* TextButton(const char* name, Engine::SceneObject* parent, Engine::Vector2 position, Engine::Vector2 size,
                           Engine::Color color, Engine::Font* font, const char* term, const std::string& text = {});

}  // namespace Content::Ui
