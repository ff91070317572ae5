/*
 * Checks how the eatables' settings are resolved, first on small configs built in memory and then
 * on the settings files themselves. The in-memory cases cover random values and angles, the choice
 * between a variant's animators and the kind's, and lookup by food type. The last case reads both
 * files over default objects and fails on a read mismatch.
 */
#include "gameplay/food/EatablesConfig.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/io/Files.h"
#include "engine/testing/EngineTest.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/food/EatTargets.h"
#include "gameplay/food/FoodTestSupport.h"

namespace Gameplay {
namespace {

using Framework::RangedFloat;
using SpriteConfig = EatablesConfig::SpriteConfig;

class EatablesConfigTest : public Engine::Testing::EngineTest {};

TEST_F(EatablesConfigTest, ValuesTruncateToWholeNumbersAndOverridesWin) {
    // A fixed seed makes the draws below the same on every run.
    Framework::Utils::RandomHelper::SetSeed(5);
    EatablesConfig::EntityConfig e;
    e.value = RangedFloat(1.0f, 3.99f);
    SpriteConfig plain;
    SpriteConfig own;
    own.overrideValue = true;
    own.value = RangedFloat(6.0f, 9.99f);
    std::set<float> seen;
    std::set<float> seenOwn;
    for (int i = 0; i < 400; ++i) {
        seen.insert(e.GetValue(plain));
        seenOwn.insert(e.GetValue(own));
    }
    // Comparing whole sets checks both ends: each whole number must turn up, and none outside may.
    // For 1 to 3.99 a rounded draw would show up as a 4.
    EXPECT_EQ(seen, (std::set<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(seenOwn, (std::set<float>{6.0f, 7.0f, 8.0f, 9.0f}));
}

TEST_F(EatablesConfigTest, AFullTurnOfRotationGivesZeroTheShortWay) {
    EatablesConfig::EntityConfig e;
    // The ends 0 and 360 are the same direction, so the shorter way between them has no length and
    // each draw must land on 0.
    e.rotation = RangedFloat(0.0f, 360.0f);
    SpriteConfig v;
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(e.GetRotation(v), 0.0f, 1e-3f);
}

TEST_F(EatablesConfigTest, AnOverriddenListWithNoneEnabledFallsBackToTheKindsAnimator) {
    auto kinds = std::make_shared<Animators::LinearAnimator>();
    auto off = std::make_shared<Animators::SinAnimator>();  // off by default
    auto on = std::make_shared<Animators::SinAnimator>();
    on->enabled = true;
    EatablesConfig::EntityConfig e;
    e.offsetAnimParams = kinds;

    struct Case {
        const char* name;
        bool overrides;
        std::vector<AnimatorRef> list;
        const Animators::IXYAnimator* expected;
    };
    const Case cases[] = {
        {"no override", false, {on}, kinds.get()},
        {"override, none enabled", true, {off, off}, kinds.get()},
        {"override, empty list", true, {}, kinds.get()},
        {"override, one enabled", true, {off, on, off}, on.get()},
    };
    for (const Case& c : cases) {
        SpriteConfig v;
        v.overrideOffsetAnimParams = c.overrides;
        v.offsetAnimParams = c.list;
        EXPECT_EQ(e.GetOffsetAnimParams(v), c.expected) << c.name;
    }
}

TEST_F(EatablesConfigTest, TheTypeMapIsBuiltOnceAndSpriteSizesAreCachedOnEveryCall) {
    EatablesConfig c;
    Testing::FillSmallConfig(c);
    // Lookup already works here, before this test's own Initialize call, so FillSmallConfig must
    // have initialized the config.
    EatablesConfig::EntityConfig* food = c.GetConfig(FoodType::Food);
    ASSERT_EQ(food, &c.foodConfig);
    EXPECT_EQ(c.GetConfig(FoodType::Remains), &c.remainsConfig);
    EXPECT_EQ(c.GetConfig(FoodType::Trace), &c.traceConfig);
    // The casts give 17 and -3; the enum's fixed int base makes such values legal to pass, and
    // they must miss the map like the named types.
    for (FoodType none : {FoodType::None, FoodType::Evader, FoodType::Booster, FoodType::All,
                          static_cast<FoodType>(16 + 1), static_cast<FoodType>(-3)}) {
        EXPECT_EQ(c.GetConfig(none), nullptr) << static_cast<int>(none);
    }
    // The map is already filled, so this call only runs the size caching again, and the earlier
    // pointer must still match.
    c.Initialize();
    EXPECT_EQ(c.GetConfig(FoodType::Food), food);
    // Without a bound sprite the size from the file stays.
    EXPECT_FLOAT_EQ(c.foodConfig.sprites[0].spriteSize.x, 100.0f);
}

TEST_F(EatablesConfigTest, TheShippedSettingsReadWithoutMismatches) {
    for (const char* file : {"content/settings/EatablesConfig.json", "content/settings/FoodConfig.json"}) {
        const auto text = Engine::ReadText(Testing::SourcePath(file));
        // A failed assertion leaves the whole test, so the second file is not tried when the first
        // cannot be read.
        ASSERT_TRUE(text.Ok()) << file;
        Engine::Json::ReadResult r;
        if (std::string(file).find("Eatables") != std::string::npos) {
            EatablesConfig c;
            r = Engine::Json::ReadOver(text.text, c);
            EXPECT_EQ(c.foodConfig.sprites.size(), 6u);
            EXPECT_TRUE(c.foodConfig.hasLights);
            EXPECT_FALSE(c.traceConfig.hasLights);
            EXPECT_LT(c.foodConfig.value.Max(), c.remainsConfig.value.Min());  // bots count remains as the best food
            // Asserted rather than expected, because the next line dereferences the pointer.
            ASSERT_NE(c.foodConfig.offsetAnimParams, nullptr);
            EXPECT_TRUE(c.foodConfig.offsetAnimParams->Enabled());
            EXPECT_TRUE(c.foodConfig.lightAlphaAnimParams->Enabled());
        } else {
            FoodConfig f;
            r = Engine::Json::ReadOver(text.text, f);
            EXPECT_FLOAT_EQ(f.eatPointSnakeOffset, 0.9f);
        }
        EXPECT_TRUE(r.Ok()) << file << ": " << r.Describe();
    }
}

}  // namespace
}  // namespace Gameplay
