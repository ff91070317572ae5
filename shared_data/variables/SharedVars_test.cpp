// The declared groups, their resets and the registry by id.
#include "shared_data/variables/SharedVars.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/testing/EngineFixture.h"
#include "shared_data/variables/SharedVarsTestSupport.h"

namespace SharedDataSystem::Testing {
namespace {

// One expected row: the member's address, its full name, its saved id and its default.
struct Declared {
    ISharedVar* variable;
    const char* name;
    std::uint32_t id;
    int defaultValue;
};

// The ids are saved data: this table is the contract, copied from nowhere else.
const std::vector<Declared>& DeclaredVariables() {
    // Rows must stay in declaration order, because the first test compares them with the groups
    // index by index. The ids are in decimal, while the definitions use hexadecimal: 2212384733 is
    // 0x83de4fdd.
    static const std::vector<Declared> table = {
        {&SharedVars::Session::CollectedFood, "Session/CollectedFood", 2212384733u, 0},
        {&SharedVars::Session::KilledEnemies, "Session/KilledEnemies", 2272034861u, 0},
        {&SharedVars::Session::CollectedDollars, "Session/CollectedDollars", 1347363507u, 0},
        {&SharedVars::Session::CrawlDistance, "Session/CrawlDistance", 1199269904u, 0},
        {&SharedVars::Session::MaxScore, "Session/MaxScore", 2183042530u, 0},
        {&SharedVars::Session::SurviveTime, "Session/SurviveTime", 2736476303u, 0},
        {&SharedVars::Session::BestRank, "Session/BestRank", 1610935319u, 10000},
        {&SharedVars::Session::TimeWithoutBoost, "Session/TimeWithoutBoost", 17361166u, 0},
        {&SharedVars::Session::TimeUsingBoost, "Session/TimeUsingBoost", 3609414661u, 0},
        {&SharedVars::Persistent::CollectedFood, "Persistent/CollectedFood", 2388331098u, 0},
        {&SharedVars::Persistent::KilledEnemies, "Persistent/KilledEnemies", 3453242882u, 0},
        {&SharedVars::Persistent::CollectedDollars, "Persistent/CollectedDollars", 3974382713u, 0},
        {&SharedVars::Persistent::NumNameChanges, "Persistent/NumNameChanges", 8641261u, 0},
        {&SharedVars::Persistent::GamesPlayed, "Persistent/GamesPlayed", 3223723814u, 0},
        {&SharedVars::Persistent::PlayedConsecutiveDays, "Persistent/PlayedConsecutiveDays", 777536029u, 0},
        {&SharedVars::Persistent::PlayerLevel, "Persistent/PlayerLevel", 636716016u, 1},
        {&SharedVars::Persistent::NumSkinChanges, "Persistent/NumSkinChanges", 1511816763u, 0},
        {&SharedVars::PerDay::GamesPlayed, "PerDay/GamesPlayed", 198152571u, 0},
    };
    return table;
}

// Joins the groups in the order of the table: Session, Persistent, PerDay.
std::vector<ISharedVar*> Concat() {
    std::vector<ISharedVar*> all;
    for (auto* v : SharedVars::Session::AllVariables) all.push_back(v);
    for (auto* v : SharedVars::Persistent::AllVariables) all.push_back(v);
    for (auto* v : SharedVars::PerDay::AllVariables) all.push_back(v);
    return all;
}

class SharedVarsGroupsTest : public SharedVarsTest {};

TEST_F(SharedVarsGroupsTest, EveryDeclaredIdNameAndDefaultInDeclarationOrder) {
    const auto& table = DeclaredVariables();
    const std::vector<ISharedVar*> groups = Concat();
    // Stops the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(groups.size(), table.size());
    EXPECT_EQ(SharedVars::Session::AllVariables.size(), 9u);
    EXPECT_EQ(SharedVars::Persistent::AllVariables.size(), 8u);
    EXPECT_EQ(SharedVars::PerDay::AllVariables.size(), 1u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Declared& d = table[i];
        SCOPED_TRACE(d.name);
        EXPECT_EQ(groups[i], d.variable) << "group order";
        EXPECT_EQ(d.variable->ID(), d.id);
        EXPECT_EQ(d.variable->Name(), d.name);
        EXPECT_EQ(d.variable->VariableType(), SharedVarType::Int);
        auto* typed = static_cast<SharedGenericVar<int>*>(d.variable);
        EXPECT_EQ(typed->DefaultValue(), d.defaultValue);
        // Holds whatever ran before, because the fixture resets the variables before each test.
        EXPECT_EQ(typed->Value(), d.defaultValue) << "before any write";
    }
    EXPECT_EQ(SharedVars::Session::CollectedFood.ID(), 0x83de4fddu);
    EXPECT_EQ(SharedVars::PerDay::GamesPlayed.ID(), 0x0bcf917bu);
}

TEST_F(SharedVarsGroupsTest, TheRegistryFindsEveryVariableByIdOnlyAfterTheRegistration) {
    // This lookup already builds and stores an empty registry, so the test also checks that
    // _InitVars drops it.
    EXPECT_FALSE(SharedVars::IsVariableExist(636716016u)) << "nothing registered yet";
    EXPECT_TRUE(SharedVars::AllVariables().empty());

    SharedVars::_InitVars();
    // 9 session, 8 persistent and 1 per-day variables.
    EXPECT_EQ(SharedVars::AllVariables().size(), 18u);
    for (const Declared& d : DeclaredVariables()) {
        EXPECT_EQ(&SharedVars::GetVariableById(d.id), d.variable) << d.name;
    }
    EXPECT_EQ(&SharedVars::GetVariableById(636716016u), &SharedVars::Persistent::PlayerLevel);
    // The registry points at the member itself, so a write made through the member is seen by the
    // lookup by id.
    SharedVars::Persistent::PlayerLevel.SetValue(4);
    EXPECT_EQ(SharedVars::GetVariableValueById<int>(636716016u), 4);

    EXPECT_TRUE(SharedVars::IsVariableExist(636716016u));
    EXPECT_TRUE(SharedVars::IsVariableExist<int>(636716016u));
    // The float table is registered but empty, so the typed lookup answers false and does not
    // throw.
    EXPECT_FALSE(SharedVars::IsVariableExist<float>(636716016u)) << "an int variable, not a float one";
    EXPECT_FALSE(SharedVars::IsVariableExist(5u));

    const auto& session = SharedVars::GroupVariables("Session");
    ASSERT_EQ(session.size(), 9u);
    EXPECT_EQ(session.front(), &SharedVars::Session::CollectedFood);
    EXPECT_EQ(SharedVars::GroupVariables("PerDay").size(), 1u);
}

TEST_F(SharedVarsGroupsTest, LookupsOfUnknownIdsFailWithTheirMessages) {
    SharedVars::_InitVars();
    struct Case {
        std::uint32_t id;
        const char* message;
    };
    // Id 0 has its own message. The largest 32-bit id makes sure that ids are printed as unsigned
    // numbers and not as -1.
    for (const Case& c : {Case{0u, "Trying get 'Undefined' variable"},
                          Case{5u, "Variable with '5' not exist. Possibly it was deleted"},
                          Case{4294967295u, "Variable with '4294967295' not exist. Possibly it was deleted"}}) {
        // Caught by hand because the text of the message is compared as well as the type.
        try {
            (void)SharedVars::GetVariableById(c.id);
            ADD_FAILURE() << c.id;
        } catch (const Engine::ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // The typed lookup finds the variable before it compares types, so an unknown id gives the
        // same kind of error here.
        EXPECT_THROW((void)SharedVars::GetVariableValueById<int>(c.id), Engine::ArgumentError);
    }
    // The id exists but belongs to an int variable, so the failure is an InvalidOperationError and
    // not an ArgumentError.
    try {
        (void)SharedVars::GetVariableValueById<float>(636716016u);
        ADD_FAILURE();
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_EQ(std::string(e.what()), "Shared variable 'Persistent/PlayerLevel' holds int values, not float");
    }
}

TEST_F(SharedVarsGroupsTest, SessionResetWithoutNotificationLeavesTheOtherGroupsAlone) {
    Heard<int> heard;
    SharedVars::Session::CollectedFood.AddListener(heard.Listener(), false);
    SharedVars::Session::CollectedFood.SetValue(12);
    SharedVars::Persistent::CollectedFood.SetValue(12);
    SharedVars::Session::BestRank.SetValue(3);
    // The write of 12 was heard; it is cleared so that only the reset could add a value.
    heard.values.clear();

    // CollectedFood really changes here, from 12 to 0, so the silence comes from the false
    // argument and not from an unchanged value.
    SharedVars::Session::AllToDefault(false);
    EXPECT_EQ(SharedVars::Session::CollectedFood.Value(), 0);
    EXPECT_EQ(SharedVars::Session::BestRank.Value(), 10000);
    EXPECT_EQ(SharedVars::Persistent::CollectedFood.Value(), 12);
    EXPECT_TRUE(heard.values.empty());
}

// Covers variables already at their default (0 and 1) and one that was moved to 2. Each listener
// is told exactly once.
TEST_F(SharedVarsGroupsTest, AResetWithNotificationTellsEveryListenerTheDefaultChangedOrNot) {
    Heard<int> perDay, level, kills;
    SharedVars::PerDay::GamesPlayed.AddListener(perDay.Listener(), false);
    SharedVars::Persistent::PlayerLevel.AddListener(level.Listener(), false);
    SharedVars::Persistent::KilledEnemies.AddListener(kills.Listener(), false);
    SharedVars::Persistent::KilledEnemies.SetValue(2);
    kills.values.clear();

    // The expected single 0 also shows that adding a listener with false does not report the
    // current value at once.
    SharedVars::PerDay::AllToDefault(true);
    EXPECT_EQ(perDay.values, std::vector<int>{0}) << "already 0, told once";

    SharedVars::Persistent::AllToDefault(true);
    EXPECT_EQ(level.values, std::vector<int>{1});
    EXPECT_EQ(kills.values, std::vector<int>{0});
    EXPECT_EQ(SharedVars::Persistent::KilledEnemies.Value(), 0);
}

// Raises the persistent counter from 0 to 1 and checks that the per-day one stays at 0.
TEST_F(SharedVarsGroupsTest, TheTwoGamesPlayedCountersAreDistinct) {
    SharedVars::Persistent::GamesPlayed.SetValue(SharedVars::Persistent::GamesPlayed + 1);
    EXPECT_EQ(SharedVars::Persistent::GamesPlayed.Value(), 1);
    EXPECT_EQ(SharedVars::PerDay::GamesPlayed.Value(), 0);
    EXPECT_NE(SharedVars::Persistent::GamesPlayed.ID(), SharedVars::PerDay::GamesPlayed.ID());
}

TEST_F(SharedVarsGroupsTest, ReInitStaticRemovesTheListenersOfRegisteredVariables) {
    // ReInitStatic walks the registry, so without this registration it would find no variables and
    // the listener would stay.
    SharedVars::_InitVars();
    Heard<int> heard;
    SharedVars::Session::MaxScore.AddListener(heard.Listener(), false);
    SharedVars::ReInitStatic();
    // A change from 0 to 5 would be heard by a remaining listener.
    SharedVars::Session::MaxScore.SetValue(5);
    EXPECT_TRUE(heard.values.empty());
}

// A declaration table with an id twice must not leave half a registry.
class DuplicateIds : public SharedVars {
public:
    // Deriving from SharedVars gives access to the protected State. Dropping the registry forces
    // the next access to build from the two tables filled here; the others are absent after the
    // fixture's reset and are skipped.
    static void Declare(SharedGenericVar<int>& a, SharedGenericVar<float>& b) {
        State& s = Statics();
        s.allVariables.reset();
        s.intVariables.emplace();
        s.intVariables->emplace_back(a.ID(), &a);
        s.floatVariables.emplace();
        s.floatVariables->emplace_back(b.ID(), &b);
    }
};

TEST_F(SharedVarsGroupsTest, AnIdDeclaredTwiceAcrossValueTypesFailsTheBuild) {
    SharedGenericVar<int> a(77, "Test/A", 0);
    SharedGenericVar<float> b(77, "Test/B", 0.0f);
    // The int table is read before the float one, so Test/A is in the map when Test/B collides
    // with it. That fixes the order of the names in the message.
    DuplicateIds::Declare(a, b);
    try {
        (void)SharedVars::AllVariables();
        ADD_FAILURE();
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_EQ(std::string(e.what()), "Shared variable id 77 is declared twice: 'Test/A' and 'Test/B'");
    }
    // The failed build stored nothing, so this lookup builds again and fails the same way.
    EXPECT_THROW((void)SharedVars::IsVariableExist(77u), Engine::InvalidOperationError) << "still broken, not half built";
    // The tables point at the locals a and b, so they are dropped before those are destroyed.
    SharedVars::ResetStatics();
}

// The start-up: the reset at the earliest stage, the registration after the
// first scene; a component of the first scene finds nothing by id.
class SharedVarsStartupTest : public Engine::Testing::EngineFixture {
protected:
    // The test has to change a variable and add a listener before the runtime starts, so it calls
    // StartRuntime itself.
    SharedVarsStartupTest() { autoStart = false; }
    void Register(Engine::Runtime& runtime) override {
        SharedVars::RegisterStartupHooks(runtime.Startup());
        // The probe looks up PlayerLevel at the entry point, between the reset and the
        // registration. It captures this and writes its answer into the fixture.
        runtime.Startup().Add(Engine::StartupStage::EntryPoint, "probe",
                              [this] { foundBeforeRegistration = SharedVars::IsVariableExist(636716016u); });
    }
    void TearDown() override {
        // This fixture does not derive from SharedVarsTest, so it has to clear the shared state
        // itself before the engine part is torn down.
        SharedVars::ResetStatics();
        EngineFixture::TearDown();
    }
    // Starts as true, so a probe that did not run fails the test as well.
    bool foundBeforeRegistration = true;
};

TEST_F(SharedVarsStartupTest, TheStartUpResetsThenRegistersAfterTheFirstScene) {
    Heard<int> stale;
    SharedVars::Persistent::PlayerLevel.AddListener(stale.Listener(), false);
    // Stands for what an earlier run left behind: a value of 9 and a listener.
    SharedVars::Persistent::PlayerLevel.SetValue(9);
    stale.values.clear();

    StartRuntime();
    EXPECT_FALSE(foundBeforeRegistration);
    EXPECT_TRUE(SharedVars::IsVariableExist(636716016u));
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 1) << "a fresh process starts at the defaults";
    // Moves the value from 1 to 2, so a listener that survived the reset would be called. The
    // empty list also shows that the reset from 9 to 1 was silent.
    SharedVars::Persistent::PlayerLevel.SetValue(2);
    EXPECT_TRUE(stale.values.empty()) << "listeners of an earlier run are gone";
}

}  // namespace
}  // namespace SharedDataSystem::Testing
