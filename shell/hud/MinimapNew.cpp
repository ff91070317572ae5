/*
 * Draws the player and the other snakes on the round minimap. MinimapUpdate throttles the work and
 * hands it to InternalUpdate, which finds the game mode, reads the field radius once and passes it
 * to both marker updates, so they share one scale. Bot markers belong to positions in the list,
 * not to particular snakes: on each refresh the visible snakes take the markers from the front and
 * the rest are hidden.
 */
#include "shell/hud/MinimapNew.h"

#include <cmath>

#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/GameModeBase.h"
#include "arena/world/IGameWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/services/ServiceLocator.h"

namespace Shell {

namespace {
// Up to this distance MapPosition does not divide by the distance, which would give 0/0 at the
// exact centre.
constexpr float kCentreDistance = 0.001f;
}

MinimapNew::MinimapNew(const MinimapNew& other)
    : Behaviour(other),
      IMinimap(other),
      posRemapRadius(other.posRemapRadius),
      dotScaleRange(other.dotScaleRange),
      updateRate(other.updateRate),
      botMarkerSprite(other.botMarkerSprite),
      minimapPlayer(other.minimapPlayer) {}

void MinimapNew::Awake() {
    if (_gameWorld == nullptr) _gameWorld = ::ServiceLocator::ResolveAny<Arena::IGameWorld>();
}

Engine::Vector3 MinimapNew::MapPosition(Engine::Vector2 p, float fieldRadius, float remapRadius) {
    // A field without a size (or a broken one) has only a centre.
    if (!(fieldRadius > 0.0f) || !std::isfinite(fieldRadius)) return {0.0f, 0.0f, 0.0f};
    const float d = std::sqrt(p.x * p.x + p.y * p.y);
    // k is the distance on the minimap, and p / d the direction. For (-1750, 1750) in a field of
    // 3500 with radius 54, d is about 2474.9 and k about 38.18, which gives (-27, 27). There is no
    // clamp, so points outside the field land beyond the radius.
    const float k = d / fieldRadius * remapRadius;
    if (d <= kCentreDistance) return {p.x * k, p.y * k, 0.0f};
    return {p.x / d * k, p.y / d * k, 0.0f};
}

void MinimapNew::MinimapUpdate(float dt) {
    updateTimer -= dt;
    if (updateTimer > 0.0f) return;
    updateTimer = updateRate;
    InternalUpdate(dt);
}

void MinimapNew::InternalUpdate(float dt) {
    // Tries again here, so a world registered after Awake is still picked up.
    if (_gameWorld == nullptr) _gameWorld = ::ServiceLocator::ResolveAny<Arena::IGameWorld>();
    Arena::GameModeBase* mode = _gameWorld != nullptr ? _gameWorld->GameMode() : nullptr;
    if (mode == nullptr) return;
    const float fieldRadius = mode->FieldRadius();
    UpdatePlayerMarker(fieldRadius);
    UpdateBotsMarkers(dt, fieldRadius);
}

void MinimapNew::UpdatePlayerMarker(float fieldRadius) {
    // Reads _gameWorld without a check; InternalUpdate has made sure that it is set. The same
    // holds for UpdateBotsMarkers.
    Arena::ISnake* player = _gameWorld->PlayerSnake();
    Engine::RectTransform* marker = minimapPlayer.Get();
    if (player == nullptr || player->IsDead() || marker == nullptr) return;
    const Arena::SnakePoint& head = player->Head();
    marker->SetLocalPosition(MapPosition({head.posX, head.posY}, fieldRadius, posRemapRadius));
}

void MinimapNew::UpdateBotsMarkers(float /*dt*/, float fieldSize) {
    Arena::ISnake* player = _gameWorld->PlayerSnake();
    std::size_t i = 0;
    for (Arena::ISnake* snake : _gameWorld->Snakes()) {
        if (snake == nullptr || snake == player || snake->IsPlayer()) continue;
        // A marker is needed either past the end of the list or where the stored reference no
        // longer resolves; the second case refills the same slot, so the indices stay dense.
        if (i == botsMarkers.size() || botsMarkers[i].Get() == nullptr) {
            Engine::RectTransform* made = GetBotDotObject();
            if (i == botsMarkers.size()) {
                botsMarkers.emplace_back(made);
            } else {
                botsMarkers[i] = Engine::Ref<Engine::RectTransform>(made);
            }
        }
        Engine::RectTransform* marker = botsMarkers[i].Get();
        Engine::SceneObject* o = marker->GetSceneObject();
        if (!o->ActiveSelf()) o->SetActive(true);
        const Arena::SnakePoint& head = snake->Head();
        marker->SetLocalPosition(MapPosition({head.posX, head.posY}, fieldSize, posRemapRadius));
        const float s = dotScaleRange.Lerp(snake->BodySizeFactor());
        marker->SetLocalScale({s, s, s});
        // Advances for drawn snakes alone, so skipped entries leave no gaps and i ends as the
        // number of markers in use.
        ++i;
    }
    // With ten markers and five bots, i starts at 5 and markers 5 to 9 are hidden. Their
    // references may be empty, hence the check.
    for (; i < botsMarkers.size(); ++i) {
        Engine::RectTransform* marker = botsMarkers[i].Get();
        if (marker != nullptr && marker->GetSceneObject()->ActiveSelf()) marker->GetSceneObject()->SetActive(false);
    }
}

Engine::RectTransform* MinimapNew::GetBotDotObject() {
    Engine::SceneObject* o = Engine::SceneObject::Create(BotMarkerName, GetTransform(), true, true);
    auto* image = o->AddComponent<Engine::Image>();
    image->raycastTarget = false;
    image->SetSprite(botMarkerSprite.Get());
    Engine::Color c = image->GetColor();
    c.a = BotMarkerAlpha;
    image->SetColor(c);
    image->SetNativeSize();
    return o->GetRectTransform();
}

}  // namespace Shell
