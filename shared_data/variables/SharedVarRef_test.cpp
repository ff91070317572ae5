// References by id: resolution, typed access, numbers and listeners.
#include "shared_data/variables/SharedVarRef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/AllocationCounter.h"
#include "shared_data/variables/SharedVarsTestSupport.h"

namespace SharedDataSystem::Testing {
namespace {

// Both ids must match the ones the generated PlayerLevel and BestRank register under, because the
// tests reach each variable by id and through its static member.
constexpr std::uint32_t PlayerLevelId = 636716016u;
constexpr std::uint32_t BestRankId = 1610935319u;

// The tests call _InitVars themselves, so one of them can use a reference while the registry is
// still empty.
class SharedVarRefTest : public SharedVarsTest {};

// A float variable registered beside the game's, for the numeric reference.
class WithFloatVariable : public SharedVars {
public:
    // Registers the generated variables first, then appends to the float list. The entry holds the
    // address of f, so f must stay alive as long as the entry can be looked up.
    static void Register(SharedGenericVar<float>& f) {
        SharedVars::_InitVars();
        Statics().floatVariables->emplace_back(f.ID(), &f);
    }
};

TEST_F(SharedVarRefTest, AReferenceUsedBeforeTheRegistrationResolvesLater) {
    SharedVarIntRef ref(PlayerLevelId);
    // A failed lookup isn't remembered. The same object misses here and in the next two calls,
    // then finds the variable once _InitVars has run.
    EXPECT_FALSE(ref.IsValidReference());
    EXPECT_EQ(ref.CachedVariable(), nullptr);
    EXPECT_THROW((void)ref.Value(), Engine::InvalidOperationError);

    SharedVars::_InitVars();
    EXPECT_TRUE(ref.IsValidReference());
    EXPECT_EQ(ref.CachedVariable(), &SharedVars::Persistent::PlayerLevel);
    EXPECT_EQ(ref.Value(), 1);

    // BestRankId is registered too, so a fresh lookup would succeed and return another variable.
    // Getting PlayerLevel back shows that the cached pointer wins over the id.
    ref.SetID(BestRankId);
    EXPECT_EQ(ref.CachedVariable(), &SharedVars::Persistent::PlayerLevel) << "resolved once for its life";
}

TEST_F(SharedVarRefTest, IdZeroNeverResolvesAndItsResetFails) {
    SharedVars::_InitVars();
    SharedVarRef ref;
    EXPECT_FALSE(ref.IsValidReference());
    // SetDefault asks the registry directly, so the registry's ArgumentError comes out. The text
    // calls below go through the reference's own resolving step and throw InvalidOperationError
    // instead.
    try {
        ref.SetDefault();
        ADD_FAILURE();
    } catch (const Engine::ArgumentError& e) {
        EXPECT_EQ(std::string(e.what()), "Trying get 'Undefined' variable");
    }
    EXPECT_THROW(ref.SetValueFromString("1"), Engine::InvalidOperationError);
    EXPECT_THROW((void)ref.GetStringValue(), Engine::InvalidOperationError);
}

TEST_F(SharedVarRefTest, TypedReferencesReadWriteAndSubscribeThroughTheVariable) {
    SharedVars::_InitVars();
    SharedVars::Persistent::PlayerLevel.SetValue(4);
    SharedVarIntRef ref(PlayerLevelId);
    Heard<int> heard;
    EXPECT_TRUE(ref.AddListener(heard.Listener(), false));
    // Adding an equal listener again is refused, yet callNow still delivers the current value. The
    // first add passed false, so the single 4 comes from this refused call.
    EXPECT_FALSE(ref.AddListener(heard.Listener(), true));
    EXPECT_EQ(heard.values, std::vector<int>{4});

    ref.SetValue(4);
    EXPECT_EQ(heard.values.size(), 1u) << "same value, nobody told";
    ref.SetValue(5);
    EXPECT_EQ(heard.values, (std::vector<int>{4, 5}));
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 5);
    EXPECT_EQ(ref.DefaultValue(), 1);
    EXPECT_TRUE(ref.RemoveListener(heard.Listener()));

