// The test game mode's rules: start places and bands, spawning and respawn,
// the return of dead bots, walls, snake and brain creation, food, camera and
// the end of a game.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "arena/data/SnakeAIDebug.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakeFast.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/IGameWorld.h"
#include "arena/world/SnakeBotBase.h"
#include "arena/world/SnakeLengthView.h"
#include "arena/world/TestGameMode.h"
#include "arena/world/WorldServices.h"
#include "arena/world/WorldStateData.h"
#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/pooling/PoolManager.h"
#include "framework/pooling/PoolObject.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"
#include "framework/view/CameraEx.h"
#include "gameplay/bots/AIProfileData.h"
#include "gameplay/food/IEatTargetsController.h"

namespace Arena {

using Framework::Utils::RandomHelper;

namespace {

constexpr Engine::LogTag kProfilesLog{"[TestGameMode] "};
// Rolled once per PostUpdateSnakes call and not scaled by dt: at 0.1 a missing snake waits about
// ten calls on average, and at most one is added per call.
constexpr float RespawnChancePerFrame = 0.1f;
// Share of the shortfall filled at once when a game starts; PostUpdateSnakes supplies the rest bit
// by bit.
constexpr float ExtraBotsShare = 0.8f;
constexpr float StartZoomSmoothTime = 2.0f;
constexpr float ZoomShareAfterStart = 0.03f;

// The engine's critically damped smoothing towards a target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x), so a long frame still shrinks the gap. With smoothTime 2 and dt 0.02,
    // x is 0.02 and e about 0.9802; going from 1 to 2 at rest, the first step gives a velocity of
    // about 0.0196 and an output of about 1.0002, a gentle start.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // When rising, the output has passed the target once it is above it; when falling, once it is
    // at or below. Either way the value is pinned to the target and the speed becomes zero, so it
    // does not swing back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}

}  // namespace

TestGameMode::TestGameMode() {
    zoom = Engine::AnimationCurve({Engine::Keyframe(0.0f, 2.2f), Engine::Keyframe(1.0f, 0.75f)});
}

TestGameMode::~TestGameMode() {
    // The fallback template built by SnakeTemplate belongs to this mode; a template set from
    // outside is not destroyed here.
    if (Engine::SceneObject* own = _ownTemplate.Get()) Engine::DestroyImmediate(own);
}

void TestGameMode::CopySettingsFrom(const TestGameMode& other) {
    GameModeBase::CopySettingsFrom(other);
    initialLargeSnakesCount = other.initialLargeSnakesCount;
    initialMiddleSnakesCount = other.initialMiddleSnakesCount;
    initialSmallSnakesCount = other.initialSmallSnakesCount;
    shortSnakeWeight = other.shortSnakeWeight;
    mediumSnakeWeight = other.mediumSnakeWeight;
    largeSnakeWeight = other.largeSnakeWeight;
    _aiProfiles = other._aiProfiles;
    _hardAiProfiles = other._hardAiProfiles;
    _mediumAiProfiles = other._mediumAiProfiles;
    _easyAiProfiles = other._easyAiProfiles;
    playerAiProfile = other.playerAiProfile;
    fieldRadius = other.fieldRadius;
    snakesCount = other.snakesCount;
    returnDeadBotChance = other.returnDeadBotChance;
    zoomAtStart = other.zoomAtStart;
    zoom = other.zoom;
    // Another mode's fallback template is destroyed with that mode, so a copied pointer would be
    // left dangling. When the copy is skipped, this mode keeps the template it has or builds its
    // own on first use.
    if (other._snakeTemplate != other._ownTemplate.Get()) _snakeTemplate = other._snakeTemplate;
}

WorldStateData& TestGameMode::PrevSessionState() {
    // One snapshot for the whole process, built on first use and shared by the modes of this
    // class. That is how the state outlives the mode that saved it.
    static WorldStateData state;
    return state;
}

bool TestGameMode::HasPreviousSessionState() const { return !PrevSessionState().IsEmpty(); }

void TestGameMode::LoadPreviousSessionStateFile(const std::string& fileName) {
    // Without a config the reader still needs a bound on body parts, so 350 is used. A load that
    // fails leaves the snapshot empty.
    const int maxLength = _snakeConfig != nullptr ? _snakeConfig->maxSnakeLength : 350;
    // Points may lie a little beyond the walls (a snake dies once its head is past them).
    PrevSessionState().LoadFromFile(fileName, maxLength, fieldRadius * 1.5f);
}

WorldStateData* TestGameMode::GetWorldStateData() { return &PrevSessionState(); }

void TestGameMode::SaveState() {
    // The false leaves the player out, so a later restore creates the player afresh with the
    // weight asked for then.
    if (GameWorld() != nullptr) PrevSessionState().GrabStateFromWorld(*GameWorld(), false, _foodCells.get());
}

// --- placements ---

Packing::PackedCircle* TestGameMode::GetPackingCircleFromSnakeLength(int length) {
    const int maxLength = _snakeConfig->maxSnakeLength;
    // Clamped first, so the ratio below cannot exceed 1 and the radius stays at 2000 or less. With
    // a maximum of 350, length 35 gives 0.1 and a radius of 30 + 0.1 x 1970 = 227.
    length = std::clamp(length, _snakeConfig->minSnakeLength, maxLength);
    const float radius = Engine::Mathf::Lerp(30.0f, 2000.0f, static_cast<float>(length) / static_cast<float>(maxLength));
    // Taking the circle's own radius off the area keeps the circle inside the walls, and 0.92
    // leaves a further margin.
    const Engine::Vector2 position = GetRandomPointInField((fieldRadius - radius) * 0.92f);
    // The caller owns the new circle; GenerateInitialSnakesPlacements puts it straight into a
    // smart pointer.
    return new Packing::PackedCircle(position, radius);
}

TestGameMode::AIProfileWeighedRandomElement::AIProfileWeighedRandomElement(float weight_,
                                                                          SnakeAI::AIProfileData* profile)
    : aiProfile(profile) {
    SetWeight(weight_);
}

void TestGameMode::UseAIProfiles(SnakeAI::AIProfileData* easy, SnakeAI::AIProfileData* medium,
                                 SnakeAI::AIProfileData* hard) {
    auto usable = [](const SnakeAI::AIProfileData* p) { return p != nullptr && p->Usable(); };
    // Easy is settled first because the other two fall back to it. If easy itself is unusable it
    // becomes null, and an unusable medium or hard then becomes null as well.
    if (!usable(easy)) easy = nullptr;
    if (!usable(medium)) medium = easy;
    if (!usable(hard)) hard = easy;
    // The weights add up to 10, so a general pick is easy in half the cases, medium in 30% and
    // hard in 20%. The entries exist even when their profile is null, so a pick may still yield
    // null.
    _aiProfiles = {AIProfileWeighedRandomElement(5.0f, easy), AIProfileWeighedRandomElement(3.0f, medium),
                   AIProfileWeighedRandomElement(2.0f, hard)};
    _hardAiProfiles = {AIProfileWeighedRandomElement(1.0f, hard)};
    _mediumAiProfiles = {AIProfileWeighedRandomElement(1.0f, medium)};
    _easyAiProfiles = {AIProfileWeighedRandomElement(1.0f, easy)};
}

void TestGameMode::UseShippedAIProfiles() {
    // The store reads each file with the profile's own reader, which logs a refusal naming the file.
    auto load = [](const char* name) -> SnakeAI::AIProfileData* {
        SnakeAI::AIProfileData* p =
            Engine::Runtime::CurrentOrNull() != nullptr ? Engine::Resources::Load<SnakeAI::AIProfileData>(name) : nullptr;
        if (p == nullptr) {
            kProfilesLog.Warning(Engine::Format("Bot profile 'settings/{0}.json' is missing, bots take the easy profile instead",
                                        name));
        }
        return p;
    };
    SnakeAI::AIProfileData* easy = load(SnakeAI::AIProfileData::EasyAssetName);
    SnakeAI::AIProfileData* medium = load(SnakeAI::AIProfileData::MediumAssetName);
    SnakeAI::AIProfileData* hard = load(SnakeAI::AIProfileData::HardAssetName);
    UseAIProfiles(easy, medium, hard);
}

SnakeAI::AIProfileData* TestGameMode::GetRandomAIProfile(const std::vector<AIProfileWeighedRandomElement>& profiles) {
    // Null can mean an empty list, no element picked or an element without a profile. The callers
    // here hand it on as it is.
    if (profiles.empty()) return nullptr;
    const AIProfileWeighedRandomElement* picked = RandomHelper::GetWeightedRandomElement(profiles);
    return picked != nullptr ? picked->aiProfile.Get() : nullptr;
}

std::vector<TestGameMode::SnakePlacementInfo> TestGameMode::GenerateInitialSnakesPlacements(
    float playerWeight, std::vector<Packing::PackedCircle*>& circles, float& circleMaxRadius) {
    std::vector<SnakePlacementInfo> placements;
    circles.clear();
    // Starts below any radius so that the first circle sets it. The player's entry is there in any
    // case, so a real radius comes out.
    circleMaxRadius = -FLT_MAX;
    SnakePlacementInfo player;
    player.snakeLength = _snakeConfig->GetSnakeLengthFromWeight(playerWeight);
    player.packingCircle.reset(GetPackingCircleFromSnakeLength(player.snakeLength));
    // The player must stay at index 0, because GenerateInitialSnakes starts its loop at 1.
    placements.push_back(std::move(player));

    _needSnakesCount = snakesCount.GetRandom();
    int generated = 0;
    struct Band {
        int count;
        const Framework::RangedInt* weight;
        const std::vector<AIProfileWeighedRandomElement>* profiles;
    };
    const Band bands[] = {{initialLargeSnakesCount, &largeSnakeWeight, &_hardAiProfiles},
                          {initialMiddleSnakesCount, &mediumSnakeWeight, &_mediumAiProfiles},
                          {initialSmallSnakesCount, &shortSnakeWeight, &_easyAiProfiles}};
    for (const Band& band : bands) {
        // Each band gets at most what is left of the total. With 10 snakes wanted and bands of 3,
        // 5 and 6, the counts are 3, 5 and 2. The player is not counted in generated.
        const int n = std::max(0, std::min(band.count, _needSnakesCount - generated));
        generated += n;
        for (int i = 0; i < n; ++i) {
            SnakePlacementInfo p;
            p.snakeLength = _snakeConfig->GetSnakeLengthFromWeight(static_cast<float>(band.weight->GetRandom()));
            p.botInfo = GenerateNewBotInfo(0.25f);
            p.botInfo->aiProfile = GetRandomAIProfile(*band.profiles);
            p.packingCircle.reset(GetPackingCircleFromSnakeLength(p.snakeLength));
            placements.push_back(std::move(p));
        }
    }
    for (SnakePlacementInfo& p : placements) {
        // Plain pointers to circles that the placements own. They stay valid when the placements
        // vector is moved, since the circles do not move with it, but not once it is destroyed.
        circles.push_back(p.packingCircle.get());
        circleMaxRadius = std::max(circleMaxRadius, p.packingCircle->radius);
    }
    return placements;
}

void TestGameMode::LoadWorldFromPreviousStateData(float playerWeight, bool spawnPlayerFromSingularity) {
    IGameWorld* world = GameWorld();
    if (world == nullptr) return;
    // Used when the snapshot holds no player record; RestoreStateToWorld decides that.
    const Engine::Vector2 playerPosition = GetRandomPointInField(fieldRadius * 0.7f);
    const float shield = _snakeConfig != nullptr ? _snakeConfig->startupShieldTime : 0.0f;
    PrevSessionState().RestoreStateToWorld(*world, playerWeight, spawnPlayerFromSingularity, playerPosition, shield,
                                           _foodCells);
    // GenerateInitialSnakesPlacements does not run on this path, so the number that
    // PostUpdateSnakes refills towards has to be drawn here.
    _needSnakesCount = snakesCount.GetRandom();
}

// --- spawning ---

bool TestGameMode::SpawnSnake(bool chooseRandomName, bool spawnSmall, float shieldTime, BotInfo* botInfo, int length,
                              bool spawnFromSingularity, Packing::PackedCircle* placeInsideCircle) {
    IGameWorld* world = GameWorld();
    if (world == nullptr || _snakeConfig == nullptr) return false;
    // spawnSmall wins over length, which is why SpawnExtraSnake can pass -1.
    if (spawnSmall) length = _snakeConfig->minSnakeLength;
    const float heading = RandomHelper::Float(6.2831855f);
    const Engine::Vector2 position = GetRandomPointInField(fieldRadius * 0.9f);
    return world->CreateSnakeAtPos(position, heading, length, chooseRandomName, spawnFromSingularity, shieldTime,
                                   botInfo, placeInsideCircle) != nullptr;
}

bool TestGameMode::SpawnExtraSnake(float shieldTime) {
    BotInfo* info = nullptr;
    // Dead bots come back before new ones are made, the latest death first, and keep the profile
    // stored in their info.
    if (!_deadSnakesToSpawn.empty()) {
        info = _deadSnakesToSpawn.back();
        _deadSnakesToSpawn.pop_back();
    } else {
        info = GenerateNewBotInfo(0.25f);
        info->aiProfile = GetRandomAIProfile(_aiProfiles);
    }
    return SpawnSnake(true, true, shieldTime, info, -1, false, nullptr);
}

void TestGameMode::GenerateInitialSnakes(std::vector<SnakePlacementInfo>& placements) {
    IGameWorld* world = GameWorld();
    if (world == nullptr) return;
    for (std::size_t i = 1; i < placements.size(); ++i) {
        SnakePlacementInfo& p = placements[i];
        SpawnSnake(false, false, 0.05f, p.botInfo, p.snakeLength, false, p.packingCircle.get());
    }
    // Counted after the planned bots are in, because a spawn can fail. With 20 wanted and 14
    // present, 6 x 0.8 = 4.8 is cut to 4 extra snakes.
    const int existing = static_cast<int>(world->Snakes().size());
    if (_needSnakesCount > existing) {
        const int extra = static_cast<int>(static_cast<float>(_needSnakesCount - existing) * ExtraBotsShare);
        for (int i = 0; i < extra; ++i) SpawnExtraSnake(0.05f);
    }
}

void TestGameMode::PostUpdateSnakes(float /*dt*/) {
    IGameWorld* world = GameWorld();
    if (world == nullptr || _snakeConfig == nullptr) return;
    if (static_cast<int>(world->Snakes().size()) < _needSnakesCount && RandomHelper::Float(1.0f) < RespawnChancePerFrame) {
        SpawnExtraSnake(_snakeConfig->startupShieldTime);
    }
}

void TestGameMode::UpdateSnake(ISnake* snake, float /*dt*/, bool renderMode) {
    if (snake->IsDead()) {
        // Died in this frame's collision tests.
        if (snake->GetBotInfo() != nullptr && RandomHelper::Float(1.0f) < returnDeadBotChance) {
            // Waits here for SpawnExtraSnake. Each call rolls anew and may push the same info
            // again, so a dead snake should be passed in once.
            _deadSnakesToSpawn.push_back(snake->GetBotInfo());
        }
        return;
    }
    if (!SnakeAI::SnakeAIDebug::EnableWallCollisions() || snake->NumBodyPoints() == 0) return;
    const Engine::Vector2 head = snake->HeadPoint().Position();
    // The field is a square with fieldRadius as half its side, since x and y are tested
    // separately. With a field of 1000 and a snake radius of 20, a head at x = 985 is past the
    // limit of 980 and the snake dies.
    const float limit = fieldRadius - snake->Radius();
    if (std::fabs(head.x) > limit || std::fabs(head.y) > limit) {
        if (IGameWorld* world = GameWorld()) world->KillSnake(snake, nullptr, true, renderMode, true);
    }
}

// --- snakes and brains ---

Engine::SceneObject* TestGameMode::SnakeTemplate() {
    if (_snakeTemplate != nullptr) return _snakeTemplate;
    // A stand-in template: the snake and a view that keeps its drawn length.
    Engine::SceneObject* own = Engine::SceneObject::Create("SnakeFast", nullptr, false);
    own->AddComponent<Framework::ObjectPooling::PoolObject>();
    own->AddComponent<SnakeLengthView>();
    own->AddComponent<SnakeFast>();
    // _ownTemplate marks the object as this mode's to destroy, while _snakeTemplate is the pointer
    // used for spawning, whoever made the object.
    _ownTemplate = Engine::Ref<Engine::SceneObject>(own);
    _snakeTemplate = own;
    return _snakeTemplate;
}

ISnake* TestGameMode::CreateSnake(Engine::Transform* parent) {
    Engine::SceneObject* object = Framework::ObjectPooling::PoolManager::Instantiate(SnakeTemplate(), parent);
    if (object == nullptr) return nullptr;
    object->SetActive(true);
    SnakeFast* snake = object->GetComponent<SnakeFast>();
    if (snake == nullptr) return nullptr;
    // A pooled object may have been used before, so its old state is cleared before the configs go
    // in.
    snake->ResetSnake();
    snake->SetSnakeConfig(_snakeConfig);
    snake->SetSnakeViewConfig(_snakeViewConfig);
    if (auto* view = object->GetComponent<SnakeLengthView>()) {
        view->SetSnake(snake);
        snake->SetView(view);
    }
    snake->EarlyInitialize();
    // Lost particles reach the food controller through this subscription. It is bound to this
    // mode, which has to stay alive while the snake can raise it.
    snake->AddOnLoseParticle(Engine::Delegate::Of<&TestGameMode::OnSnakeLoseParticle>(this));
    return snake;
}

std::shared_ptr<SnakeAI::SnakeBotBase> TestGameMode::CreateSnakeAIController(ISnake* snake, BotInfo* botInfo) {
    std::shared_ptr<SnakeAI::SnakeBotBase> bot;
    if (auto* factory = ::ServiceLocator::ResolveForBase<SnakeAI::ISnakeBotFactory>()) bot = factory->CreateBot();
    // Covers both a missing factory and a factory that returned nothing.
    if (!bot) bot = std::make_shared<SnakeAI::WandererBot>(fieldRadius);
    SnakeAI::AIProfileData* profile = nullptr;
    if (botInfo == nullptr) {
        profile = playerAiProfile ? playerAiProfile.Get() : GetRandomAIProfile(_aiProfiles);
    } else if (botInfo->aiProfile) {
        profile = botInfo->aiProfile.Get();
    } else {
        profile = GetRandomAIProfile(_aiProfiles);
        // Stored so that a bot brought back from _deadSnakesToSpawn plays with the same profile.
        botInfo->aiProfile = profile;
    }
    bot->SetDifficultyProfile(profile);
    bot->SetSnake(snake);
    return bot;
}

void TestGameMode::OnSnakeLoseParticle(ISnake* /*snake*/, SnakePoint* part) {
    if (Gameplay::IEatTargetsController* foods = FoodController()) foods->AddTrace(part, false);
}

void TestGameMode::OnSnakeLoseWeight(ISnake* snake, SnakePoint* part, float /*loseWeight*/) {
    OnSnakeLoseParticle(snake, part);
}

// --- food ---

void TestGameMode::UpdateFood(Gameplay::EatTargetBase* food, bool /*playerAlive*/, Engine::Vector2 /*playerHeadPoint*/,
                              float /*dt*/) {
    if (foodDistributionMode != FoodDistributionMode::Domains) return;
    // A dead food is replaced inside its own domain, at a new random point and after a random
    // delay, which keeps the domain stocked. Foods without a domain get no replacement here.
    if (food->alive || food->eatTargetsDomain == nullptr) return;
    Gameplay::EatTargetsDomain* domain = food->eatTargetsDomain;
    GenerateFoodTarget(domain->GetRandomPoint(), domain, _foodDistributionDimainsSettings.foodRespawnDelay.GetRandom(),
                       true);
}

float TestGameMode::GetTotalMass() {
    float total = 0.0f;
    if (Gameplay::IEatTargetsController* foods = FoodController()) total = foods->GetAllFoodsValue();
    if (IGameWorld* world = GameWorld()) {
        for (ISnake* s : world->Snakes()) total += s->WeightScore();
    }
    return total;
}

// --- camera ---

void TestGameMode::ProcessCamera(Framework::View::CameraEx* camera, float dt) {
    // Runs before the null checks, so the base class does its camera work even when there is no
    // player.
    GameModeBase::ProcessCamera(camera, dt);
    ISnake* player = GameWorld() != nullptr ? GameWorld()->PlayerSnake() : nullptr;
    if (camera == nullptr || player == nullptr) return;
    float target = zoom.Evaluate(player->BodySizeFactor());
    if (const BoosterState* booster = player->GetBoosterState(BoosterType::Zoom); booster != nullptr && booster->active) {
        // An active zoom booster ends the slow start zoom early, so its own target is followed at
        // the later, per-call pace.
        _startZoomFinished = true;
        target *= 0.75f;
    }
    float z = camera->Zoom();
    if (_startZoomFinished) {
        z += (target - z) * ZoomShareAfterStart;
        z = std::max(z, zoom.Evaluate(1.0f) * 0.5f);
    } else {
        // Eases by the engine's frame time, not by the dt argument. Once the gap is under 0.0001
        // the flag is set, and later calls close a fixed share of the gap instead.
        z = SmoothDamp(z, target, _startupCameraZoomVelocity, StartZoomSmoothTime, Engine::Time::DeltaTime());
        if (std::fabs(z - target) < 0.0001f) _startZoomFinished = true;
    }
    camera->SetZoom(z);
    const Engine::Vector2 head = player->HeadPoint().Position();
    camera->SetPosition(head.x, head.y);
}

// --- end of a game ---

void TestGameMode::CleanUp() {
    GameModeBase::CleanUp();
    HideBounds();
    if (auto* profile = ::ServiceLocator::ResolveAny<IPlayerProfile>()) profile->AddPlay();
    if (IGameWorld* world = GameWorld()) {
        for (ISnake* s : world->Snakes()) {
            if (BotInfo* info = s->GetBotInfo()) {
                info->numPlays += 1;
                info->weight = s->WeightScore();
                info->length = s->NumBodyPoints();
            }
        }
    }
    // The snapshot reads the world's snakes and foods, so it is taken while they are still there.
    // The waiting dead bots are not part of it and are dropped afterwards, so none carries over
    // into the next game.
    SaveState();
    _deadSnakesToSpawn.clear();
}

}  // namespace Arena
