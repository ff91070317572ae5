#pragma once
// The pieces the shell's templates are built from: centred children, filled
// children, overlay canvases scaled from 1280x720, labels and tinted buttons.
//   auto* root = Ui::Overlay("LevelUpPopup", 800, 0.7f);
//   auto* panel = Ui::Panel(root, {600.0f, 460.0f}, kPanel);
//   Ui::TextButton("ButtonClaim", panel, {0.0f, -170.0f}, {260.0f, 80.0f}, kGreen, font, ScriptTerms::CLAIM);
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {
class Button;
class Font;
class Image;
class SceneObject;
class Text;
}  // namespace Engine

namespace Content::Ui {

// A child anchored at its parent's centre, at `position` from it.
Engine::SceneObject* Child(const char* name, Engine::SceneObject* parent, Engine::Vector2 position, Engine::Vector2 size,
                           bool active = true);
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

// Stand-in art drawn in code: square sprites whose pixels `colourAt(u, v)`
// gives, u and v running over [-1, 1] across the pixel centres, pivoted at
// the centre. The textures and sprites live as long as this.
struct DrawnSprites {
    std::vector<std::unique_ptr<Engine::Texture2D>> textures;
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;

    template <typename F>
    Engine::Sprite* Draw(const char* name, int size, float pixelsPerUnit, F colourAt) {
        auto texture = std::make_unique<Engine::Texture2D>(size, size, Engine::TextureFormat::RGBA32, name);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
                texture->SetPixel(x, y, colourAt(u, v));
            }
        }
        texture->Apply();
        const float side = static_cast<float>(size);
        auto sprite = Engine::Sprite::Create(texture.get(), {0.0f, 0.0f, side, side}, {side * 0.5f, side * 0.5f},
                                             pixelsPerUnit, {}, nullptr, 1.0f, name);
        Engine::Sprite* raw = sprite.get();
        textures.push_back(std::move(texture));
        sprites.push_back(std::move(sprite));
        return raw;
    }
};

}  // namespace Content::Ui
