/*
 * Checks the food snapshot in two ways: live food is saved, written as JSON text and restored, and
 * hand-built records with awkward quotas are restored directly. Both tests call CleanUp and then
 * Initialize on the controller before restoring, so the foods counted afterwards come from the
 * records alone. The fixture's small config supplies the variants that the records refer to.
 */
#include "gameplay/food/FoodStateData.h"

#include <gtest/gtest.h>

#include "engine/io/Json.h"
#include "engine/testing/EngineTest.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/food/FoodTestSupport.h"

namespace Gameplay {
namespace {

// Holds both parts of the food snapshot, so that foods with and without a domain pass through one
// JSON text.
struct File {
    std::vector<FoodCellStateData> cells;
    std::vector<FoodStateData> foods;
    SA_JSON_FIELDS(File, cells, foods)
};

class FoodStateDataTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        Framework::Utils::RandomHelper::SetSeed(5);
        Testing::FillSmallConfig(config);
        foods.Initialize(&foodConfig, &config);
    }
    void TearDown() override {
        foods.CleanUp();
        EngineTest::TearDown();
    }

    // The controller is given the addresses of both configs. Declared after them, it is destroyed
    // before them.
    EatablesConfig config;
    FoodConfig foodConfig;
    EatTargetsController foods;
};

TEST_F(FoodStateDataTest, TakeAndRestoreRoundTripKeepsCellsDomainsAndFoods) {
    // An idle spin, so a food is caught mid-way through its rotation.
    auto spin = std::make_shared<Animators::LinearAnimator>();
    spin->changeSpeed = Framework::RangedFloat(40.0f);
    spin->direction = 1.0f;
    config.foodConfig.rotationAnimParams = spin;

    EatTargetsCells cells;
    cells.push_back(std::make_unique<EatTargetsCell>());
    EatTargetsCell& cell = *cells.back();
    cell.rect = Engine::Rect(0, 0, 500, 500);
    // A negative row shows that the sign survives the text.
    cell.row = -2;
    cell.col = 3;
    cell.domains.push_back(std::make_unique<EatTargetsDomain>(Engine::Rect(10, 20, 130, 60), 2));
    // This domain gets no food, so it has no entry in byDomain and tests the path where only
    // rectangle and quota are saved.
    cell.domains.push_back(std::make_unique<EatTargetsDomain>(Engine::Rect(200, 300, 130, 60), 5));
    EatTargetsDomain* d0 = cell.domains[0].get();
    foods.AddCustomFood(22.0f, 2.0f, {15.0f, 25.0f}, 10.0f, 1, FoodType::Food, d0, false);
    foods.AddCustomFood(31.0f, 7.0f, {16.0f, 26.0f}, 0.0f, 0, FoodType::Remains, d0, false);
    // The null domain sends this food to the loose list, and so through RestoreFoods instead of
    // RestoreFoodCells.
    foods.AddCustomFood(20.0f, 1.0f, {-50.0f, -60.0f}, 5.0f, 2, FoodType::Food, nullptr, false);
    Testing::FixedArea area;  // the idle animation runs while the item is in view
    foods.SetVisibleArea(&area);
    foods.UpdateFoods(0.5f, true, nullptr);
    const float spunRotation = foods.Foods()[0]->Rotation();
    // If the spin had not moved the food, the rotation check at the end would also pass for a
    // snapshot that saved only the base rotation.
    ASSERT_NE(spunRotation, 10.0f);

    FoodsByDomain byDomain;
    std::vector<EatTargetBase*> loose;
    // Afterwards byDomain holds one entry, d0 with two foods, and loose holds the third.
    GatherFoodsByDomain(foods.Foods(), byDomain, loose);
    std::vector<FoodCellStateData> saved(1);
    saved[0].FillFrom(cell, byDomain);
    std::vector<FoodStateData> savedLoose(loose.size());
    for (std::size_t i = 0; i < loose.size(); ++i) savedLoose[i].FillFrom(*dynamic_cast<FoodModel*>(loose[i]));

    // Through the file's text and back.
    File out{saved, savedLoose};
    File in;
    ASSERT_TRUE(Engine::Json::ReadOver(Engine::Json::ToText(out).text, in).Ok());

    // The records are copies, so they outlast the foods they were taken from. Emptying the
    // controller makes the later count of 3 prove that all three were made again.
    foods.CleanUp();
    foods.Initialize(&foodConfig, &config);
    // The cap of 8 lies above both quotas, 2 and 5, so no clamping takes part in this test.
    std::unique_ptr<EatTargetsCells> restored = RestoreFoodCells(in.cells, foods, 8, false);
    EXPECT_EQ(RestoreFoods(in.foods, foods, false), 1);

    ASSERT_EQ(restored->size(), 1u);
    const EatTargetsCell& rc = *(*restored)[0];
    EXPECT_EQ(rc.row, -2);
    EXPECT_EQ(rc.col, 3);
    EXPECT_FLOAT_EQ(rc.rect.width, 500.0f);
    ASSERT_EQ(rc.domains.size(), 2u);
    // The empty domain keeps its rectangle and quota.
    EXPECT_FLOAT_EQ(rc.domains[1]->rect.x, 200.0f);
    EXPECT_EQ(rc.domains[1]->numFoods, 5);
    EXPECT_TRUE(in.cells[0].domains[1].foods.empty());

    ASSERT_EQ(foods.FoodsCount(), 3);
    // The indices follow the order of restoring: the two foods of the first domain, then the loose
    // one.
    const EatTargetBase* food = foods.Foods()[0];
    // Compares with the rebuilt domain, not with d0, which still exists in the old cells.
    EXPECT_EQ(food->eatTargetsDomain, rc.domains[0].get());
    EXPECT_FLOAT_EQ(food->posX, 15.0f);
    EXPECT_FLOAT_EQ(food->Size(), 22.0f);
    EXPECT_FLOAT_EQ(food->value, 2.0f);
    EXPECT_EQ(dynamic_cast<const FoodModel*>(food)->TextureIndex, 1);
    // The rotation of the moment comes back as the base, without the idle part.
    EXPECT_FLOAT_EQ(food->DefaultRotation(), spunRotation);
    EXPECT_FLOAT_EQ(food->AdditionRotation(), 0.0f);
    EXPECT_EQ(foods.Foods()[1]->FoodType(), FoodType::Remains);
    EXPECT_EQ(foods.Foods()[2]->eatTargetsDomain, nullptr);
}

