/*
 * Turns a mode's settings into a playable field: grids, borders, random points and food. Food
 * placement goes through the virtual GenerateFoodTarget, which the concrete mode supplies, both in
 * the initial layout and in the respawn of PostUpdateFoods. The two layouts differ in what they
 * keep: the simple one stores no positions, while the domain one holds its cells in _foodCells and
 * refills them in later games. FieldRadius sizes the grids, the borders and the respawn area
 * alike. SetGameWorld has to come before the camera, rank and respawn hooks, which have nothing to
 * work on without a world.
 */
#include "arena/world/GameModeBase.h"

#include "engine/scene/World.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "arena/data_structures/ArraysPool.h"
#include "arena/world/GameModeServices.h"
#include "arena/world/IGameWorld.h"
#include "arena/world/IScores.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"
#include "framework/view/CameraEx.h"
#include "gameplay/food/IEatTargetsController.h"

namespace Arena {

using Framework::Utils::RandomHelper;
using Gameplay::EatTargetsCell;
using Gameplay::EatTargetsCells;
using Gameplay::EatTargetsDomain;

namespace {

constexpr Engine::LogTag kLog{"[GameModeBase] "};

// New food of the simple distribution keeps off the very edge of the field.
constexpr float kSimpleFoodFieldShare = 0.95f;
// The spawn sound comes once the layout is this far along.
constexpr float kGenerateSoundRowShare = 0.65f;
constexpr float kRespawnSoundCellShare = 0.9f;
// Refilling known cells yields after every this many cells.
constexpr int kRespawnCellsPerStep = 50;
// Share of the zoom at game over that becomes the target: a zoom of 10 eases to 8.
constexpr float kGameOverZoomShare = 0.8f;
// Part of the remaining gap closed per second: a frame of 0.02 s closes 0.02 * 0.75 = 1.5% of it.
constexpr float kGameOverZoomRate = 0.75f;

}  // namespace

// The mode keeps plain pointers and does not delete the configs, so they must outlive it.
void GameModeBase::SetConfigs(SnakeConfig* snakeConfig, SnakeViewConfig* snakeViewConfig,
                              Gameplay::FoodConfig* foodConfig, Gameplay::EatablesConfig* eatablesConfig) {
    _snakeConfig = snakeConfig;
    _snakeViewConfig = snakeViewConfig;
    _foodConfig = foodConfig;
    _eatablesConfig = eatablesConfig;
}

// Copies the config pointers, not the configs, so both modes then share them. The border
// references still point at the source's objects until VisitRefs remaps them. Food cells, bot
// infos and the settings-checked flag stay behind; a new editor-set field has to be added here by
// hand.
void GameModeBase::CopySettingsFrom(const GameModeBase& other) {
    _snakeConfig = other._snakeConfig;
    _snakeViewConfig = other._snakeViewConfig;
    _foodConfig = other._foodConfig;
    _eatablesConfig = other._eatablesConfig;
    _circleBoundsMeshTransform = other._circleBoundsMeshTransform;
    _rectBoundsMeshTransform = other._rectBoundsMeshTransform;
    _foodDistributionSimpleSettings = other._foodDistributionSimpleSettings;
    _foodDistributionDimainsSettings = other._foodDistributionDimainsSettings;
    foodDistributionMode = other.foodDistributionMode;
    botAliveTime = other.botAliveTime;
    botMaxPlays = other.botMaxPlays;
    spawnPlayerAudioEvent = other.spawnPlayerAudioEvent;
}

void GameModeBase::VisitRefs(Engine::RefRemapper& remapper) {
    remapper.Remap(_circleBoundsMeshTransform);
    remapper.Remap(_rectBoundsMeshTransform);
}

void GameModeBase::SetBoundsMeshes(Engine::Transform* circleBounds, Engine::Transform* rectBounds) {
    _circleBoundsMeshTransform = circleBounds;
    _rectBoundsMeshTransform = rectBounds;
}

// Null while no world is set or the world has no controller; callers test for it before they touch
// food.
Gameplay::IEatTargetsController* GameModeBase::FoodController() const {
    return _gameWorld != nullptr ? _gameWorld->EatTargetsController() : nullptr;
}

// --- grids ------------------------------------------------------------------------

std::unique_ptr<DataStructures::SpatialGrid> GameModeBase::CreateFoodsSpatialGrid() {
    const float r = FieldRadius();
    return std::make_unique<DataStructures::SpatialGrid>(-r, -r, 2.0f * r, 2.0f * r, FoodGridCellSize,
                                                         FoodGridCellSize, FoodGridCellCapacity);
}

std::unique_ptr<DataStructures::SpatialGrid> GameModeBase::CreateSnakesSpatialGrid() {
    const float r = FieldRadius();
    return std::make_unique<DataStructures::SpatialGrid>(-r, -r, 2.0f * r, 2.0f * r, SnakesGridCellSize,
                                                         SnakesGridCellSize, SnakesGridCellCapacity);
}

// --- camera -----------------------------------------------------------------------

void GameModeBase::ProcessCamera(Framework::View::CameraEx* camera, float dt) {
    if (camera == nullptr || _gameWorld == nullptr || !_gameWorld->IsGameOver()) return;
    const float zoom = camera->Zoom();
    // The step shrinks with the gap, so the zoom slows down as it nears the target. The clamp
    // keeps a very long frame from overshooting: from dt = 1.34 s on, the zoom lands exactly on
    // the target.
    camera->SetZoom(zoom + (_gameOverTargetZoom - zoom) * Engine::Mathf::Clamp01(dt * kGameOverZoomRate));
}

// Fixes the target once from the zoom of this moment; ProcessCamera relies on it, so this has to
// run first. Taking the share anew each frame would make the target shrink along with the zoom.
void GameModeBase::OnGameOver() {
    if (Framework::View::CameraEx* camera = Framework::View::CameraEx::Get()) {
        _gameOverTargetZoom = camera->Zoom() * kGameOverZoomShare;
    }
}

int GameModeBase::GetPlayerRank() {
    IScores* scores = _gameWorld != nullptr ? _gameWorld->ScoresData() : nullptr;
    // 0 stands for no rank, as there is no score table to ask.
    return scores != nullptr ? scores->PlayerRank() : 0;
}

// --- services and inputs ------------------------------------------------------------

void GameModeBase::ResolveServices() {
    _skinsDb = ServiceLocator::ResolveForBase<ISkinsDb>();
    _hatChallengesManager = ServiceLocator::ResolveForBase<IHatChallengesManager>();
    // A maker gives the mode an instance of its own; else a shared one, if any.
    if (IGameInputActionsMaker* maker = ServiceLocator::ResolveForBase<IGameInputActionsMaker>()) {
        // The mode owns this instance through _ownGameInput, and _gameInput only points at it. A
        // second call replaces the instance, so the pointer must be set again right after.
        _ownGameInput = maker->MakeGameInput();
        _gameInput = _ownGameInput.get();
    } else {
        // Drops an instance left from an earlier call, since _gameInput now points at a shared
        // object the mode does not own.
        _ownGameInput.reset();
        _gameInput = ServiceLocator::ResolveForBase<IGameInputActions>();
    }
    _botNames = ServiceLocator::ResolveForBase<IBotNameGenerator>();
}

void GameModeBase::EnableInputs() {
    // Neither a maker nor shared input actions may be registered; the mode then runs without
    // player input.
    if (_gameInput == nullptr) return;
    _gameInput->EnablePlayerMovement();
    _gameInput->EnablePlayerBoost();
}

// --- bounds -------------------------------------------------------------------------

void GameModeBase::ShowBounds() {
    const bool square = GameMapType() == GameMapType::Square;
    Engine::Transform* shown = square ? _rectBoundsMeshTransform.Get() : _circleBoundsMeshTransform.Get();
    Engine::Transform* hidden = square ? _circleBoundsMeshTransform.Get() : _rectBoundsMeshTransform.Get();
    const float r = FieldRadius();
    if (shown != nullptr) {
        // The radius becomes a full side or diameter: R = 500 gives a scale of 1000 by 1000.
        // Scaling comes before activation, so the border does not show up at an old size.
        shown->SetLocalScale(Engine::Vector3(2.0f * r, 2.0f * r, 1.0f));
        shown->GetSceneObject()->SetActive(true);
    }
    if (hidden != nullptr) hidden->GetSceneObject()->SetActive(false);
}

// Hides both borders whatever the map's shape, so it also holds if the shape has changed since
// ShowBounds.
void GameModeBase::HideBounds() {
    if (Engine::Transform* t = _rectBoundsMeshTransform.Get()) t->GetSceneObject()->SetActive(false);
    if (Engine::Transform* t = _circleBoundsMeshTransform.Get()) t->GetSceneObject()->SetActive(false);
}

// --- random points -------------------------------------------------------------------

Engine::Vector2 GameModeBase::GetRandomPointInField(float fieldSize) {
    // fieldSize is half the side here but the radius on a round map, so the same value gives a
    // square that encloses the disc.
    if (GameMapType() == GameMapType::Square) {
        return RandomHelper::PointInRect(-fieldSize, -fieldSize, fieldSize, fieldSize);
    }
    return RandomHelper::GetPointInsideCircle(fieldSize);
}

Engine::Vector2 GameModeBase::GetSimpleDistributionNewFoodPosition(float fieldRadius) {
    return GetRandomPointInField(fieldRadius * kSimpleFoodFieldShare);
}

// --- settings checks -----------------------------------------------------------------

void GameModeBase::CheckDistributionSettings() {
    // Set on the mode itself and not copied with the settings, so each copy runs its own check
    // when it first lays out food.
    _settingsChecked = true;
    FoodDistributionDomainsSettings& d = _foodDistributionDimainsSettings;
    if (d.foodCellSize <= 0) {
        kLog.Error(Engine::Format("foodCellSize is {0}; the domain distribution makes no food cells", d.foodCellSize));
        d.foodCellSize = 0;
    }
    if (d.numDomainsPerCell.minValue < 1 || d.numDomainsPerCell.maxValue < 1) {
        kLog.Error(Engine::Format("numDomainsPerCell is {0} to {1}; a cell drawn below 1 gets no domains and no food",
                                  d.numDomainsPerCell.minValue, d.numDomainsPerCell.maxValue));
        // Only negative ends move: -1 to 3 becomes 0 to 3, and a draw of 0 still leaves a cell
        // empty.
        d.numDomainsPerCell.minValue = Engine::Mathf::Max(0, d.numDomainsPerCell.minValue);
        d.numDomainsPerCell.maxValue = Engine::Mathf::Max(0, d.numDomainsPerCell.maxValue);
    }
    const float cell = static_cast<float>(d.foodCellSize);
    // A cell size of 0 has been reported above, and every domain would exceed it, so the warning
    // is kept for real cells.
    if (d.foodCellSize > 0 && (d.foodDomainSize.x > cell || d.foodDomainSize.y > cell)) {
        kLog.Warning(Engine::Format("foodDomainSize ({0}, {1}) is larger than the food cell of {2}; domains stick out "
                                    "of their cells",
                                    d.foodDomainSize.x, d.foodDomainSize.y, d.foodCellSize));
    }
    const FoodDistributionSimpleSettings& s = _foodDistributionSimpleSettings;
    if (s.maxFoods < 0) {
        kLog.Warning(Engine::Format("maxFoods is {0}; the simple distribution lays out and respawns no food",
                                    s.maxFoods));
    }
    // Written as a negated range test so that NaN, which fails both comparisons, is reported too.
    if (!(s.percentOfMaxFoodsAtStart >= 0.0f && s.percentOfMaxFoodsAtStart <= 1.0f)) {
        kLog.Warning(Engine::Format("percentOfMaxFoodsAtStart is {0}, outside [0, 1]", s.percentOfMaxFoodsAtStart));
    }
}

// --- initial food --------------------------------------------------------------------

Engine::Routine GameModeBase::GenerateInitialFood(float fieldRadius) {
    if (!_settingsChecked) CheckDistributionSettings();
    return foodDistributionMode == FoodDistributionMode::Domains ? GenerateInitialFoodDomains(fieldRadius)
                                                                 : GenerateInitialFoodSimple(fieldRadius);
}

Engine::Routine GameModeBase::GenerateInitialFoodSimple(float fieldRadius) {
    // Cells of an earlier domain layout would no longer match the field, and FoodCells reports
    // none in this mode.
    _foodCells.reset();
    const FoodDistributionSimpleSettings& s = _foodDistributionSimpleSettings;
    // Truncated: 0.75 of 1000 gives 750 foods. A negative maximum gives a negative count, and the
    // loop does not run.
    const int n = Engine::Mathf::TruncToInt(s.percentOfMaxFoodsAtStart * static_cast<float>(s.maxFoods));
    for (int i = 0; i < n; ++i) {
        GenerateFoodTarget(GetSimpleDistributionNewFoodPosition(fieldRadius), nullptr, 0.0f, false);
    }
    // All the food is queued in one step; this single yield is also what makes the function a
    // coroutine.
    co_yield Engine::Next{};
}

// The flag belongs to the calling routine, so the sound can play again in the next game. It is set
// even when there is no sound to play.
void GameModeBase::PlaySpawnSoundOnce(bool& soundPlayed) {
    if (soundPlayed) return;
    soundPlayed = true;
    if (spawnPlayerAudioEvent != nullptr) spawnPlayerAudioEvent->Play(false);
}

Engine::Routine GameModeBase::GenerateInitialFoodDomains(float fieldRadius) {
    // The layout is made by the first game of the process and refilled by every later one.
    if (!_foodCells) _foodCells = std::make_unique<EatTargetsCells>();
    // A layout that produced no cells, as with a cell size of 0, leaves the list empty, so the
    // next game tries to generate again.
    if (_foodCells->empty()) {
        co_yield GenerateFoodCells(fieldRadius);
    } else {
        co_yield RespawnFoodCells();
    }
}

// Keeps each domain's rectangle and food count from the first layout and draws only new points
// inside it.
Engine::Routine GameModeBase::RespawnFoodCells() {
    bool soundPlayed = false;
    // The list is tested and its size read again on each pass, because SetFoodCells may replace it
    // while the routine is suspended. For the same reason no cell reference is used after a yield.
    for (int i = 0; _foodCells && i < static_cast<int>(_foodCells->size()); ++i) {
        EatTargetsCell& cell = *(*_foodCells)[static_cast<std::size_t>(i)];
        for (const std::unique_ptr<EatTargetsDomain>& domain : cell.domains) {
            for (int f = 0; f < domain->numFoods; ++f) {
                GenerateFoodTarget(domain->GetRandomPoint(), domain.get(), 0.0f, false);
            }
        }
        // With 100 cells the sound comes at index 91, the first above 90. With 10 cells no index
        // exceeds 9, so the call after the loop plays it.
        if (!soundPlayed && static_cast<float>(_foodCells->size()) * kRespawnSoundCellShare < static_cast<float>(i)) {
            PlaySpawnSoundOnce(soundPlayed);
        }
        if (i % kRespawnCellsPerStep == 0) co_yield Engine::Next{};
    }
    PlaySpawnSoundOnce(soundPlayed);
}

Engine::Routine GameModeBase::GenerateFoodCells(float fieldRadius) {
    bool soundPlayed = false;
    const FoodDistributionDomainsSettings& d = _foodDistributionDimainsSettings;
    const int cellSize = d.foodCellSize;
    const float s = static_cast<float>(cellSize);
    // A cell size of 0 or less would never finish a row: no cells then.
    const int n = cellSize > 0 ? Engine::Mathf::TruncToInt(fieldRadius / s) : 0;
    for (int row = -n; row < n; ++row) {
        for (int col = -n; col < n; ++col) {
            auto cell = std::make_unique<EatTargetsCell>();
            cell->row = row;
            cell->col = col;
            cell->rect = Engine::Rect(static_cast<float>(col) * s, static_cast<float>(row) * s, s, s);
            const int k = d.numDomainsPerCell.GetRandom();
            if (k > 0) {
                std::vector<int> counts = DataStructures::ArraysPool::Get<int>(k);
                // Each domain gets at least one food, so k domains can hold more than
                // numFoodsPerCell when that number is below k.
                RandomDistributeFoodsCountPerDomain(counts, k, 1, d.numFoodsPerCell);
                const float w = d.foodDomainSize.x;
                const float h = d.foodDomainSize.y;
                cell->domains.reserve(static_cast<std::size_t>(k));
                for (int j = 0; j < k; ++j) {
                    // The upper end leaves room for the domain itself: a cell of 500 and a width
                    // of 130 allow offsets of 0 to 370, which keeps the rectangle inside its cell.
                    const float x = RandomHelper::Range(cell->rect.x, cell->rect.x + s - w);
                    const float y = RandomHelper::Range(cell->rect.y, cell->rect.y + s - h);
                    cell->domains.push_back(
                        std::make_unique<EatTargetsDomain>(Engine::Rect(x, y, w, h), counts[static_cast<std::size_t>(j)]));
                }
                // The counts have been copied into the domains by now, so the array can go back to
                // the pool.
                DataStructures::ArraysPool::Release(std::move(counts));
            }
            for (const std::unique_ptr<EatTargetsDomain>& domain : cell->domains) {
                for (int f = 0; f < domain->numFoods; ++f) {
                    GenerateFoodTarget(domain->GetRandomPoint(), domain.get(), 0.0f, false);
                }
            }
            // Queued foods hold raw domain pointers. They stay valid through this move, since the
            // domains live on the heap and only their owner changes hands.
            _foodCells->push_back(std::move(cell));
        }
        // Rows run from -n, so this falls late: with n = 10 the first row above 6.5 is 7, the 18th
        // of 20.
        if (!soundPlayed && static_cast<float>(n) * kGenerateSoundRowShare < static_cast<float>(row)) {
            PlaySpawnSoundOnce(soundPlayed);
        }
        co_yield Engine::Next{};
    }
    PlaySpawnSoundOnce(soundPlayed);
}

// With 3 domains, a minimum of 1 and a total of 8, the entries start at 1, 1, 1 and 5 remain.
// Lumps of 3 to the first and 2 to the last give 4, 1, 3. When the minimums alone reach the total,
// they stand as they are.
void GameModeBase::RandomDistributeFoodsCountPerDomain(std::span<int> result, int numDomains, int minFoodsInDomain,
                                                       int totalFoods) {
    // The span may be longer than numDomains; entries past it are left untouched.
    if (numDomains < 1 || static_cast<std::size_t>(numDomains) > result.size()) return;
    for (int i = 0; i < numDomains; ++i) result[static_cast<std::size_t>(i)] = minFoodsInDomain;
    // 64 bits: a huge total or minimum cannot wrap the rest around.
    std::int64_t rest =
        static_cast<std::int64_t>(totalFoods) - static_cast<std::int64_t>(numDomains) * minFoodsInDomain;
    while (rest > 0) {
        const int restInt = static_cast<int>(std::min<std::int64_t>(rest, INT32_MAX));
        // A lump is at least 1, so the rest shrinks on every pass and the loop ends.
        const int a = RandomHelper::Range(1, restInt);
        result[static_cast<std::size_t>(RandomHelper::Int(numDomains))] += a;
        rest -= a;
    }
}

// --- respawn -------------------------------------------------------------------------

void GameModeBase::PostUpdateFoods(float /*dt*/) {
    if (foodDistributionMode != FoodDistributionMode::Simple) return;
    Gameplay::IEatTargetsController* foods = FoodController();
    if (foods == nullptr) return;
    const FoodDistributionSimpleSettings& s = _foodDistributionSimpleSettings;
    // Signed: remains can push the count above the maximum, and then nothing comes back.
    const std::int64_t room = static_cast<std::int64_t>(s.maxFoods) - foods->FoodsCount();
    // The smaller of free room and this tick's draw wins: 998 foods of 1000 and a draw of 3 bring
    // back 2; 1003 foods give -3 and the loop is skipped.
    const std::int64_t k = std::min<std::int64_t>(room, s.maxFoodRespawnPerTick.GetRandom());
    const float r = FieldRadius();
    for (std::int64_t i = 0; i < k; ++i) {
        // Unlike the initial layout, this food asks for a smooth appearance, since it arrives
        // during play.
        GenerateFoodTarget(GetSimpleDistributionNewFoodPosition(r), nullptr, 0.0f, true);
    }
}

}  // namespace Arena
