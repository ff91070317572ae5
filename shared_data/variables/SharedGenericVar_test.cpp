// Writing, notifying and the text form of single shared variables.
#include "shared_data/variables/SharedGenericVar.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/testing/AllocationCounter.h"
#include "engine/runtime/Runtime.h"
#include "shared_data/variables/SharedVarsTestSupport.h"

namespace SharedDataSystem::Testing {
namespace {

class SharedGenericVarTest : public SharedVarsTest {};

TEST_F(SharedGenericVarTest, AWriteNotifiesOnceAfterStoringAndAnEqualWriteNotNotAtAll) {
    SharedGenericVar<int> v(7, "Test/Counter", 0);
    Heard<int> heard;
    int seenInside = -1;
    // Reads the variable itself, not the argument, so the test fails if the dispatch ever runs
    // before the value is stored.
    heard.then = [&](int) { seenInside = v.Value(); };
    ASSERT_TRUE(v.AddListener(heard.Listener(), false));

    v.SetValue(3);
    EXPECT_EQ(heard.values, std::vector<int>{3});
    EXPECT_EQ(seenInside, 3) << "the listener reads the new value";
    v.SetValue(3);
    EXPECT_EQ(heard.values, std::vector<int>{3}) << "an equal write tells nobody";

    // Equality is checked against the stored value, not the last one announced. After the silent
    // 4, writing 4 again is an equal write, so listeners never hear of it.
    v.SetValue(4, false);
    EXPECT_EQ(v.Value(), 4);
    v.SetValue(4);
    EXPECT_EQ(heard.values, std::vector<int>{3}) << "a silent write, then the same value again";
}

TEST_F(SharedGenericVarTest, ToDefaultStoresWithoutComparingAndNotifiesOnlyWhenAsked) {
    SharedGenericVar<int> v(7, "Test/Counter", 10000);
    Heard<int> heard;
    v.AddListener(heard.Listener(), false);

    // SetValue(10000) would be silent here, because the value is already 10000; ToDefault skips
    // that comparison.
    v.ToDefault(true);
    EXPECT_EQ(heard.values, std::vector<int>{10000}) << "already at the default, still told";
    v.SetValue(3, false);
    // The value really changes here, from 3 back to 10000, yet the count stays at the one call
    // made by ToDefault(true).
    v.ToDefault(false);
    EXPECT_EQ(v.Value(), 10000);
    EXPECT_EQ(heard.values.size(), 1u);
}

TEST_F(SharedGenericVarTest, FloatEqualityTreatsNaNAsEqualAndSignedZerosAsEqual) {
    SharedGenericVar<float> v(8, "Test/Float", std::numeric_limits<float>::quiet_NaN());
    Heard<float> heard;
    v.AddListener(heard.Listener(), false);
    // Plain == says NaN differs from itself, so with it this write would notify each time it was
    // repeated.
    v.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(heard.values.empty());
    // Leaving NaN for 0.0 is a real change and gives the single notification; -0.0 then equals the
    // stored 0.0 and adds none.
    v.SetValue(0.0f);
    v.SetValue(-0.0f);
    EXPECT_EQ(heard.values.size(), 1u);
}

TEST_F(SharedGenericVarTest, TextWritesParseStoreAndNeverNotify) {
    SharedGenericVar<int> v(7, "Test/Counter", 0);
    v.SetValue(7, false);
    Heard<int> heard;
    v.AddListener(heard.Listener(), false);

    v.SetStringValue("42");
    EXPECT_EQ(v.Value(), 42);
    EXPECT_TRUE(heard.values.empty());
    // The lowest int is the edge case for parsers that read the digits first and negate
    // afterwards, since 2147483648 does not fit in an int.
    v.SetStringValue("-2147483648");
    EXPECT_EQ(v.StringValue(), "-2147483648");
    // Surrounding spaces and a plus sign are accepted on input but not kept: the text is built
    // from the stored number, so it reads back as "5".
    v.SetStringValue(" +5 ");
    EXPECT_EQ(v.StringValue(), "5");
    EXPECT_TRUE(heard.values.empty());
}

TEST_F(SharedGenericVarTest, ATextThatIsNotAnIntFailsAndKeepsTheValue) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Malformed texts and numbers out of range have different messages. The two ten-digit cases
    // lie exactly one step beyond each end of the int range, and the last is too long even for 64
    // bits.
    const Case cases[] = {
        {"", "Shared variable 'Test/Counter': '' is not a whole number"},
        {"abc", "Shared variable 'Test/Counter': 'abc' is not a whole number"},
        {"1.5", "Shared variable 'Test/Counter': '1.5' is not a whole number"},
        {"12x", "Shared variable 'Test/Counter': '12x' is not a whole number"},
        {"-", "Shared variable 'Test/Counter': '-' is not a whole number"},
        {"2147483648", "Shared variable 'Test/Counter': '2147483648' is out of the range of a int value"},
        {"-2147483649", "Shared variable 'Test/Counter': '-2147483649' is out of the range of a int value"},
        {"99999999999999999999999", "Shared variable 'Test/Counter': '99999999999999999999999' is out of the range of a int value"},
    };
    SharedGenericVar<int> v(7, "Test/Counter", 0);
    for (const Case& c : cases) {
        // 9 is a value that none of the texts could produce, so a partial parse, such as 12 from
        // "12x", or a zero left by a failed one would show up in the check after the write.
        v.SetValue(9, false);
        try {
            v.SetStringValue(c.text);
            ADD_FAILURE() << "accepted '" << c.text << "'";
        } catch (const Engine::FormatError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(v.Value(), 9) << c.text;
    }
}

TEST_F(SharedGenericVarTest, EveryValueTypeReadsBackItsOwnText) {
    SharedGenericVar<std::uint32_t> u(1, "T/U", 0);
    // The largest 32-bit unsigned value would not survive a round trip through a signed int.
    u.SetValue(4294967295u);
    u.SetStringValue(u.StringValue());
    EXPECT_EQ(u.Value(), 4294967295u);
    EXPECT_THROW(u.SetStringValue("-1"), Engine::FormatError);

    SharedGenericVar<float> f(2, "T/F", 0.0f);
    // The comparison below is exact, so the text must carry enough digits to restore the same
    // float. The list covers a fraction with no exact binary form, a tiny negative number, the
    // largest finite float and infinity.
    for (float x : {0.1f, -3.25e-12f, 3.4028235e38f, std::numeric_limits<float>::infinity()}) {
        f.SetValue(x);
        f.SetStringValue(f.StringValue());
        EXPECT_EQ(f.Value(), x) << f.StringValue();
    }
    SharedGenericVar<double> d(3, "T/D", 0.0);
    d.SetValue(0.1);
    d.SetStringValue(d.StringValue());
    EXPECT_EQ(d.Value(), 0.1);

    SharedGenericVar<bool> b(4, "T/B", false);
    b.SetValue(true);
    // Output is capitalised, while the lower-case "false" is accepted on input; words other than
    // the boolean names, such as "yes", are refused.
    EXPECT_EQ(b.StringValue(), "True");
    b.SetStringValue("false");
    EXPECT_FALSE(b.Value());
    EXPECT_THROW(b.SetStringValue("yes"), Engine::FormatError);

    SharedGenericVar<std::string> s(5, "T/S", "");
    s.SetStringValue("hello");
    EXPECT_EQ(s.Value(), "hello");
}

TEST_F(SharedGenericVarTest, ADuplicateListenerIsRefusedButStillCalledWhenAskedTo) {
    SharedGenericVar<int> v(7, "Test/Counter", 5);
    Heard<int> heard;
    EXPECT_TRUE(v.AddListener(heard.Listener(), true));
    // Each call to heard.Listener() has to produce a delegate equal to the earlier ones; the
    // refusal here and the removal further down both depend on that. The refused call still
    // delivers the current 5, which gives {5, 5} with one entry in the list.
    EXPECT_FALSE(v.AddListener(heard.Listener(), true));
    EXPECT_EQ(heard.values, (std::vector<int>{5, 5}));
    EXPECT_EQ(v.ListenerCount(), 1u);

    v.SetValue(6);
    EXPECT_EQ(heard.values.size(), 3u) << "in the list once";
    EXPECT_TRUE(v.RemoveListener(heard.Listener()));
    EXPECT_FALSE(v.RemoveListener(heard.Listener()));
    v.SetValue(7);
    EXPECT_EQ(heard.values.size(), 3u);
}

TEST_F(SharedGenericVarTest, ABindingSwitchesItsListenerOffAndOn) {
    SharedGenericVar<int> v(7, "Test/Counter", 0);
    Heard<int> heard;
    // The 0 heard comes from callNow. The write of 1 falls while the binding is disabled and is
    // not delivered later, so the next value heard is 2.
    Engine::RelayBinding binding = v.BindListener(heard.Listener(), true);
    EXPECT_TRUE(binding.IsBound());
    EXPECT_FALSE(v.BindListener(heard.Listener(), false).IsBound()) << "duplicates refused";
    binding.SetEnabled(false);
    v.SetValue(1);
    binding.SetEnabled(true);
    v.SetValue(2);
    EXPECT_EQ(heard.values, (std::vector<int>{0, 2}));
}

// A challenge completed inside a write unsubscribes from the same variable:
// the dispatch must survive listeners leaving, themselves and others.
TEST_F(SharedGenericVarTest, AListenerRemovingItselfAndAnotherDuringADispatch) {
    SharedGenericVar<int> v(7, "Test/Counter", 0);
    Heard<int> first, second, third;
    // The first listener removes itself while it is still running, and also the second, whose turn
    // has not come. The relay must skip the second and still reach the third, without losing its
    // place in the list.
    first.then = [&](int) {
        v.RemoveListener(first.Listener());
        v.RemoveListener(second.Listener());
    };
    v.AddListener(first.Listener(), false);
    v.AddListener(second.Listener(), false);
    v.AddListener(third.Listener(), false);

    v.SetValue(1);
    EXPECT_EQ(first.values, std::vector<int>{1});
    EXPECT_TRUE(second.values.empty()) << "removed before its turn";
    EXPECT_EQ(third.values, std::vector<int>{1});
    EXPECT_EQ(v.ListenerCount(), 1u);

    // A second write shows that the removals last beyond the dispatch in which they were made.
    v.SetValue(2);
    EXPECT_EQ(first.values.size(), 1u);
    EXPECT_EQ(third.values, (std::vector<int>{1, 2}));
}

TEST_F(SharedGenericVarTest, AListenerThatWritesTheVariableAgainSeesTheNestedValue) {
    SharedGenericVar<int> v(7, "Test/Counter", 0);
    Heard<int> clamp, after;
    clamp.then = [&](int value) {
        if (value > 10) v.SetValue(10);
    };
    v.AddListener(clamp.Listener(), false);
    v.AddListener(after.Listener(), false);
    // Writing 15 calls clamp with 15, which writes 10; that nested dispatch calls clamp and then
    // after with 10. Only then does the outer dispatch go on and give after its 15. A listener can
    // therefore receive an argument older than Value(), and the last call does not always carry
    // the final value.
    v.SetValue(15);
    EXPECT_EQ(v.Value(), 10);
    EXPECT_EQ(clamp.values, (std::vector<int>{15, 10}));
    EXPECT_EQ(after.values, (std::vector<int>{10, 15})) << "the nested dispatch runs inside the outer one";
}

TEST_F(SharedGenericVarTest, RemoveAllListenersEmptiesTheList) {
    SharedGenericVar<int> v(7, "Test/Counter", 0);
    Heard<int> a, b;
    v.AddListener(a.Listener(), false);
    v.AddListener(b.Listener(), false);
    v.RemoveAllListeners();
    v.SetValue(1);
    EXPECT_TRUE(a.values.empty());
    EXPECT_TRUE(b.values.empty());
}

TEST_F(SharedGenericVarTest, OnValueChangedTellsOnlyWhileTheGameRuns) {
    SharedGenericVar<int> v(7, "Test/Counter", 3);
    Heard<int> heard;
    v.AddListener(heard.Listener(), false);
    v.OnValueChanged();
    EXPECT_TRUE(heard.values.empty()) << "no running engine";
    {
        // The runtime lives only inside this block, so the one value heard comes from the call
        // made after Start.
        Engine::Runtime runtime;
        runtime.Start();
        v.OnValueChanged();
    }
    EXPECT_EQ(heard.values, std::vector<int>{3});
}

TEST_F(SharedGenericVarTest, WritingAnIntAllocatesNothing) {
    SharedGenericVar<int> v(7, "Test/Counter", 0);
    Heard<int> heard;
    // Room for the 33 values the listener will receive is reserved up front; otherwise the growth
    // of the test's own vector would be counted as allocations.
    heard.values.reserve(64);
    int hits = 0;
    v.AddListener(heard.Listener(), false);
    v.AddListener(Engine::Delegate::Of(&hits, [&hits](int) { ++hits; }), false);

    // Counting starts after the listeners are added, because only writing is promised to be free
    // of allocations.
    Engine::Testing::AllocationScope scope;
    for (int i = 1; i <= 32; ++i) {
        v.SetValue(2 * i);
        v.SetValue(2 * i);
        // The silent odd value makes the next round's even write a real change. Each round thus
        // notifies once, for 2 * i, and 32 rounds plus the final ToDefault(true) give 33 hits.
        v.SetValue(2 * i + 1, false);
    }
    v.ToDefault(true);
    EXPECT_EQ(scope.Allocations(), 0u);
    EXPECT_EQ(hits, 33);
}

}  // namespace
}  // namespace SharedDataSystem::Testing
