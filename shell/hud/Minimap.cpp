/*
 * Places the player's marker and a ring of decorative dots on a minimap. Awake measures the
 * minimap and creates the dots, so it has to run before a refresh can lay them out. MinimapUpdate
 * then counts down two independent timers, one for the marker and one for the dots.
 */
#include "shell/hud/Minimap.h"

#include <cmath>

#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/IGameWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"
#include "shell/hud/MinimapNew.h"

namespace Shell {

namespace {
constexpr float kTwoPi = 6.2831855f;
}

// The timers, the world pointer and the measured size also start at their defaults, so the copy
// refreshes on its first update.
Minimap::Minimap(const Minimap& other)
    : Behaviour(other),
      IMinimap(other),
      updateRate(other.updateRate),
      activityUpdateRate(other.activityUpdateRate),
      activityImage(other.activityImage),
      minimapPlayer(other.minimapPlayer),
      random(1) {}

void Minimap::Awake() {
    // A world given through SetGameWorld beforehand is kept.
    if (_gameWorld == nullptr) _gameWorld = ::ServiceLocator::ResolveAny<Arena::IGameWorld>();
    Engine::RectTransform* own = GetSceneObject()->GetRectTransform();
    minimapHalfSize = own != nullptr ? own->GetRect().width * 0.5f : 0.0f;
    for (int i = 0; i < ActivityDotsCount; ++i) {
        Engine::SceneObject* o = Engine::SceneObject::Create(ActivityDotName, GetTransform(), true, true);
        o->GetTransform()->SetLocalScale({ActivityDotScale, ActivityDotScale, ActivityDotScale});
        auto* image = o->AddComponent<Engine::Image>();
        image->SetSprite(activityImage.Get());
        image->SetNativeSize();
        activityDots.emplace_back(o->GetRectTransform());
    }
}

void Minimap::MinimapUpdate(float dt) {
    updateTimer -= dt;
    if (updateTimer <= 0.0f) {
        // The timer restarts at the full period and drops any overshoot, so one long frame causes
        // one refresh, not several.
        updateTimer = updateRate;
        Arena::ISnake* player = _gameWorld != nullptr ? _gameWorld->PlayerSnake() : nullptr;
        Engine::RectTransform* marker = minimapPlayer.Get();
        if (player != nullptr && !player->IsDead() && marker != nullptr) {
            const Arena::SnakePoint& head = player->Head();
            marker->SetLocalPosition(MinimapNew::MapPosition({head.posX, head.posY}, FieldRadius, MINIMAP_RADIUS));
        }
    }
    activityRefreshTimer -= dt;
    if (activityRefreshTimer <= 0.0f) {
        activityRefreshTimer = activityUpdateRate;
        RefreshActivity();
    }
}

void Minimap::RefreshActivity() {
    random.seed(ActivitySeed);
    float angle = random.Float(kTwoPi);
    const int n = static_cast<int>(activityDots.size());
    const float step = n > 0 ? kTwoPi / static_cast<float>(n) : 0.0f;
    for (const Engine::Ref<Engine::RectTransform>& ref : activityDots) {
        // The radius is drawn even when the dot is gone, so the remaining dots keep their places
        // in the random sequence. With a half size of 60 it lies between 10 and 42.
        const float r = random.Range(ActivityInnerRadius, ActivityOuterShare * minimapHalfSize);
        if (Engine::RectTransform* dot = ref.Get()) {
            dot->SetLocalPosition({std::cos(angle) * r, std::sin(angle) * r, 0.0f});
            // The rotation comes from RandomHelper and not from the seeded generator, which is why
            // it differs between refreshes without disturbing the positions.
            dot->SetLocalEulerAngles({0.0f, 0.0f, Framework::Utils::RandomHelper::Angle()});
        }
        angle += step;
    }
}

}  // namespace Shell
