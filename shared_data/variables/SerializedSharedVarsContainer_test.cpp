// The profile's container of shared variables: its JSON both ways.
#include "shared_data/variables/SerializedSharedVarsContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared_data/variables/SharedVarsTestSupport.h"

namespace SharedDataSystem::Testing {
namespace {

// The items below find their variables by these numbers, which have to equal the ids of the
// declared shared variables.
constexpr std::uint32_t PlayerLevelId = 636716016u;
constexpr std::uint32_t PlayedConsecutiveDaysId = 777536029u;
constexpr std::uint32_t GamesPlayedId = 3223723814u;

class SharedVarsContainerTest : public SharedVarsTest {
protected:
    void SetUp() override {
        SharedVarsTest::SetUp();
        SharedVars::_InitVars();
        container.variables.emplace_back("PlayerLevel", PlayerLevelId);
        container.variables.emplace_back("PlayedConsecutiveDays", PlayedConsecutiveDaysId);
    }

    SerializedSharedVarsContainer container;
    // Starts with a text of its own, so a successful read that wrote to it would be noticed.
    std::string error = "untouched";
};

TEST_F(SharedVarsContainerTest, TheJsonRoundTripIsByteForByte) {
    SharedVars::Persistent::PlayerLevel.SetValue(3);
    // The records follow the order of the items, and a variable nobody has set is written too,
    // with its default 0.
    EXPECT_EQ(container.ToJson(), R"({"items":[{"id":"PlayerLevel","value":"3"},{"id":"PlayedConsecutiveDays","value":"0"}]})");

    SerializedSharedVarsContainer single;
    single.variables.emplace_back("PlayerLevel", PlayerLevelId);
    const std::string text = R"({"items":[{"id":"PlayerLevel","value":"3"}]})";
    // Moved away from 3, so that the 3 checked after the read can only come from the text.
    SharedVars::Persistent::PlayerLevel.SetValue(1);
    ASSERT_TRUE(single.FromJson(text, error));
    EXPECT_EQ(error, "untouched") << "success leaves the message alone";
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 3);
    EXPECT_EQ(single.ToJson(), text);

    // A negative value is written with its sign in front, inside the quotes like any other.
    SharedVars::Persistent::PlayerLevel.SetValue(-12);
    EXPECT_EQ(single.ToJson(), R"({"items":[{"id":"PlayerLevel","value":"-12"}]})");
}

TEST_F(SharedVarsContainerTest, ReadingNotifiesNobodyAndKeepsVariablesWithoutARecord) {
    SharedVars::Persistent::PlayerLevel.SetValue(3);
    SharedVars::Persistent::PlayedConsecutiveDays.SetValue(4);
    Heard<int> heard;
    // Bound after both values are set, so that anything heard would have to come from the read.
    SharedVars::Persistent::PlayerLevel.AddListener(heard.Listener(), false);

    // The "x" would not parse as an int, but no item has the id "Unknown", so the record is
    // dropped before its value is looked at.
    ASSERT_TRUE(container.FromJson(R"({"items":[{"id":"PlayerLevel","value":"7"},{"id":"Unknown","value":"x"}]})",
                                   error));
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 7);
    EXPECT_EQ(SharedVars::Persistent::PlayedConsecutiveDays.Value(), 4);
    EXPECT_TRUE(heard.values.empty());

    // An empty list is a valid read. A variable without a record keeps its value, here 7, and does
    // not return to its default.
    ASSERT_TRUE(container.FromJson(R"({"items":[]})", error));
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 7);
}

TEST_F(SharedVarsContainerTest, TheFirstItemOfAnIdWinsOnReadAndBothAreWritten) {
    SerializedSharedVarsContainer twice;
    // Two items with one id but different variables, which shows where a record goes.
    twice.variables.emplace_back("Games", GamesPlayedId);
    twice.variables.emplace_back("Games", PlayerLevelId);
    SharedVars::Persistent::GamesPlayed.SetValue(2);
    SharedVars::Persistent::PlayerLevel.SetValue(5);
    EXPECT_EQ(twice.ToJson(), R"({"items":[{"id":"Games","value":"2"},{"id":"Games","value":"5"}]})");

    // The one record goes to the first item, so GamesPlayed becomes 9 and PlayerLevel keeps its 5.
    ASSERT_TRUE(twice.FromJson(R"({"items":[{"id":"Games","value":"9"}]})", error));
    EXPECT_EQ(SharedVars::Persistent::GamesPlayed.Value(), 9);
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 5);

    std::string wrongId;
    // The check returns false and hands back the id that occurs twice.
    EXPECT_FALSE(twice.IsAllIdsUnique(wrongId));
    EXPECT_EQ(wrongId, "Games");
    EXPECT_TRUE(container.IsAllIdsUnique(wrongId));
}

