#pragma once
// Frame-by-frame sprite animation support: sprite lists taken from an atlas
// and a clock that turns scaled time into whole frames owed. Swapping a
// renderer's sprite is a handle copy, so playback allocates nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Sprite;
class SpriteAtlas;

// The named sprites in the given order; missing names are skipped with a warning.
std::vector<Ref<Sprite>> SpritesByName(const SpriteAtlas& atlas, const std::vector<std::string>& names);
// Sprites named prefix + a number ("coin_0" .. "coin_11"), by the number's
// value, so "coin_10" follows "coin_9". Other names are left out.
std::vector<Ref<Sprite>> SpritesWithPrefix(const SpriteAtlas& atlas, std::string_view prefix);

// Frames owed at a frame rate, the fraction kept for the next step.
class SpriteFrameClock {
public:
    // Whole frames passed in deltaTime at fps (0 for a rate of 0 or less).
    int Advance(float deltaTime, float fps);
    void Reset() { _carry = 0.0f; }
    float Carry() const { return _carry; }

private:
    float _carry = 0.0f;
};

}  // namespace Engine
