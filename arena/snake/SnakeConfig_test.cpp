/*
 * Checks the tuning tables that the snake simulation indexes on each tick, and the repair that
 * keeps them usable. OnInit bakes the curves into one table entry per length,
 * GetSnakeLengthFromWeight searches the weight table, and CheckSnakeTuning compares the snake
 * settings with the view settings. A test that edits a field must call OnInit again before it
 * reads the tables, and CheckSnakeTuning comes after both OnInit calls. The cases run on a
 * synthetic tuning with round numbers, except one that loads the shipped settings.
 */
#include "arena/snake/SnakeConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arena/snake/SnakeTestSupport.h"
#include "arena/snake/SnakeViewConfig.h"
#include "engine/testing/EngineTest.h"

namespace Arena {
namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

class SnakeConfigTest : public Engine::Testing::EngineTest {};

TEST_F(SnakeConfigTest, TablesHoldOneEntryPerLengthFromTheCurvesAtWholeNumbers) {
    Testing::TestTuning t;
    // Lengths 0 to 350 both count, so a maximum of 350 needs 351 entries; code that indexes with
    // the maximum itself relies on that extra one.
    ASSERT_EQ(t.config.snakeLengthToWeight.size(), 351u);
    ASSERT_EQ(t.config.snakeReduceSizeSpeed.size(), 351u);
    EXPECT_FLOAT_EQ(t.config.snakeLengthToWeight[0], 0.0f);
    EXPECT_FLOAT_EQ(t.config.snakeLengthToWeight[37], 370.0f);
    EXPECT_FLOAT_EQ(t.config.snakeLengthToWeight[350], 3500.0f);
    EXPECT_FLOAT_EQ(t.config.snakeReduceSizeSpeed[200], 10.0f);

    // A new maximum length rebuilds both tables at the new size.
    t.config.maxSnakeLength = 100;
    t.config.OnInit();
    EXPECT_EQ(t.config.snakeLengthToWeight.size(), 101u);
    EXPECT_EQ(t.config.snakeReduceSizeSpeed.size(), 101u);
}

TEST_F(SnakeConfigTest, LengthFromWeightIsThePositionOfTheLastEntryNotAboveItClamped) {
    Testing::TestTuning t;  // entry i = 10 i, min 5, max 350
    struct Case {
        float weight;
        int length;
    };
    // The search result is clamped to the minimum and maximum length. Weight 65 lies between entry
    // 6 (60) and entry 7 (70) and gives 6, while weight 25 finds position 2 and is raised to 5.
    // NAN compares false with every entry, yet it must still end at a usable length.
    const Case cases[] = {
        {25.0f, 5},      // position 2, clamped up
        {10.0f, 5},      // exact hit at 1, clamped
        {-3.0f, 5},      // below the first entry: -1, clamped
        {60.0f, 6},      // exact hit
        {65.0f, 6},      // between 6 and 7
        {3499.0f, 349},
        {3500.0f, 350},  // the last entry
        {1.0e9f, 350},   // beyond every entry
        {NAN, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.config.GetSnakeLengthFromWeight(c.weight), c.length) << "weight " << c.weight;
    }
}

TEST_F(SnakeConfigTest, ShippedSettingsLoadCleanAndSizeTheStartingSnakes) {
    SnakeConfig config;
    SnakeViewConfig viewConfig;
    ASSERT_TRUE(Testing::LoadTuning("content/settings/SnakeConfig.json", config));
    ASSERT_TRUE(Testing::LoadTuning("content/settings/SnakeViewConfig.json", viewConfig));
    EXPECT_TRUE(CheckSnakeTuning(config, viewConfig));
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0u);

    EXPECT_GT(config.snakeLengthToWeight[0], 0.0f);
    EXPECT_EQ(config.GetSnakeLengthFromWeight(500.0f), 44);
    EXPECT_EQ(config.GetSnakeLengthFromWeight(2500.0f), 180);
    // Bots made at these lengths weigh entry N - min - 1 of N = length + 1 points.
    EXPECT_FLOAT_EQ(config.snakeLengthToWeight[45 - 5 - 1], 439.0f);
    EXPECT_FLOAT_EQ(config.snakeLengthToWeight[181 - 5 - 1], 2410.0f);
    // Every length burns at least its weight step per second of boost.
    for (std::size_t i = 1; i + 1 < config.snakeLengthToWeight.size(); ++i) {
        EXPECT_GE(config.snakeReduceSizeSpeed[i],
                  config.snakeLengthToWeight[i] - config.snakeLengthToWeight[i - 1] - 1e-3f)
            << "length index " << i;
    }
    EXPECT_FLOAT_EQ(config.arrowKeysRotationSpeed, 3.5f);
    EXPECT_FLOAT_EQ(config.GetSnakePartsDistanceApprox(0.5f), 10.0f);
    EXPECT_FLOAT_EQ(viewConfig.SizeAtStart(), 40.0f);
    EXPECT_FLOAT_EQ(viewConfig.SizeAtEnd(), 150.0f);
}

