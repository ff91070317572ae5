// The game mode's operations on snakes and bot records: game over, the
// remains of a dead snake and new bot infos.
#include <climits>
#include <string>

#include "arena/data/GameplayConstants.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/SnakeInterfaces.h"
#include "arena/snake/SnakePoint.h"
#include "arena/snake/SnakeViewConfig.h"
#include "arena/world/GameModeBase.h"
#include "arena/world/GameModeServices.h"
#include "arena/world/IGameWorld.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/food/IEatTargetsController.h"

namespace Arena {

using Framework::Utils::RandomHelper;

namespace {
// Bot names where no name generator is registered: "Bot 1", "Bot 2", ...
constexpr const char* kBotNamePrefix = "Bot ";
}  // namespace

// Defined here and not in the header, which only forward-declares BotInfo and IGameInputActions:
// the unique_ptr members need the complete types to destroy them.
GameModeBase::GameModeBase() = default;
GameModeBase::~GameModeBase() = default;

bool GameModeBase::CheckGameOverConditions() {
    ISnake* player = _gameWorld != nullptr ? _gameWorld->PlayerSnake() : nullptr;
    return player != nullptr && player->IsDead();
}

void GameModeBase::GenerateSnakeRemains(ISnake* snake) {
    Gameplay::IEatTargetsController* foods = FoodController();
    // The view config supplies the delays below, so without it no remains can be timed.
    if (snake == nullptr || foods == nullptr || _snakeViewConfig == nullptr) return;
    const ISnakeView* view = snake->View();
    const int drawn = view != nullptr ? view->SmoothedLastSnakePointIndex() : snake->NumBodyPoints();
    // Limits the remains to what was drawn without running past the body: 40 drawn of 50 points
    // gives indices 39 down to 0. A snake with no view uses all its points.
    const int m = Engine::Mathf::Min(drawn, snake->NumBodyPoints());
    const std::vector<SnakePoint*>& body = snake->Body();
    for (int i = m - 1; i >= 0; --i) {
        const SnakePoint* point = body[static_cast<std::size_t>(i)];
        // Points still spawning leave nothing behind.
        if (point->spawning) continue;
        // Drawn per point, not accumulated.
        const float delay =
            _snakeViewConfig->snakeRemainsSpawnStartDelay + _snakeViewConfig->snakeRemainsSpawnDelay.GetRandom();
        if (SpawnCoinWithSnakeRemains() && SpawnCoinOrFoodWhenSnakeDeath(i, m)) {
            // A coin booster would go here; no mode turns this on.
            continue;
        }
        Gameplay::EatTargetsSpawnData data;
        // An absolute time on the controller's clock: at 100 s with a delay of 0.7 s the food is
        // due at 100.7. The same value is passed to the queue below.
        data.spawnTime = foods->Clock() + delay;
        data.foodType = Gameplay::FoodType::Remains;
        data.smoothAppear = true;
        data.posX = point->posX;
        data.posY = point->posY;
        data.appearDuration = 0.0f;
        data.rotation = 0.0f;
        data.hasLightInRemains = false;
        // Remains belong to no domain, just like food of the simple distribution.
        data.domain = nullptr;
        data.customSkin = nullptr;
        foods->EnqueueSpawnData(data, data.spawnTime);
    }
}

BotInfo* GameModeBase::GenerateNewBotInfo(float hatProbability) {
    auto info = std::make_unique<BotInfo>();
    info->id = RandomHelper::Range(INT_MIN, INT_MAX);
    // The counter moves only when the fallback name is used, so those names are numbered without
    // gaps.
    info->name = _botNames != nullptr ? _botNames->GetRandom() : kBotNamePrefix + std::to_string(++_botNumber);
    info->playTime = 0.0f;
    info->maxPlayTime = botAliveTime.GetRandom();
    info->numPlays = 0;
    info->maxPlays = botMaxPlays.GetRandom();
    if (_skinsDb != nullptr) info->skinDef = _skinsDb->GetRandomSkin();
    // With a probability of 0.2 a draw of 0.1 gives a hat and 0.5 does not. The strict comparison
    // keeps a probability of 0 hatless even on a draw of 0.
    const bool wearsHat = hatProbability > RandomHelper::Float(1.0f);
    info->hat = wearsHat && _hatChallengesManager != nullptr ? _hatChallengesManager->GetRandom() : nullptr;
    _botInfos.push_back(std::move(info));
    // Read from the list because info is empty after the move. The mode keeps ownership, and the
    // pointer survives growth of the vector, which moves only the unique_ptrs.
    return _botInfos.back().get();
}

}  // namespace Arena