    // The listener was removed above, so the writes of 6 and 8 leave heard untouched. Both
    // references point at one variable, which is why ref reads the 8 parsed from text.
    SharedVarRef untyped(PlayerLevelId);
    EXPECT_EQ(untyped.GetValue<int>(), 5);
    untyped.SetValue<int>(6);
    EXPECT_EQ(untyped.GetStringValue(), "6");
    untyped.SetValueFromString("8");
    EXPECT_EQ(ref.Value(), 8);
    EXPECT_TRUE(untyped.AddListener<int>(heard.Listener(), false));
    EXPECT_TRUE(untyped.RemoveListener<int>(heard.Listener()));
}

TEST_F(SharedVarRefTest, AReferenceOfAnotherValueTypeResolvesButRefusesAccess) {
    SharedVars::_InitVars();
    // Validity asks only whether the id is registered. The value type is compared later, on
    // access, before the cast to the typed variable.
    SharedVarBoolRef flag(BestRankId);
    EXPECT_TRUE(flag.IsValidReference()) << "the id exists";
    try {
        (void)flag.Value();
        ADD_FAILURE();
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_EQ(std::string(e.what()), "Shared variable 'Session/BestRank' holds int values, not bool");
    }
    SharedVarRef untyped(BestRankId);
    // The type check throws before anything is written, so BestRank keeps its default of 10000.
    EXPECT_THROW(untyped.SetValue<float>(1.0f), Engine::InvalidOperationError);
    EXPECT_EQ(SharedVars::Session::BestRank.Value(), 10000);
}

TEST_F(SharedVarRefTest, SetDefaultPutsTheDefaultBackSilently) {
    SharedVars::_InitVars();
    // The value moves to 3 before the listener is attached, so anything heard could only come from
    // the reset.
    SharedVars::Session::BestRank.SetValue(3);
    Heard<int> heard;
    SharedVars::Session::BestRank.AddListener(heard.Listener(), false);
    SharedVarIntRef(BestRankId).SetDefault();
    EXPECT_EQ(SharedVars::Session::BestRank.Value(), 10000);
    EXPECT_TRUE(heard.values.empty());
}

TEST_F(SharedVarRefTest, NumericReferenceOnAnIntVariableTruncatesFloatsTowardZero) {
    SharedVars::_InitVars();
    SharedVarNumericRef ref(PlayerLevelId);
    struct Case {
        float write;
        int stored;
    };
    // Truncation differs from rounding down for negatives: -2.9 is stored as -2, not -3. The
    // fraction is lost on the write, so FloatValue gives back 2.0 after 2.9.
    for (const Case& c : {Case{2.9f, 2}, Case{-2.9f, -2}, Case{0.5f, 0}, Case{3.0f, 3}}) {
        ref.SetFloatValue(c.write);
        EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), c.stored) << c.write;
        EXPECT_EQ(ref.IntValue(), c.stored);
        EXPECT_EQ(ref.FloatValue(), static_cast<float>(c.stored));
    }
    ref.SetIntValue(7);
    EXPECT_EQ(ref.IntValue(), 7);
    EXPECT_EQ(ref.DefaultIntValue(), 1);
    EXPECT_EQ(ref.DefaultFloatValue(), 1.0f);
}

TEST_F(SharedVarRefTest, NumericReferenceWrapsFloatListenersOfAnIntVariable) {
    SharedVars::_InitVars();
    SharedVarNumericRef ref(PlayerLevelId);
    Heard<float> asFloat;
    Heard<int> asInt;
    EXPECT_TRUE(ref.AddListener(asFloat.Listener(), false));
    // The variable holds an int wrapper rather than the float listener itself, so the reference
    // has to spot the duplicate by its own lookup. Unlike a duplicate add on a typed reference,
    // this one doesn't call the listener even with callNow set.
    EXPECT_FALSE(ref.AddListener(asFloat.Listener(), true)) << "no second wrapper, no immediate call";
    EXPECT_TRUE(ref.AddListener(asInt.Listener(), true));
    EXPECT_EQ(asInt.values, std::vector<int>{1});

    ref.SetIntValue(3);
    EXPECT_EQ(asFloat.values, std::vector<float>{3.0f});
    EXPECT_EQ(asInt.values, (std::vector<int>{1, 3}));

    EXPECT_TRUE(ref.RemoveListener(asFloat.Listener()));
    // The first removal also forgets the wrapper, so a second one finds nothing. The listener
    // count of 0 at the end shows that the wrapper left the variable too.
    EXPECT_FALSE(ref.RemoveListener(asFloat.Listener()));
    EXPECT_TRUE(ref.RemoveListener(asInt.Listener()));
    ref.SetIntValue(4);
    EXPECT_EQ(asFloat.values.size(), 1u);
    EXPECT_EQ(asInt.values.size(), 2u);
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.ListenerCount(), 0u);
}

