#pragma once
// The old world's minimap: only the player's marker (the field taken as a
// disc of radius 4000 on a minimap of radius 45, every 0.1 s) and a ring of
// 16 decorative activity dots. Every 14 s the dots are laid out again from a
// generator re-seeded with the same number, so they come back to the same
// places and only their rotations change. Both timers fire on the first call.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "framework/utils/PseudoRandom.h"
#include "shell/hud/HudPanels.h"

namespace Arena {
class IGameWorld;
}

namespace Shell {

class Minimap : public Engine::Behaviour, public IMinimap {
    SA_COMPONENT(Minimap, "Shell.Minimap", Engine::Behaviour, Shell::IMinimap)

public:
    static constexpr float MINIMAP_RADIUS = 45.0f;
    static constexpr float FieldRadius = 4000.0f;
    static constexpr int ActivityDotsCount = 16;
    static constexpr const char* ActivityDotName = "Dots";
    static constexpr std::uint32_t ActivitySeed = 177342;
    static constexpr float ActivityDotScale = 0.3f;
    static constexpr float ActivityInnerRadius = 10.0f;
    static constexpr float ActivityOuterShare = 0.7f;

    Minimap() : random(1) {}
    // A copy makes its own dots.
    Minimap(const Minimap& other);

    float updateRate = 0.1f;
    float activityUpdateRate = 14.0f;
    Engine::Ref<Engine::Sprite> activityImage;
    Engine::Ref<Engine::RectTransform> minimapPlayer;

    Engine::SceneObject* sceneObject() const override { return GetSceneObject(); }
    void MinimapUpdate(float dt) override;

    const std::vector<Engine::Ref<Engine::RectTransform>>& ActivityDots() const { return activityDots; }
    float MinimapHalfSize() const { return minimapHalfSize; }
    void SetGameWorld(Arena::IGameWorld* world) { _gameWorld = world; }

protected:
    void Awake() override;

private:
    void RefreshActivity();

    std::vector<Engine::Ref<Engine::RectTransform>> activityDots;
    float updateTimer = 0.0f;
    float activityRefreshTimer = 0.0f;
    float minimapHalfSize = 0.0f;
    Framework::Utils::PseudoRandom random;
    Arena::IGameWorld* _gameWorld = nullptr;
};

}  // namespace Shell