// Each broken tuning gives exactly one error line naming its asset and field,
// and a config whose tables and curves stay finite and positive where the
// body loop needs them.
TEST_F(SnakeConfigTest, DegenerateTuningIsRepairedWithOneErrorNamingTheField) {
    struct Case {
        const char* name;
        const char* expectedPrefix;
        // The lambdas capture nothing, so they convert to this plain function pointer.
        void (*breakIt)(SnakeConfig&, SnakeViewConfig&);
    };
    const Case cases[] = {
        {"zero spacing", "[SnakeConfig] travelIntervalForSwap:",
         [](SnakeConfig& c, SnakeViewConfig&) { c.travelIntervalForSwap = AnimationCurve{Keyframe(0.0f, 0.0f)}; }},
        {"spacing dips below 0 inside [0, 1]", "[SnakeConfig] travelIntervalForSwap:",
         [](SnakeConfig& c, SnakeViewConfig&) {
             // Both ends are a healthy 10, so a check of the end keys alone would miss the dip in
             // the middle.
             c.travelIntervalForSwap =
                 AnimationCurve{Keyframe(0.0f, 10.0f), Keyframe(0.5f, -1.0f), Keyframe(1.0f, 10.0f)};
         }},
        {"zero burn", "[SnakeConfig] snakeReduceSizeSpeedCurve:",
         [](SnakeConfig& c, SnakeViewConfig&) { c.snakeReduceSizeSpeedCurve = AnimationCurve{Keyframe(0.0f, 0.0f)}; }},
        {"falling weights", "[SnakeConfig] snakeLengthToWeightCurve:",
         [](SnakeConfig& c, SnakeViewConfig&) {
             c.snakeLengthToWeightCurve = AnimationCurve{Keyframe(0.0f, 100.0f), Keyframe(350.0f, 0.0f)};
         }},
        {"flat size curve", "[SnakeViewConfig] renderParticlesSize:",
         [](SnakeConfig&, SnakeViewConfig& v) { v.renderParticlesSize = AnimationCurve{Keyframe(0.0f, 40.0f)}; }},
        {"max render weight below the table", "[SnakeViewConfig] maxWeightForMaxRenderSize:",
         [](SnakeConfig&, SnakeViewConfig& v) { v.maxWeightForMaxRenderSize = 3500.0f; }},
        {"min length 2", "[SnakeConfig] minSnakeLength:",
         [](SnakeConfig& c, SnakeViewConfig&) { c.minSnakeLength = 2; }},
        {"max length at min + 1", "[SnakeConfig] maxSnakeLength:",
         [](SnakeConfig& c, SnakeViewConfig&) { c.maxSnakeLength = 6; }},
        {"absurd max length", "[SnakeConfig] maxSnakeLength:",
         [](SnakeConfig& c, SnakeViewConfig&) { c.maxSnakeLength = 2000000000; }},
        {"negative speed", "[SnakeConfig] defaultSpeed:",
         [](SnakeConfig& c, SnakeViewConfig&) { c.defaultSpeed = -5.0f; }},
    };
    for (const Case& c : cases) {
        Testing::TestTuning t;
        // Cleared after the healthy tuning is built, so the count below covers just the broken
        // field.
        log.Clear();
        c.breakIt(t.config, t.viewConfig);
        t.config.OnInit();
        t.viewConfig.OnInit();
        CheckSnakeTuning(t.config, t.viewConfig);

        const auto entries = log.Entries();
        ASSERT_EQ(log.CountLevel(Engine::LogLevel::Error), 1u) << c.name;
        bool named = false;
        for (const auto& e : entries) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // starts-with test.
            if (e.level == Engine::LogLevel::Error) named = e.text.rfind(c.expectedPrefix, 0) == 0;
        }
        EXPECT_TRUE(named) << c.name;

        EXPECT_GE(t.config.minSnakeLength, 3) << c.name;
        // A maximum of 6 with a minimum of 5 is refused because 6 is not above 5 + 1.
        EXPECT_GT(t.config.maxSnakeLength, t.config.minSnakeLength + 1) << c.name;
        // Steps of 0.01 over [0, 1] include 0.5, where the dipping curve has its negative key.
        for (int i = 0; i <= 100; ++i) {
            const float spacing = t.config.GetSnakePartsDistanceApprox(static_cast<float>(i) / 100.0f);
            ASSERT_TRUE(std::isfinite(spacing) && spacing > 0.0f) << c.name << " at " << i;
        }
        for (std::size_t i = 0; i < t.config.snakeLengthToWeight.size(); ++i) {
            // The burn rate is a divisor in ReduceSizeFactor, so zero is as bad as a negative
            // value.
            ASSERT_GT(t.config.snakeReduceSizeSpeed[i], 0.0f) << c.name << " at " << i;
            if (i > 0) {
                ASSERT_GE(t.config.snakeLengthToWeight[i], t.config.snakeLengthToWeight[i - 1]) << c.name;
            }
        }
        // The size factor divides by the difference of these two sizes.
        EXPECT_GT(t.viewConfig.SizeAtEnd(), t.viewConfig.SizeAtStart()) << c.name;
        // Equality is not enough: the size beyond the last table entry divides by this gap.
        EXPECT_GT(t.viewConfig.maxWeightForMaxRenderSize, t.config.snakeLengthToWeight.back()) << c.name;
    }
    // Drops the error lines this test provoked on purpose, so none are left in the log when it
    // ends.
    log.Clear();
}

}  // namespace
}  // namespace Arena
