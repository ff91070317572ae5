/*
 * Fills and reads the older world's food tables, and picks bot counts, bot lengths and bot AI
 * factors. The table getters go through one index helper that fills the tables if needed and
 * clamps the index. The spawner matches the player's length to a segment, samples that segment's
 * curve on first use and draws a bot length weighted by the samples. Samples stay cached in the
 * segment until OnEnable marks them stale.
 */
#include "arena/data/GameplayConstants.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "framework/utils/RandomHelper.h"

namespace Game::Scripts::Data {

void Consts::init() {
    MAX_SNAKES = 7;
    constexpr int n = MAX_SNAKE_LEN + 1;
    FOOD_VALUE_PER_SNAKE_PART.assign(n, 0.0f);
    SNAKE_POINTS_TO_FOOD_VALUE.assign(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        const float left = 1.0f - static_cast<float>(i) / static_cast<float>(MAX_SNAKE_LEN);
        // The cubic falls quickly: at i = 137, left is 2/3, its cube is 8/27, and the entry is
        // about 0.297. The 0.001 floor keeps the last entry above zero.
        FOOD_VALUE_PER_SNAKE_PART[static_cast<std::size_t>(i)] = left * left * left * 0.999f + 0.001f;
        SNAKE_POINTS_TO_FOOD_VALUE[static_cast<std::size_t>(i)] = 2.0f * static_cast<float>(i);
    }
}

namespace {

// Checks both table sizes before clamping, so a getter called before init() still finds filled
// tables. Refilling goes through init(), which also sets MAX_SNAKES back to 7.
std::size_t TableIndex(int n) {
    if (Consts::FOOD_VALUE_PER_SNAKE_PART.size() != static_cast<std::size_t>(Consts::MAX_SNAKE_LEN + 1) ||
        Consts::SNAKE_POINTS_TO_FOOD_VALUE.size() != static_cast<std::size_t>(Consts::MAX_SNAKE_LEN + 1)) {
        Consts::init();
    }
    return static_cast<std::size_t>(Engine::Mathf::Clamp(n, 0, Consts::MAX_SNAKE_LEN));
}

}  // namespace

float Consts::FoodValuePerSnakePart(int n) { return FOOD_VALUE_PER_SNAKE_PART[TableIndex(n)]; }

float Consts::SnakePointsToFoodValue(int n) { return SNAKE_POINTS_TO_FOOD_VALUE[TableIndex(n)]; }

int BotsSpawner::CompareSamples(const Sample& a, const Sample& b) {
    return Engine::Mathf::TruncToInt((a.value - b.value) * 10000.0f);
}

void BotsSpawner::SortSamples(std::vector<Sample>& samples) {
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const Sample moving = samples[i];
        std::size_t j = i;
        // The strict > 0 stops at the first neighbour that compares equal, which keeps the sort
        // stable. Each sample carries its old running sum along; sums are not rebuilt for the new
        // order.
        while (j > 0 && CompareSamples(samples[j - 1], moving) > 0) {
            samples[j] = samples[j - 1];
            --j;
        }
        samples[j] = moving;
    }
}

// The flag is set before sampling and only Reset() clears it, so a later change to the curve or
// step has no effect until then. Old samples and the total are dropped here because Reset() leaves
// them in place.
void BotsSpawner::Segment::DiscretizeCurve(int step) {
    if (sampled) return;
    sampled = true;
    samples.clear();
    totalSum = 0.0f;
    if (step < 1) {
        // A step of 0 would never reach the end.
        Engine::Log::Warning(Engine::Format("[BotsSpawner] curve discretization step {0} is below 1; 1 is used", step));
        step = 1;
    }
    // An upper bound on the points visited: step 10 gives 411 / 10 + 1 = 42, exactly 0, 10 ...
    // 410.
    samples.reserve(static_cast<std::size_t>((LastSampleAt + 1) / step + 1));
    for (int at = 0; at <= LastSampleAt; at += step) {
        const float v = curve.Evaluate(static_cast<float>(at));
        // Written as a negated comparison so that a NaN from the curve is skipped too and cannot
        // spoil the running sum.
        if (!(v >= MinSampleValue)) continue;
        totalSum += v;
        samples.push_back({v, at, totalSum});
    }
}

// Higher samples cover more of the total and are drawn more often. With values 0.1, 0.2 and 0.3 at
// 10, 20 and 30 the sums are 0.1, 0.3 and 0.6; random01 = 0.4 gives a target of 0.24 and returns
// 20.
int BotsSpawner::Segment::GetRandomIndex(float random01) const {
    const float target = random01 * totalSum;
    for (const Sample& s : samples) {
        if (s.sum >= target) return s.position;
    }
    return 0;
}

void BotsSpawner::OnEnable() {
    for (Segment& s : _segments) s.Reset();
}

// Searches from the front, whereas GetBotLength searches from the back. With ranges 10 then 30, a
// player length of 50 takes maxSnakes from the first and the curve from the second. A length equal
// to a range does not match it.
int BotsSpawner::GetMaximumBots(float playerLength) {
    for (Segment& s : _segments) {
        if (s.range < playerLength) {
            s.DiscretizeCurve(curveDiscretizationStep);
            return s.maxSnakes;
        }
    }
    return DefaultMaximumBots;
}

int BotsSpawner::GetBotLength(float playerLength) {
    for (auto it = _segments.rbegin(); it != _segments.rend(); ++it) {
        if (it->range < playerLength) {
            it->DiscretizeCurve(curveDiscretizationStep);
            return it->GetRandomIndex(Framework::Utils::RandomHelper::Float(1.0f));
        }
    }
    return DefaultBotLength;
}

// The bot length plays no part; only the flag selects the low or the high ranges.
BotsSpawner::AiControllerFactors BotsSpawner::GetAiController(int /*botLength*/, bool stupidBots) {
    using Framework::Utils::RandomHelper;
    AiControllerFactors f;
    if (stupidBots) {
        f.aggression = RandomHelper::RangeFull(0.1f, 0.2f);
        f.defence = RandomHelper::RangeFull(0.1f, 0.3f);
        f.third = RandomHelper::RangeFull(0.1f, 0.2f);
    } else {
        f.aggression = RandomHelper::RangeFull(0.4f, 1.0f);
        f.defence = RandomHelper::RangeFull(0.4f, 1.0f);
        f.third = RandomHelper::RangeFull(0.4f, 1.0f);
    }
    return f;
}

}  // namespace Game::Scripts::Data
