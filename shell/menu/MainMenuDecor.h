#pragma once
// The main menu's falling decor: made once per menu, 15 images named "decor"
// under the container, each at a random place over the canvas rectangle
// (w x h), turned, scaled to [0.5, 1), with a random sprite of the list at
// its native size, a fall speed of 40 to 99 units and a spin of -60 to 59
// degrees per second. Every frame each falls and spins; one that drops below
// -0.6 h comes back in at +0.6 h at the same speed. With no sprites to show
// nothing is made, and the menu says so once.
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"

namespace Shell {

class MainMenuDecor {
public:
    static constexpr int NumDecors = 15;
    static constexpr float WrapFraction = 0.6f;

    struct DecorParams {
        float fallSpeed = 1.0f;
        float rotation = 1.0f;  // degrees per second
    };

    // Once: later calls change nothing. False (logged once) when nothing can be made.
    // worldCentre: the canvas's centre in world space (an overlay canvas has
    // its origin at the screen's lower-left); worldScale: world units per
    // canvas unit. Places, speeds and the wrap are measured from the centre in
    // canvas units, so the decor covers the canvas on any screen.
    bool Generate(Engine::RectTransform* container, const Engine::Rect& canvasRect,
                  const std::vector<Engine::Ref<Engine::Sprite>>& sprites, Engine::Vector2 worldCentre = {0.0f, 0.0f},
                  float worldScale = 1.0f);
    void Update(float dt);

    bool Generated() const { return _decorGenerated; }
    const std::vector<Engine::Ref<Engine::RectTransform>>& Decors() const { return _decors; }
    std::vector<DecorParams>& Params() { return _decorParams; }
    const Engine::Rect& CanvasRect() const { return _canvasRect; }

private:
    std::vector<Engine::Ref<Engine::RectTransform>> _decors;
    std::vector<DecorParams> _decorParams;
    Engine::Rect _canvasRect;
    Engine::Vector2 _worldCentre{0.0f, 0.0f};
    float _worldScale = 1.0f;
    bool _decorGenerated = false;
    bool _warned = false;
};

}  // namespace Shell
