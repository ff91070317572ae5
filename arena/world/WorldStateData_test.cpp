/*
 * Checks how a world snapshot survives the trip to JSON text and back, and what the reader does
 * with damaged input. The tests work on text in memory through ToJson and FromJson, without a
 * world or a file. A shared sample supplies one food and one snake, while hand-written texts cover
 * the shapes that the writer would not produce.
 */
#include "arena/world/WorldStateData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/testing/EngineTest.h"

namespace Arena {
namespace {

class WorldStateDataTest : public Engine::Testing::EngineTest {
protected:
    static WorldStateData Sample() {
        WorldStateData s;
        s.fieldRadius = 3500.0f;
        Gameplay::FoodStateData f;
        f.pos = {1.0f, 2.0f};
        f.foodType = Gameplay::FoodType::Remains;
        f.size = 20.0f;
        s.foods.push_back(f);
        SnakeStateData snake;
        // The count deliberately differs from the two parts added below: it is a stored value of
        // its own, not the length of the list.
        snake.numBodyParts = 3;
        snake.weight = 12.0f;
        // Filled in so that the test can show the bot info being left out: the JSON has no key for
        // it and the snapshot read back holds none.
        snake.botInfo.emplace();
        for (int i = 0; i < 2; ++i) {
            SnakeBodyPartStateData p;
            p.position = {10.0f * static_cast<float>(i), 0.0f};
            snake.bodyParts.push_back(p);
        }
        s.snakes.push_back(snake);
        return s;
    }
};

TEST_F(WorldStateDataTest, JsonMembersInOrderWithNullCellsAndNoBotInfo) {
    const WorldStateData s = Sample();
    // The ordered variant keeps members as they stand in the text; the plain json type sorts its
    // keys, which would make the order checks below meaningless.
    const auto j = nlohmann::ordered_json::parse(s.ToJson());
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"fieldRadius", "foods", "foodCellsData", "snakes"}));
    EXPECT_TRUE(j["foodCellsData"].is_null());
    // The food type is written as its number, so renumbering the enum would change the meaning of
    // stored snapshots.
    EXPECT_EQ(j["foods"][0]["foodType"], 4);
    EXPECT_EQ(j["foods"][0]["pos"]["x"], 1.0);
    std::vector<std::string> snakeKeys;
    for (auto it = j["snakes"][0].begin(); it != j["snakes"][0].end(); ++it) snakeKeys.push_back(it.key());
    EXPECT_EQ(snakeKeys, (std::vector<std::string>{"headTraveledDistanceAfterLastSwap", "numBodyParts", "bodyParts",
                                                   "weight", "isPlayer"}));

    WorldStateData back;
    std::string error;
    ASSERT_TRUE(back.FromJson(s.ToJson(), error, 350, 5000.0f)) << error;
    EXPECT_FALSE(back.IsEmpty());
    EXPECT_FALSE(back.foodCellsData.has_value());
    ASSERT_EQ(back.snakes.size(), 1u);
    EXPECT_EQ(back.snakes[0].bodyParts.size(), 2u);
    EXPECT_FALSE(back.snakes[0].botInfo.has_value());
}

TEST_F(WorldStateDataTest, EmptyCellListIsKeptAsAnEmptyList) {
    WorldStateData s;
    std::string error;
    ASSERT_TRUE(s.FromJson(R"({"fieldRadius":1,"foods":[],"foodCellsData":[],"snakes":[]})", error, 350, 5000.0f));
    ASSERT_TRUE(s.foodCellsData.has_value());
    EXPECT_TRUE(s.foodCellsData->empty());
    // Reads into the same object, which still holds the empty list from before: a missing member
    // has to reset the cells to no value, not leave the old list in place.
    ASSERT_TRUE(s.FromJson(R"({"fieldRadius":1})", error, 350, 5000.0f));
    EXPECT_FALSE(s.foodCellsData.has_value());
}

TEST_F(WorldStateDataTest, BrokenSnakesAreSkippedAndBrokenTextLeavesItUntouched) {
    const std::string part = R"({"position":{"x":0,"y":0},"prevPosition":{"x":0,"y":0},"rotation":0})";
    const std::string far = R"({"position":{"x":90000,"y":0},"prevPosition":{"x":0,"y":0},"rotation":0})";
    // Each record claims 9 parts whatever it really holds, which is above the 3 + 1 allowed by the
    // length passed below.
    auto snake = [](const std::string& parts) {
        return R"({"headTraveledDistanceAfterLastSwap":0,"numBodyParts":9,"bodyParts":[)" + parts +
               R"(],"weight":1,"isPlayer":false})";
    };
    std::string many;
    for (int i = 0; i < 5; ++i) many += (i ? "," : "") + part;
    // Four records, of which only the last can stay: no parts, a part at x = 90000 against a limit
    // of 5000, five parts where four are allowed, and one good part.
    const std::string text = R"({"snakes":[)" + snake("") + "," + snake(far) + "," + snake(many) + "," + snake(part) +
                             "]}";
    WorldStateData s;
    std::string error;
    AllowErrors();
    ASSERT_TRUE(s.FromJson(text, error, 3, 5000.0f)) << error;
    ASSERT_EQ(s.snakes.size(), 1u);  // no parts, outside, over 3 + 1 parts: skipped
    EXPECT_EQ(s.snakes[0].numBodyParts, 1);  // a count beyond the cap is the parts' count

    WorldStateData kept = Sample();
    // Covers text that is cut off, a root that is not an object, and members of the wrong type at
    // different depths. The same object is used for each, so a partial write by one text would
    // show up in its snake count.
    for (const char* bad : {"{", "[]", R"({"snakes":{}})", R"({"foods":[{"pos":1}]})", R"({"fieldRadius":"x"})"}) {
        EXPECT_FALSE(kept.FromJson(bad, error, 350, 5000.0f)) << bad;
        EXPECT_EQ(kept.snakes.size(), 1u) << bad;
    }
}

}  // namespace
}  // namespace Arena
