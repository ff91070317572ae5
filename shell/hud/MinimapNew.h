#pragma once
// The live world's round minimap: the player's marker and one marker per
// other snake, sized by the snake's body size, refreshed every 0.2 s (the
// first call refreshes at once). A world position p maps linearly to
// p x posRemapRadius / FieldRadius around the minimap's centre; a field of
// radius 0 puts every marker at the centre. Bot markers are made when the
// list runs short and then only shown and hidden, never destroyed.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "framework/utils/RangedValues.h"
#include "shell/hud/HudPanels.h"

namespace Arena {
class IGameWorld;
}

namespace Shell {

class MinimapNew : public Engine::Behaviour, public IMinimap {
    SA_COMPONENT(MinimapNew, "Shell.MinimapNew", Engine::Behaviour, Shell::IMinimap)

public:
    static constexpr const char* BotMarkerName = "Bot Marker";
    static constexpr float BotMarkerAlpha = 0.75f;

    MinimapNew() = default;
    // A copy makes its own markers.
    MinimapNew(const MinimapNew& other);

    float posRemapRadius = 54.0f;
    Framework::RangedFloat dotScaleRange{0.2f, 0.6f};
    float updateRate = 0.2f;
    Engine::Ref<Engine::Sprite> botMarkerSprite;
    Engine::Ref<Engine::RectTransform> minimapPlayer;

    // A world position (from the arena's centre) on the minimap, z 0.
    static Engine::Vector3 MapPosition(Engine::Vector2 p, float fieldRadius, float remapRadius);

    Engine::SceneObject* sceneObject() const override { return GetSceneObject(); }
    void MinimapUpdate(float dt) override;
    virtual void InternalUpdate(float dt);
    void UpdatePlayerMarker(float fieldRadius);
    void UpdateBotsMarkers(float dt, float fieldSize);
    Engine::RectTransform* GetBotDotObject();

    const std::vector<Engine::Ref<Engine::RectTransform>>& BotsMarkers() const { return botsMarkers; }
    void SetGameWorld(Arena::IGameWorld* world) { _gameWorld = world; }

protected:
    void Awake() override;

private:
    std::vector<Engine::Ref<Engine::RectTransform>> botsMarkers;
    float updateTimer = 0.0f;
    Arena::IGameWorld* _gameWorld = nullptr;
};

}  // namespace Shell