TEST_F(SharedVarRefTest, NumericReferenceOnAFloatVariable) {
    SharedGenericVar<float> speed(4242u, "Test/Speed", 1.5f);
    WithFloatVariable::Register(speed);
    SharedVarNumericRef ref(4242u);
    // The conversion happens on reading: the variable still holds 1.5, as the next line shows.
    EXPECT_EQ(ref.IntValue(), 1);
    EXPECT_EQ(ref.FloatValue(), 1.5f);

    Heard<int> asInt;
    EXPECT_TRUE(ref.AddListener(asInt.Listener(), true));
    EXPECT_FALSE(ref.AddListener(asInt.Listener(), true));
    EXPECT_EQ(asInt.values, std::vector<int>{1}) << "the refused second add calls nothing";
    // The float variable stores -7.75 unchanged; the wrapper truncates it to -7 for the int
    // listener.
    ref.SetFloatValue(-7.75f);
    EXPECT_EQ(asInt.values, (std::vector<int>{1, -7}));
    ref.SetIntValue(2);
    EXPECT_EQ(speed.Value(), 2.0f);
    EXPECT_TRUE(ref.RemoveListener(asInt.Listener()));
    EXPECT_EQ(speed.ListenerCount(), 0u);
    // The registry holds the address of the local speed, so the statics are reset while speed
    // still exists.
    SharedVars::ResetStatics();
}

TEST_F(SharedVarRefTest, NumericReferenceWithoutAVariableNeverFails) {
    SharedVars::_InitVars();
    // No variable has id 5. The typed and untyped references throw in this state, while the
    // numeric one reads zero and ignores writes.
    SharedVarNumericRef ref(5u);
    Heard<int> heard;
    EXPECT_EQ(ref.IntValue(), 0);
    EXPECT_EQ(ref.FloatValue(), 0.0f);
    ref.SetFloatValue(3.0f);
    ref.SetIntValue(3);
    EXPECT_FALSE(ref.AddListener(heard.Listener(), true));
    EXPECT_FALSE(ref.RemoveListener(heard.Listener()));
    EXPECT_TRUE(heard.values.empty());
}

TEST_F(SharedVarRefTest, WritingThroughAResolvedReferenceAllocatesNothing) {
    SharedVars::_InitVars();
    SharedVarIntRef typed(PlayerLevelId);
    SharedVarNumericRef numeric(PlayerLevelId);
    SharedVarRef untyped(PlayerLevelId);
    // Resolving comes before the counting scope because only writes through an already resolved
    // reference are promised to be free of allocations.
    ASSERT_TRUE(typed.IsValidReference());
    ASSERT_TRUE(numeric.IsValidReference());
    ASSERT_TRUE(untyped.IsValidReference());
    Engine::Testing::AllocationScope scope;
    // The rounds mix changing and equal writes. With i = 1 the variable already holds 1 from the
    // previous round, so the typed write and the numeric one (1.5 becomes 1) change nothing, and
    // the untyped write moves it to 2.
    for (int i = 0; i < 16; ++i) {
        typed.SetValue(i);
        numeric.SetFloatValue(static_cast<float>(i) + 0.5f);
        untyped.SetValue<int>(i + 1);
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}

}  // namespace
}  // namespace SharedDataSystem::Testing
