/*
 * Steps a coin through its life with one fade value that sets its opacity: showSmoothly restarts
 * it at 0, and eat makes FoodUpdate run it down until the coin is dead. The wobble works from the
 * base position, and the result lands in realX and realY.
 */
#include "gameplay/legacy/Coin.h"

#include <cmath>

#include "arena/legacy/Snake.h"
#include "engine/core/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "gameplay/legacy/FoodOld.h"

namespace Gameplay {

// Takes over only the renderers; the life state starts from its defaults, dead until reset() runs.
Coin::Coin(const Coin& other)
    : Engine::Behaviour(other),
      Arena::IFoodOld(other),
      DataStructures::SpatialGridEntityBase(other),
      bubble(other.bubble),
      horn(other.horn) {}

void Coin::reset() {
    _alive = true;
    eated = false;
    _target = nullptr;
    _fade = 1.0f;
    _showing = false;
    _t = 0.0f;
    _wobble.Reset();
    SetAlpha(1.0f);
}

void Coin::showSmoothly() {
    _fade = 0.0f;
    _showing = true;
}

void Coin::eat(Arena::Snake& snake) {
    // Without body points there is no head to aim at, and the coin then fades where it is.
    if (snake.NumBodyPoints() > 0) _target = &snake.Head();
    eated = true;
}

void Coin::SetAlpha(float alpha) {
    for (Engine::SpriteRenderer* r : {bubble.Get(), horn.Get()}) {
        if (r == nullptr) continue;
        Engine::Color c = r->GetColor();
        c.a = alpha;
        r->SetColor(c);
    }
}

void Coin::FoodUpdate(float dt) {
    if (!_alive) return;
    float scale = 1.0f;
    if (eated) {
        _fade -= EatenFadeSpeed * dt;
        if (_fade <= 0.0f) {
            _fade = 0.0f;
            _alive = false;
        }
        scale = std::pow(_fade, FoodOld::EatenScalePower);
        _wobble.Fly(posX, posY, _target, dt);
    } else if (_showing) {
        // A fixed step per call, whatever dt is: a full fade-in takes 34 calls.
        _fade = Engine::Mathf::Min(1.0f, _fade + ShowStep);
        _showing = _fade < 1.0f;
    }
    SetAlpha(_fade);
    _t += dt;
    const Engine::Vector2 at = _wobble.At(posX, posY, _t);
    realX = at.x;
    realY = at.y;
    Engine::Transform* t = GetTransform();
    t->SetPosition({realX, realY, t->Position().z});
    t->SetLocalScale({scale, scale, 1.0f});
}

}  // namespace Gameplay
