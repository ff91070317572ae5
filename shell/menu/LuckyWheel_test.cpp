// The lucky wheel on its own: the spin's turns and stop angle, the weighted
// draw at its edges, the sector table's checks (the shipped table passes),
// and real spins from any start that stop on the drawn sector.
#include "shell/menu/LuckyWheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Mathf.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "framework/utils/RandomHelper.h"

namespace Shell {
namespace {

using Sector = LuckyWheelItemsData::SectorData;

// Resolves a path against SA_SOURCE_DIR, or against the working directory when the variable is not
// set.
std::string Source(const std::string& path) {
    const char* root = std::getenv("SA_SOURCE_DIR");
    return std::string(root != nullptr ? root : ".") + "/" + path;
}

// Builds a table from weights alone. The reward of 10 is the same everywhere and positive, so the
// table's checks and the draw depend on nothing but the weights.
LuckyWheelItemsData Table(const std::vector<float>& weights) {
    LuckyWheelItemsData data;
    for (float w : weights) {
        Sector s;
        s.weight = w;
        s.hornsReward = 10;
        data.sectors.push_back(s);
    }
    return data;
}

// Degrees from a to b the short way, in (-180, 180].
float AngleBetween(float a, float b) { return Engine::Mathf::Repeat(b - a + 180.0f, 360.0f) - 180.0f; }

TEST(LuckyWheelMath, TurnsRoundHalvesToEvenAndEachTurnIsTwoFullCircles) {
    struct Row {
        float duration;
        int turns;
    } rows[] = {{6.5f, 6}, {7.4f, 7}, {7.5f, 8}, {6.0f, 6}, {6.49f, 6}, {6.51f, 7}, {8.0f, 8}, {0.5f, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(LuckyWheel::SpinTurns(r.duration), r.turns) << "duration " << r.duration;
        EXPECT_FLOAT_EQ(LuckyWheel::SpinTarget(45.0f, 3, 2.5f, LuckyWheel::SpinTurns(r.duration)),
                        45.0f * 2.0f + 2.5f + 720.0f * static_cast<float>(r.turns))
            << "duration " << r.duration;
    }
}

// The orientation is (1 - sector) * a - offset, folded into 0 to 360. For sector 7 of 8 with
// offset -10 that is -6 * 45 + 10 = -260, hence 100.
TEST(LuckyWheelMath, TheStopOrientationIsTheSectorsAngleBackFromOne) {
    struct Row {
        int sectors, sector;
        float offset, orientation;
    } rows[] = {
        {8, 1, 0.0f, 0.0f},     {8, 0, 0.0f, 45.0f},   {8, 2, 0.0f, 315.0f}, {8, 7, -10.0f, 100.0f},
        {8, 3, 12.5f, 257.5f},  {4, 0, 5.0f, 85.0f},   {1, 0, -20.0f, 20.0f},
    };
    for (const Row& r : rows) {
        const float a = 360.0f / static_cast<float>(r.sectors);
        EXPECT_NEAR(LuckyWheel::FinalOrientation(a, r.sector, r.offset), r.orientation, 1e-3f)
            << r.sectors << " sectors, sector " << r.sector << ", offset " << r.offset;
        // Whatever the turns, the stop is the same orientation.
        for (int turns : {0, 6, 7, 8}) {
            // The disc turns clockwise, so its z angle is the negated target. Each turn adds 720
            // degrees, two whole circles, which vanish when the angles are compared the short way
            // round.
            const float z = -LuckyWheel::SpinTarget(a, r.sector, r.offset, turns);
            EXPECT_NEAR(AngleBetween(z, r.orientation), 0.0f, 2e-3f) << "turns " << turns;
        }
    }
}

// For weights 1, 1, 2 the running sums are 1, 2, 4: r = 1.01 passes the first and is reached by
// the second, so index 1 wins. For 2, 0, 1 they are 2, 2, 3, so r = 2.5 falls to index 2.
TEST(LuckyWheelMath, TheWeightedDrawTakesTheFirstRunningSumThatReachesR) {
    using Framework::Utils::Detail::PickWeighted;
    struct Row {
        std::vector<float> weights;
        float r;
        int index;
    } rows[] = {
        {{1.0f, 1.0f, 2.0f}, 0.0f, 0},   // r at the low end
        {{1.0f, 1.0f, 2.0f}, 4.0f, 2},   // r at the high end (the sum itself)
        {{1.0f, 1.0f, 2.0f}, 1.0f, 0},   // a running sum equal to r wins
        {{1.0f, 1.0f, 2.0f}, 1.01f, 1},
        {{0.0f, 3.0f, 1.0f}, 0.0f, 1},   // a zero weight never wins, not even at r = 0
        {{2.0f, 0.0f, 1.0f}, 2.0f, 0},
        {{2.0f, 0.0f, 1.0f}, 2.5f, 2},
        {{0.0f, 0.0f, 5.0f}, 5.0f, 2},
        {{0.0f, 0.0f, 0.0f}, 0.0f, -1},  // nothing to draw
        {{}, 0.0f, -1},
    };
    for (const Row& row : rows) {
        const LuckyWheelItemsData data = Table(row.weights);
        // Spells out the weights for the failure message, as the rows have no names.
        std::string shown;
        for (float w : row.weights) shown += std::to_string(w) + " ";
        EXPECT_EQ(PickWeighted(data.sectors, row.r), row.index) << "weights " << shown << "r " << row.r;
    }
    // A disabled sector weighs nothing, whatever its weight.
    LuckyWheelItemsData data = Table({5.0f, 1.0f});
    // With the weight of 5 disabled the sum drops from 6 to 1, and even r = 0 goes past that
    // sector to index 1.
    data.sectors[0].SetEnabled(false);
    EXPECT_EQ(PickWeighted(data.sectors, 0.0f), 1);
    EXPECT_FLOAT_EQ(Framework::Utils::RandomHelper::GetWeightedListSum(data.sectors), 1.0f);
}

// The fixed seed makes the draws repeatable. The shares expected are 2/4 and 1/4; the tolerance of
// 0.02 is 400 of 20000 draws, more than five standard deviations, so ordinary scatter would not
// fail it.
TEST(LuckyWheelMath, WeightsOneOneTwoGiveTheThirdSectorAboutHalfTheDraws) {
    Framework::Utils::RandomHelper::SetSeed(11);
    const LuckyWheelItemsData data = Table({1.0f, 1.0f, 2.0f});
    int counts[3] = {0, 0, 0};
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) ++counts[Framework::Utils::RandomHelper::GetWeightedRandomElementIndex(data.sectors)];
    EXPECT_NEAR(counts[2] / static_cast<double>(kDraws), 0.5, 0.02);
    EXPECT_NEAR(counts[0] / static_cast<double>(kDraws), 0.25, 0.02);
}

// Pins the table that ships, so a change to the JSON must be made here too. The weights add up to
// 100 and read as percentages: the 100 horns come up in 2 % of spins, and 10 horns, present twice,
// in 25 + 5 = 30 %.
TEST(LuckyWheelItems, TheShippedTableHasTheEightSectorsAndPasses) {
    const std::string file = Source("content/settings/LuckyWheelItems.json");
    LuckyWheelItemsData data;
    const auto read = Engine::Json::ReadOver(Engine::ReadText(file).text, data);
    ASSERT_FALSE(read.Failed()) << file;
    EXPECT_TRUE(data.Problems("LuckyWheelItems").empty());
    std::vector<int> rewards;
    std::vector<float> weights;
    for (const Sector& s : data.sectors) {
        rewards.push_back(s.hornsReward);
        weights.push_back(s.weight);
    }
    EXPECT_EQ(rewards, (std::vector<int>{5, 10, 15, 20, 30, 50, 100, 10}));
    EXPECT_EQ(weights, (std::vector<float>{30, 25, 15, 10, 8, 5, 2, 5}));
}

// Every row is valid JSON that reads without failure; it is Problems that must object. The
// comparison looks at the first problem alone, so the order in which problems are reported matters
// here.
TEST(LuckyWheelItems, FaultyTablesAreRefusedNamingTheAssetAndField) {
    struct Row {
        const char* name;
        const char* json;
        const char* fault;  // in the first problem
    } rows[] = {
        {"no sectors", R"({"sectors": []})", "LuckyWheelItems: sectors is empty"},
        {"negative weight", R"({"sectors": [{"weight": 1, "hornsReward": 5}, {"weight": -1, "hornsReward": 5}]})",
         "LuckyWheelItems: sectors[1].weight is -1"},
        {"no reward", R"({"sectors": [{"weight": 1, "hornsReward": 0}]})", "LuckyWheelItems: sectors[0].hornsReward is 0"},
        {"nothing to draw", R"({"sectors": [{"weight": 0, "hornsReward": 5}, {"weight": 0, "hornsReward": 5}]})",
         "LuckyWheelItems: sectors[].weight: no sector has a positive weight"},
        {"weights past a float", R"({"sectors": [{"weight": 3e38, "hornsReward": 5}, {"weight": 3e38, "hornsReward": 5}]})",
         "LuckyWheelItems: sectors[].weight: the weights add up beyond a float"},
    };
    for (const Row& r : rows) {
        LuckyWheelItemsData data;
        ASSERT_FALSE(Engine::Json::ReadOver(r.json, data).Failed()) << r.name;
        const std::vector<std::string> problems = data.Problems("LuckyWheelItems");
        ASSERT_FALSE(problems.empty()) << r.name;
        EXPECT_NE(problems.front().find(r.fault), std::string::npos) << r.name << ": " << problems.front();
    }
    // One sector over the limit is refused, and the 37 in the message fixes MaxSectors at 36; the
    // table with exactly MaxSectors passes.
    LuckyWheelItemsData many = Table(std::vector<float>(LuckyWheelItemsData::MaxSectors + 1, 1.0f));
    ASSERT_FALSE(many.Problems("LuckyWheelItems").empty());
    EXPECT_NE(many.Problems("LuckyWheelItems").front().find("sectors holds 37 sectors"), std::string::npos);
    EXPECT_TRUE(Table(std::vector<float>(LuckyWheelItemsData::MaxSectors, 1.0f)).Problems("x").empty());
}

// Runs a real wheel component on a disc and an arrow in a scene, stepped frame by frame, with its
// stops recorded in ended.
class LuckyWheelSpinTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override { Framework::RegisterStartupHooks(rt); }
    // A new wheel whose disc starts at the given angle.
    void MakeWheel(float start) {
        // The rows of a test each build a wheel, so the former one is destroyed first and cannot
        // go on turning beside the new one.
        if (root != nullptr) Engine::Destroy(root);
        root = Engine::SceneObject::Create("Wheel", nullptr, false, true);
        Engine::SceneObject* disc = Engine::SceneObject::Create("Disc", root->GetTransform(), true, true);
        Engine::SceneObject* arrow = Engine::SceneObject::Create("Arrow", root->GetTransform(), true, true);
        disc->GetRectTransform()->SetLocalRotation(Engine::Quaternion::Euler({0.0f, 0.0f, start}));
        wheel = root->AddComponent<LuckyWheel>();
        wheel->sectorsRotatable = Engine::Ref<Engine::RectTransform>(disc->GetRectTransform());
        wheel->arrowRect = Engine::Ref<Engine::RectTransform>(arrow->GetRectTransform());
        // Constant curves take the shaping out of the arrow's movement, and the deviation of -30
        // makes its kicks negative, which the spin test looks for.
        wheel->arrowRotationChargeFallSpeed = Engine::AnimationCurve::Constant(0.0f, 1.0f, 2.0f);
        wheel->arrowRotationDeviationValue = Engine::AnimationCurve::Constant(0.0f, 1.0f, -30.0f);
        wheel->onSpinEndEvent.Add(Engine::Delegate::Of(this, [this](int sector) { ended.push_back(sector); }));
        // Activated last, once the disc, arrow, curves and listener are in place, so the wheel
        // does not start up half wired.
        root->SetActive(true);
        ended.clear();
    }
    // A spin to the one sector with weight, after a moment of idle turning.
    int SpinTo(int sector, float duration) {
        // Six steps are 0.1 s, in which an idle wheel at 10 degrees a second turns by 1 degree;
        // clockwise lowers the angle.
        Step();
        const float before = wheel->DiscAngle();
        Step(6);
        EXPECT_NEAR(wheel->DiscAngle(), before - 1.0f, 1e-3f) << "idle: clockwise at 10 degrees a second";
        std::vector<float> weights(8, 0.0f);
        // A single sector with weight makes the draw certain, whatever the random state. The table
        // stays in a member so that the test can pass it to a second Rotate.
        weights[static_cast<std::size_t>(sector)] = 1.0f;
        items.sectors = Table(weights).sectors;
        return wheel->Rotate(duration, items);
    }
    Engine::SceneObject* root = nullptr;
    LuckyWheel* wheel = nullptr;
    LuckyWheelItemsData items;
    std::vector<int> ended;
};

// The starts include 725 and -400 degrees, beyond a full circle either way, since the stop must
// not depend on where the disc was.
TEST_F(LuckyWheelSpinTest, SpinsFromAnyStartStopOnTheDrawnSectorAwayFromItsBorders) {
    struct Row {
        float start;
        int sector;
        float duration;
    } rows[] = {{0.0f, 1, 6.5f}, {90.0f, 0, 7.4f}, {359.0f, 7, 6.0f}, {725.0f, 4, 8.0f}, {-400.0f, 2, 6.2f}};
    Framework::Utils::RandomHelper::SetSeed(5);
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "start " << r.start << " sector " << r.sector);
        MakeWheel(r.start);
        EXPECT_EQ(SpinTo(r.sector, r.duration), r.sector);
        EXPECT_TRUE(wheel->IsSpinning());
        // A second spin while this one runs is refused.
        EXPECT_EQ(wheel->Rotate(r.duration, items), -1);
        float minArrow = 0.0f;
        int frames = 0;
        // Capped at 600 frames, or 10 s, so a wheel that never stops fails the assertion below
        // instead of looping for ever.
        while (wheel->IsSpinning() && frames < 60 * 10) {
            Step();
            ++frames;
            // Folds the Euler angle into a signed one: an arrow pushed to 350 degrees counts as
            // -10.
            minArrow = std::min(minArrow, AngleBetween(0.0f, wheel->arrowRect.Get()->LocalEulerAngles().z));
        }
        ASSERT_FALSE(wheel->IsSpinning());
        // The spin lasts its duration plus the wheel's lead-in before the turn, and the duration
        // alone would come out too short.
        EXPECT_NEAR(frames / 60.0f, r.duration + wheel->rotateBeforeTurnDuration, 0.1f);
        EXPECT_EQ(ended, (std::vector<int>{r.sector}));
        // Half a sector is 45 / 2 = 22.5 degrees; the stop keeps at least 4 degrees from either
        // border, so the arrow clearly points at one sector.
        EXPECT_LE(std::fabs(wheel->SpinOffset()), 22.5f - 4.0f);
        const float expected = LuckyWheel::FinalOrientation(45.0f, r.sector, wheel->SpinOffset());
        EXPECT_NEAR(AngleBetween(wheel->DiscAngle(), expected), 0.0f, 0.01f);
        // The same stop read back from the transform, with a wider tolerance for the way through a
        // quaternion to Euler angles.
        EXPECT_NEAR(AngleBetween(wheel->sectorsRotatable.Get()->LocalEulerAngles().z, expected), 0.0f, 0.05f);
        // The angle must match the target itself, full turns included, so steps of uneven length
        // leave no remainder.
        EXPECT_FLOAT_EQ(wheel->DiscAngle(), -wheel->SpinTargetAngle());
        EXPECT_LT(minArrow, -1.0f) << "the ticks kick the arrow aside";
    }
}

// With no weight to draw from, or no sectors at all, Rotate answers -1 and starts nothing; the
// half second of steps afterwards shows that no end event follows either.
TEST_F(LuckyWheelSpinTest, AWheelWithoutWeightNeverSpins) {
    MakeWheel(0.0f);
    Step();
    const LuckyWheelItemsData none = Table({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(wheel->Rotate(6.5f, none), -1);
    EXPECT_FALSE(wheel->IsSpinning());
    LuckyWheelItemsData empty;
    EXPECT_EQ(wheel->Rotate(6.5f, empty), -1);
    Step(30);
    EXPECT_TRUE(ended.empty());
}

}  // namespace
}  // namespace Shell