TEST_F(FoodStateDataTest, AQuotaIsClampedToTheModesFoodsPerCellAndCapsTheFoodsRestored) {
    struct Case {
        const char* name;
        int numFoods;
        int records;
        int invalidFirst;  // records at the start that cannot be made
        int expectedQuota;
        int expectedMade;
    };
    // In the last case the two refused records leave the count at 0, and the remaining three then
    // fill the quota of 3. If refused records counted, only one food would be made.
    const Case cases[] = {
        {"within the cap", 3, 3, 0, 3, 3},
        {"more records than the quota", 2, 6, 0, 2, 2},
        {"quota above the cap", 1000000, 20, 0, 8, 8},
        {"negative quota", -5, 4, 0, 0, 0},
        {"skipped records do not count", 3, 5, 2, 3, 3},
    };
    for (const Case& c : cases) {
        foods.CleanUp();
        foods.Initialize(&foodConfig, &config);
        FoodCellStateData cell;
        cell.domains.emplace_back();
        FoodDomainStateData& d = cell.domains.back();
        d.numFoods = c.numFoods;
        for (int i = 0; i < c.records; ++i) {
            FoodStateData f;
            // The small config sets up food, remains and trace only, so an Evader record serves as
            // one that can't be made.
            f.foodType = i < c.invalidFirst ? FoodType::Evader : FoodType::Food;
            // The size has to be set because a record's default of 0 is refused; value and
            // rotation may stay 0.
            f.size = 20.0f;
            f.pos = {static_cast<float>(i), 0.0f};
            d.foods.push_back(f);
        }
        auto restored = RestoreFoodCells({cell}, foods, 8, false);
        // Checks the quota stored in the domain as well as the foods made, since the clamped
        // number is what the rebuilt domain carries on with.
        EXPECT_EQ((*restored)[0]->domains[0]->numFoods, c.expectedQuota) << c.name;
        EXPECT_EQ(foods.FoodsCount(), c.expectedMade) << c.name;
    }
}

}  // namespace
}  // namespace Gameplay
