#pragma once
// The game's one concrete mode: a square arena of radius 3500 around the
// origin, bots in three size bands packed apart from the player at the start,
// and a snapshot of the arena kept between games.
//
// Initialize is the arena set-up routine; the world steps it once per frame:
//   first step   bounds shown; a held snapshot is restored two times in three
//                (then the routine ends in this step), else the initial food
//                routine starts
//   each step    the food routine, then the packing of the start places, is
//                stepped once; each begins in the step the one before ends
//   last step    the bots, then the player at the centre of the first packed
//                place, then the start-up camera
#include <memory>
#include <string>
#include <vector>

#include "arena/world/GameModeBase.h"
#include "arena/world/PackedCircle.h"
#include "engine/anim/AnimationCurve.h"
#include "framework/utils/RangedValues.h"

namespace Arena {

class TestGameMode : public GameModeBase {
public:
    // Where one snake starts: its bot info (none for the player), its length
    // in body points and the circle the packing places it in.
    struct SnakePlacementInfo {
        BotInfo* botInfo = nullptr;
        int snakeLength = 0;
        std::unique_ptr<Packing::PackedCircle> packingCircle;
    };

    // The packing zone is this share of the field radius; the packing has at most so many iterations.
    static constexpr float PackingZoneShare = 0.91f;
    static constexpr int PackingIterations = 20;
    // A held snapshot is restored when a draw of [0, 1) is at least this.
    static constexpr float RestoreDrawThreshold = 0.35f;
    // The editor hand-over key naming a snapshot file to load first.
    static constexpr const char* LoadStateFileKey = "LoadStateFile";

    float FieldRadius() const override { return fieldRadius; }
    Engine::Routine Initialize(float startPlayerWeight) override;
    // Queues one plain food on the food system.
    void GenerateFoodTarget(Engine::Vector2 foodRandomPoint, Gameplay::EatTargetsDomain* eatTargetsDomain,
                            float spawnDelay, bool smoothAppear) override;

    // The start places, the player's first; fills the circles in placement
    // order and the largest radius.
    virtual std::vector<SnakePlacementInfo> GenerateInitialSnakesPlacements(float playerWeight,
                                                                          std::vector<Packing::PackedCircle*>& circles,
                                                                          float& circleMaxRadius) = 0;
    // Rebuilds the arena from the held snapshot, the player included.
    virtual void LoadWorldFromPreviousStateData(float playerWeight, bool spawnPlayerFromSingularity) = 0;
    // The bots of every placement after the first, then the extra small bots.
    virtual void GenerateInitialSnakes(std::vector<SnakePlacementInfo>& placements) = 0;
    // Whether a snapshot of the last game is held, and loading one from a file into it.
    virtual bool HasPreviousSessionState() const = 0;
    virtual void LoadPreviousSessionStateFile(const std::string& fileName) = 0;

    bool StartZoomFinished() const { return _startZoomFinished; }
    const std::vector<BotInfo*>& DeadSnakesToSpawn() const { return _deadSnakesToSpawn; }

    // Half the side of the square arena.
    float fieldRadius = 3500.0f;
    Framework::RangedInt snakesCount{30, 30};
    // Factor of the first camera zoom.
    float zoomAtStart = 0.5f;
    // Camera zoom by the player's body size factor (0 to 1); editor content.
    Engine::AnimationCurve zoom;

protected:
    bool _startZoomFinished = false;
    // Velocity of the start-up zoom damping, carried from game to game.
    float _startupCameraZoomVelocity = 0.25f;
    // Bot infos of dead bots waiting to come back, newest last.
    std::vector<BotInfo*> _deadSnakesToSpawn;
    int _needSnakesCount = 0;

private:
    void SetStartupCamera();
};

}  // namespace Arena
