// Game-variable assets, their references and the settings-asset container.
#include "shared_data/variables/GameVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "engine/testing/EngineFixture.h"
#include "engine/runtime/Application.h"
#include "shared_data/variables/SerializedVariablesContainer.h"
#include "shared_data/variables/SharedVarsTestSupport.h"

namespace SharedDataSystem::Testing {
namespace {

class GameVariableTest : public SharedVarsTest {};

// A loaded asset: its default set as the settings file would, then enabled.
std::unique_ptr<IntVariable> Loaded(int defaultValue, const char* name = "Level") {
    auto v = std::make_unique<IntVariable>(defaultValue);
    v->SetName(name);
    // Moves the run-time value off the default, to 105 for a default of 5, so that a test which
    // then sees 5 knows OnEnable put it back.
    v->SetValue(defaultValue + 100);
    v->OnEnable();
    return v;
}

TEST_F(GameVariableTest, EnablingStartsFromTheDefaultWithNoListeners) {
    auto v = Loaded(5);
    EXPECT_EQ(v->Value(), 5);
    Heard<int> heard;
    v->AddListener(heard.Listener(), false);
    // The run-time value is 5 already, so SetValue returns before it stores or dispatches
    // anything.
    v->SetValue(5);
    EXPECT_TRUE(heard.values.empty());
    v->SetValue(6);
    // SetDefault puts the 6 back to 5 and, asked to dispatch, sends the 5 as the second heard
    // value.
    v->SetDefault(true);
    EXPECT_EQ(heard.values, (std::vector<int>{6, 5}));
    v->SetDefault(true);
    EXPECT_EQ(heard.values.size(), 3u) << "told even when nothing changed";

    // Enabling clears the relay, so the 9 stored next reaches nobody and the count stays at three.
    v->OnEnable();
    v->SetValue(9);
    EXPECT_EQ(heard.values.size(), 3u) << "a new run has no listeners";
    EXPECT_EQ(v->Description(), "Integer Variable");
}

TEST_F(GameVariableTest, TextReadsAndWritesNeverNotify) {
    auto v = Loaded(3);
    Heard<int> heard;
    // With callNow the listener hears the current 3 at once, before any change.
    EXPECT_TRUE(v->AddListener(heard.Listener(), true).IsBound());
    // An equal listener is already bound, so the binding comes back unbound; callNow is false, so
    // nothing is heard here either.
    EXPECT_FALSE(v->AddListener(heard.Listener(), false).IsBound());
    v->ValueFromString("12");
    EXPECT_EQ(v->Value(), 12);
    EXPECT_EQ(v->ValueToString(), "12");
    // Only the 3 from callNow is there: ValueFromString stored the 12 without going through the
    // relay.
    EXPECT_EQ(heard.values, std::vector<int>{3});
    // This is 2 to the power 32, which a wrapping 32-bit parse would turn into 0. ValueFromString
    // parses into a local and throws before it stores, so the 12 survives.
    EXPECT_THROW(v->ValueFromString("4294967296"), Engine::FormatError);
    EXPECT_EQ(v->Value(), 12);
}

TEST_F(GameVariableTest, AConstantReferenceRefusesWritesAndListeners) {
    IntVarReference constant(7);
    EXPECT_EQ(static_cast<int>(constant), 7);
    Heard<int> heard;
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // Each call has to throw on the constant check, before the reference looks for its asset;
    // without an asset that lookup would throw the same exception type with another text, which is
    // why the message is compared.
    const Case cases[] = {
        {[&] { constant.SetValue(1); }, "Can't change variable value because it is constant"},
        {[&] { (void)constant.AddListener(heard.Listener(), false); }, "Can't add listener because variable is constant"},
        {[&] { (void)constant.RemoveListener(heard.Listener()); }, "Can't add listener because variable is constant"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only when the call did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.message;
        } catch (const Engine::InvalidOperationError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_EQ(constant.Value(), 7);
}

TEST_F(GameVariableTest, AVariableReferenceGoesThroughItsAsset) {
    auto v = Loaded(2);
    IntVarReference ref(v.get());
    Heard<int> heard;
    // The listener is bound on the asset's own relay, so it hears changes made through the
    // reference and on the asset alike.
    ref.AddListener(heard.Listener(), false);
    ref.SetValue(4);
    EXPECT_EQ(v->Value(), 4);
    EXPECT_EQ(static_cast<int>(ref), 4);
    // The listener passed here is made anew; removal works because it compares equal to the bound
    // one.
    EXPECT_TRUE(ref.RemoveListener(heard.Listener()));
    EXPECT_EQ(heard.values, std::vector<int>{4});

    // A default reference is in variable mode with no asset, so reading it throws instead of
    // giving 0.
    IntVarReference empty;
    EXPECT_THROW((void)empty.Value(), Engine::InvalidOperationError);
}

class GameVariableAssetTest : public Engine::Testing::EngineFixture {
protected:
    // Puts a settings file where the resource loader looks for it. The folders are created first,
    // since a file stream does not create them, and binary mode keeps the text free of newline
    // conversion.
    void Write(const std::string& rel, const std::string& text) {
        const std::filesystem::path file = Engine::Application::StreamingAssetsPath() + "/settings/" + rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(GameVariableAssetTest, ALoadedAssetStartsAtItsFileDefault) {
    Write("Variables/PlayerLevel.json", R"({"_desc":"The old level","_value":5})");
    auto* level = Engine::Resources::Load<IntVariable>("Variables/PlayerLevel");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Value(), 5);
    EXPECT_EQ(level->DefaultValue(), 5);
    EXPECT_EQ(level->Desc(), "The old level");

    Heard<int> heard;
    level->AddListener(heard.Listener(), false);
    // Silent because the loaded asset already holds 5 as its run-time value, not only as its
    // default.
    level->SetValue(5);
    EXPECT_TRUE(heard.values.empty());
    level->SetValue(2);
    level->SetDefault(true);
    EXPECT_EQ(heard.values, (std::vector<int>{2, 5}));

    // The copy constructor of the variable leaves the relay out, so the 9 set on the copy does not
    // reach the listener of the source asset.
    auto* copy = Engine::Instantiate(level);
    ASSERT_NE(copy, nullptr);
    copy->SetValue(9);
    EXPECT_EQ(heard.values.size(), 2u) << "a copy has listeners of its own";
    EXPECT_EQ(copy->Value(), 9);
}

TEST_F(GameVariableAssetTest, ABrokenFileKeepsTheConstructorDefault) {
    Write("Variables/Broken.json", "{not json");
    // Called before the load, because the failed read logs an error.
    AllowErrors();
    auto* broken = Engine::Resources::Load<IntVariable>("Variables/Broken");
    ASSERT_NE(broken, nullptr);
    // The 0 is the value a default-constructed variable starts with; a failed read is logged and
    // the asset is still handed out.
    EXPECT_EQ(broken->Value(), 0);
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Error, "[IntVariable] "));
}

class SettingsContainerTest : public SharedVarsTest {
protected:
    void SetUp() override {
        SharedVarsTest::SetUp();
        // The two assets have different defaults, 1 and 0, so that a test can tell which of the
        // two items with the same id was used.
        level = Loaded(1);
        other = Loaded(0);
        container.variables.emplace_back("PlayerLevel", level.get());
        container.variables.emplace_back("Missing", nullptr);
        container.variables.emplace_back("PlayerLevel", other.get());
        container.OnAfterDeserialize();
    }
    // The container holds plain pointers to these two assets. They are declared before it and so
    // are destroyed after it.
    std::unique_ptr<IntVariable> level;
    std::unique_ptr<IntVariable> other;
    SerializedVariablesContainer container;
    std::string error;
};

TEST_F(SettingsContainerTest, RoundTripFirstItemWinsAndItemsWithoutVariableAreSkipped) {
    level->SetValue(3);
    // The item with a null variable is left out, while both items with the repeated id are
    // written, each with its own value.
    EXPECT_EQ(container.ToJson(), R"({"items":[{"id":"PlayerLevel","value":"3"},{"id":"PlayerLevel","value":"0"}]})");
    Heard<int> heard;
    level->AddListener(heard.Listener(), false);
    // The 8 goes to the first "PlayerLevel" item only, so the other asset keeps 0. The record for
    // the item without a variable is passed over and does not fail the read.
    ASSERT_TRUE(container.FromJson(R"({"items":[{"id":"PlayerLevel","value":"8"},{"id":"Missing","value":"1"}]})",
                                   error));
    EXPECT_EQ(level->Value(), 8);
    EXPECT_EQ(other->Value(), 0);
    EXPECT_TRUE(heard.values.empty());
    EXPECT_EQ(container.variables[1].owner, &container);

    EXPECT_EQ(container.GetVariable<IntVariable>("PlayerLevel"), level.get());
    EXPECT_EQ(container.GetVariable<IntVariable>("Missing"), nullptr);
    EXPECT_EQ(container.GetVariable<IntVariable>("playerlevel"), nullptr);

    // Level goes from 8 to its default 1. The listener is told because dispatch is true, and that
    // 1 is the only value it has heard, the earlier read having been silent.
    container.AllToDefault(true);
    EXPECT_EQ(level->Value(), 1);
    EXPECT_EQ(heard.values, std::vector<int>{1});
}

TEST_F(SettingsContainerTest, AValuePastTheIntRangeIsReportedAndLeavesTheAssetAlone) {
    level->SetValue(3);
    EXPECT_FALSE(container.FromJson(R"({"items":[{"id":"PlayerLevel","value":"99999999999"}]})", error));
    // The message names the asset, 'Level', and not the item id "PlayerLevel", because
    // ValueFromString builds it from the asset's own name.
    EXPECT_EQ(error, "FormatError: Game variable 'Level': '99999999999' is out of the range of a int value");
    EXPECT_EQ(level->Value(), 3);
    // Empty input has a message of its own, which replaces the one left by the failed read above.
    EXPECT_FALSE(container.FromByteArray({}, error));
    EXPECT_EQ(error, "Bytes array is empty");
}

}  // namespace
}  // namespace SharedDataSystem::Testing
