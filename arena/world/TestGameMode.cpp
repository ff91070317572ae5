/*
 * Sets up the arena for a game, either from a held snapshot or by spreading the work of a new one
 * over several frames. Both ways end in the same resets and the start-up camera, which needs the
 * player's snake to exist.
 */
#include "arena/world/TestGameMode.h"

#include <utility>

#include "arena/snake/ISnake.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/CirclesPacker.h"
#include "arena/world/IGameWorld.h"
#include "arena/world/PackZones.h"
#include "engine/core/Log.h"
#include "framework/data/FromEditorToPlayerData.h"
#include "framework/utils/RandomHelper.h"
#include "framework/view/CameraEx.h"
#include "gameplay/food/IEatTargetsController.h"

namespace Arena {

namespace {
constexpr Engine::LogTag kLog{"[TestGameMode] "};
}  // namespace

void TestGameMode::GenerateFoodTarget(Engine::Vector2 foodRandomPoint, Gameplay::EatTargetsDomain* eatTargetsDomain,
                                      float spawnDelay, bool smoothAppear) {
    // Without a food controller the request is dropped.
    if (Gameplay::IEatTargetsController* foods = FoodController()) {
        foods->EnqueueFoodForSpawn(foodRandomPoint.x, foodRandomPoint.y, spawnDelay, false, eatTargetsDomain,
                                   smoothAppear);
    }
}

Engine::Routine TestGameMode::Initialize(float startPlayerWeight) {
    if (!HasAIProfiles()) UseShippedAIProfiles();
    ShowBounds();
    const float playerShieldDuration = _snakeConfig != nullptr ? _snakeConfig->startupShieldTime : 0.0f;
    std::string stateFile;
    // The file is loaded before the check for a held snapshot, so it can be restored in this same
    // start. It does not force that: the draw below still applies.
    if (Framework::FromEditorToPlayerData::GetData<std::string>(LoadStateFileKey, stateFile)) {
        LoadPreviousSessionStateFile(stateFile);
    }

    // Clearing the flag right after reading it limits a forced restore to one start, even when no
    // snapshot is held.
    const bool forced = _restoreNextStart;
    _restoreNextStart = false;
    // The random draw is made only when a snapshot is held and the restore is not forced;
    // otherwise the random sequence does not advance here. A draw of 0.35 or more restores, so
    // about 65 percent of starts do.
    if (HasPreviousSessionState() &&
        (forced || Framework::Utils::RandomHelper::Float(1.0f) >= RestoreDrawThreshold)) {
        kLog.Info("Restore session");
        LoadWorldFromPreviousStateData(startPlayerWeight, startPlayerWeight > 0.0f);
    } else {
        Engine::Routine foods = GenerateInitialFood(FieldRadius());
        while (foods.MoveNext()) co_yield Engine::Next{};

        kLog.Info("Generate new session");
        std::vector<Packing::PackedCircle*> circles;
        float circleMaxRadius = 0.0f;
        std::vector<SnakePlacementInfo> placements =
            GenerateInitialSnakesPlacements(startPlayerWeight, circles, circleMaxRadius);
        // With the default field radius of 3500 the zone reaches 3185 units from the centre, which
        // leaves a band free along the walls.
        auto zone = std::make_shared<Packing::PackZoneSquare>(fieldRadius * PackingZoneShare, Engine::Vector2());
        Engine::Routine packing = Packing::CirclesPacker::Pack(circles, zone, circleMaxRadius, PackingIterations);
        while (packing.MoveNext()) co_yield Engine::Next{};

        GenerateInitialSnakes(placements);
        // The first placement is the player's, and its position is read only now because packing
        // has moved the circles.
        IGameWorld* world = GameWorld();
        if (world != nullptr && !placements.empty() && placements.front().packingCircle) {
            // Laid out straight: no circle to curl into.
            world->CreatePlayerSnake(startPlayerWeight, startPlayerWeight > 0.0f,
                                     placements.front().packingCircle->position, playerShieldDuration, nullptr);
        }
    }

    // Bots still waiting to return from the previous game are dropped, whichever way the arena was
    // filled.
    _deadSnakesToSpawn.clear();
    _startZoomFinished = false;
    SetStartupCamera();
}

void TestGameMode::SetStartupCamera() {
    Framework::View::CameraEx* camera = Framework::View::CameraEx::Get();
    ISnake* player = GameWorld() != nullptr ? GameWorld()->PlayerSnake() : nullptr;
    if (camera == nullptr || player == nullptr) return;
    // At the default zoomAtStart of 0.5, a curve value of 2 starts the camera at zoom 1.
    camera->SetZoom(zoom.Evaluate(player->BodySizeFactor()) * zoomAtStart);
    const SnakePoint& head = player->Head();
    camera->SetPosition(head.posX, head.posY);
}

}  // namespace Arena
