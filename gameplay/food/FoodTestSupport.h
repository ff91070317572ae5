#pragma once
// Shared pieces of the food tests: a small eatables config with known numbers,
// a fixed camera rectangle, a beat and a sound that record, and a head point
// that a test moves.
#include <cstdlib>
#include <string>
#include <vector>

#include "arena/data_structures/IPoint.h"
#include "arena/world/WorldTestDoubles.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "gameplay/food/EatTargetsController.h"
#include "gameplay/food/EatablesConfig.h"
#include "gameplay/food/FoodServices.h"

namespace Gameplay::Testing {

inline std::string SourcePath(const std::string& relative) {
    const char* root = std::getenv("SA_SOURCE_DIR");
    return std::string(root != nullptr ? root : ".") + "/" + relative;
}

// Variants of 100 px squares, so the default scale is size / 100. Fixed sizes
// and values unless a test changes them; no animators.
inline void FillSmallConfig(EatablesConfig& c, int foodVariants = 3) {
    auto entity = [](EatablesConfig::EntityConfig& e, int variants, float size, float value, const char* prefix) {
        e.sprites.clear();
        for (int i = 0; i < variants; ++i) {
            EatablesConfig::SpriteConfig v;
            v.spriteName = std::string(prefix) + std::to_string(i);
            v.spriteSize = {100.0f, 100.0f};
            e.sprites.push_back(v);
        }
        e.size = Framework::RangedFloat(size);
        e.value = Framework::RangedFloat(value);
        e.rotation = Framework::RangedFloat(0.0f);
        e.spawnAnimDuration = Framework::RangedFloat(0.5f);
        e.eatenAnimDuration = Framework::RangedFloat(0.5f);
    };
    entity(c.foodConfig, foodVariants, 20.0f, 2.0f, "food_");
    entity(c.remainsConfig, 1, 30.0f, 7.0f, "remains_");
    entity(c.traceConfig, 1, 16.0f, 3.0f, "trace_");
    c.foodConfig.hasLights = true;
    c.remainsConfig.hasLights = true;
    c.Initialize();
}

class FixedArea : public IFoodVisibleArea {
public:
    bool hasCamera = true;
    Engine::Rect rect{-1000.0f, -1000.0f, 2000.0f, 2000.0f};
    bool GetVisibleRect(Engine::Rect& out) override {
        if (!hasCamera) return false;
        out = rect;
        return true;
    }
};

class FixedBeat : public IKraxBeatDetector {
public:
    float value = 0.0f;
    float GetAnyBeatValue() const override { return value; }
};

class RecordingSound : public IAudioEvent {
public:
    std::vector<AudioPlayInterval> plays;
    void Play(AudioPlayInterval interval) override { plays.push_back(interval); }
};

class MovablePoint : public DataStructures::IPoint {
public:
    Engine::Vector2 position{0.0f, 0.0f};
    float angle = 0.0f;
    float radius = 10.0f;
    Engine::Vector2 Position() const override { return position; }
    float Angle() const override { return angle; }
    float Radius() const override { return radius; }
};

// A world whose montage switch a test sets.
class KraxWorld : public Arena::Testing::FakeGameWorld {
public:
    bool krax = true;
    bool KraxEnabled() const override { return krax; }
};

}  // namespace Gameplay::Testing