TEST_F(SharedVarsContainerTest, AnItemThatDoesNotResolveIsSkippedEverywhere) {
    // No shared variable has the id 5, so this reference does not resolve.
    container.variables.emplace_back("Gone", 5u);
    container.variables.emplace_back("PlayerLevel", PlayerLevelId);  // a later duplicate of a resolving item
    // Here the item that does not resolve comes before the good one with the same id.
    SerializedSharedVarsContainer unresolvedFirst;
    unresolvedFirst.variables.emplace_back("Level", 5u);
    unresolvedFirst.variables.emplace_back("Level", PlayerLevelId);

    // The "Gone" item leaves no record, while the later duplicate of "PlayerLevel" is written as a
    // second one.
    EXPECT_EQ(container.ToJson(),
              R"({"items":[{"id":"PlayerLevel","value":"1"},{"id":"PlayedConsecutiveDays","value":"0"},)"
              R"({"id":"PlayerLevel","value":"1"}]})");
    // A record for an item that does not resolve is passed over, and the read still succeeds.
    ASSERT_TRUE(container.FromJson(R"({"items":[{"id":"Gone","value":"4"}]})", error));
    ASSERT_TRUE(unresolvedFirst.FromJson(R"({"items":[{"id":"Level","value":"6"}]})", error));
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 6) << "an unresolved item does not take the id";
    // The 6 was set through the other container. Both refer to the same shared variable, so
    // resetting this one brings it back to 1.
    container.AllToDefault();
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 1);
}

TEST_F(SharedVarsContainerTest, BrokenTextFailsWithADescriptionAndChangesNothing) {
    SharedVars::Persistent::PlayerLevel.SetValue(3);
    // The first text is not JSON at all. The others are valid JSON of the wrong shape: an array at
    // the top, no items, items as an object, a number as value, a number as id, and a plain string
    // as record.
    const char* broken[] = {
        "not json",
        "[]",
        "{}",
        R"({"items":{}})",
        R"({"items":[{"id":"PlayerLevel","value":4}]})",
        R"({"items":[{"id":7,"value":"4"}]})",
        R"({"items":["PlayerLevel"]})",
    };
    for (const char* text : broken) {
        std::string message;
        EXPECT_FALSE(container.FromJson(text, message)) << text;
        EXPECT_FALSE(message.empty()) << text;
        // The variable holds 3 and the broken records carry 4, so a value applied in spite of the
        // failure would show.
        EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 3) << text;
    }
}

// An int past int32 in a saved profile must not wrap or become anything
// undefined: the variable keeps its value and the read reports why.
TEST_F(SharedVarsContainerTest, AValueThatDoesNotFitItsVariableIsReportedAndSkipped) {
    SharedVars::Persistent::PlayerLevel.SetValue(3);
    SharedVars::Persistent::PlayedConsecutiveDays.SetValue(8);
    // The middle record is one more than the largest int, 2147483647. The 5 before it is applied,
    // the read stops there, and the 6 after it is never reached.
    const std::string text =
        R"({"items":[{"id":"PlayedConsecutiveDays","value":"5"},{"id":"PlayerLevel","value":"2147483648"},)"
        R"({"id":"PlayedConsecutiveDays","value":"6"}]})";
    EXPECT_FALSE(container.FromJson(text, error));
    // The message names the variable by its group and name, not by the item id.
    EXPECT_EQ(error,
              "FormatError: Shared variable 'Persistent/PlayerLevel': '2147483648' is out of the range of a int value");
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 3);
    EXPECT_EQ(SharedVars::Persistent::PlayedConsecutiveDays.Value(), 5) << "applied before the failure";

    // Text that is no number fails with another message than a number out of range, and the 3
    // stays in both cases.
    EXPECT_FALSE(container.FromJson(R"({"items":[{"id":"PlayerLevel","value":"seven"}]})", error));
    EXPECT_EQ(error, "FormatError: Shared variable 'Persistent/PlayerLevel': 'seven' is not a whole number");
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 3);
}

TEST_F(SharedVarsContainerTest, TheBinaryFormIsNotReadOrWritten) {
    EXPECT_FALSE(container.FromByteArray({}, error));
    EXPECT_EQ(error, "Bytes array is empty");
    // Bytes that are not empty are refused as well, with a different message from that for empty
    // input.
    const std::uint8_t bytes[] = {0, 1, 0, 0, 0, 255, 255, 255, 255};
    EXPECT_FALSE(container.FromByteArray(bytes, error));
    EXPECT_NE(error, "Bytes array is empty");
    // Writing the binary form throws, whereas reading it returns false with a message.
    EXPECT_THROW((void)container.ToByteArray(), Engine::NotSupportedError);
}

TEST_F(SharedVarsContainerTest, GetVariableComparesItemIdsExactly) {
    // The addresses are compared: the caller gets the container's own reference and not a copy.
    EXPECT_EQ(container.GetVariable("PlayerLevel"), &container.variables[0].variableRef);
    EXPECT_EQ(container.GetVariable("playerlevel"), nullptr);
    EXPECT_EQ(container.GetVariable("Nothing"), nullptr);
    // The item's id becomes its variable id in decimal, the same number as PlayedConsecutiveDaysId
    // above.
    container.variables[1].SetIdFromVariableId();
    EXPECT_EQ(container.variables[1].id, "777536029");
}

}  // namespace
}  // namespace SharedDataSystem::Testing
