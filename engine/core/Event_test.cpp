// Delegates, and the dispatch rule shared by Event, Relay and Signal.
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Relay.h"
#include "engine/core/Signal.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/EngineTest.h"

namespace EventTests {

using Engine::Action;
using Engine::Delegate;
using Engine::LogLevel;

// Derives from Engine::Object so that callbacks on it are tracked weakly; total shows whether a
// call arrived.
class Counter : public Engine::Object {
    SA_TYPE(Counter, "Tests.Events.Counter", Engine::Object)
public:
    void Add(int v) { total += v; }
    void Sub(int v) { total -= v; }
    int Read() const { return total; }
    int total = 0;
};

// Shared by all tests in the process, so a test that reads it sets it to 0 first.
int freeTotal = 0;
void FreeAdd(int v) { freeTotal += v; }
void FreeSub(int v) { freeTotal -= v; }

// ---------------------------------------------------------------- delegates

TEST(DelegateTest, IdentityOfMembersFunctionsAndTokens) {
    Counter a, b;
    int token = 0, otherToken = 0;
    const auto addA = Delegate::Of<&Counter::Add>(&a);
    EXPECT_EQ(addA, Delegate::Of<&Counter::Add>(&a));
    // Equal callbacks must hash alike, or hashed containers would not find them.
    EXPECT_EQ(addA.Hash(), Delegate::Of<&Counter::Add>(&a).Hash());
    EXPECT_NE(addA, Delegate::Of<&Counter::Sub>(&a)) << "another member";
    EXPECT_NE(addA, Delegate::Of<&Counter::Add>(&b)) << "another object";

    EXPECT_EQ(Delegate::Of(&FreeAdd), Action<int>(&FreeAdd));
    EXPECT_NE(Delegate::Of(&FreeAdd), Delegate::Of(&FreeSub));

    // A callable is known by its token (and tag), not by its code.
    const auto first = Delegate::Of(&token, [](int) {});
    // A different lambda type with the same signature, so both results are the same Callback type
    // and can be compared. Token and tag match, which makes them equal although their code
    // differs.
    const auto second = Delegate::Of(&token, [](int v) { freeTotal += v; });
    EXPECT_EQ(first, second);
    EXPECT_NE(first, Delegate::Of(&token, [](int) {}, 1));
    EXPECT_NE(first, Delegate::Of(&otherToken, [](int) {}));
    EXPECT_NE(Action<int>(first), Action<int>()) << "a callback is not the empty one";
    EXPECT_EQ(Action<int>(), Action<int>(nullptr));
}

TEST(DelegateTest, CallsReachTheirTargetAndConstMembersWork) {
    Counter c;
    Delegate::Of<&Counter::Add>(&c)(5);
    EXPECT_EQ(c.total, 5);
    EXPECT_EQ(Delegate::Of<&Counter::Read>(&c)(), 5);
    freeTotal = 0;
    Delegate::Of(&FreeAdd)(3);
    EXPECT_EQ(freeTotal, 3);
    int hits = 0;
    // A mutable lambda has a non-const call operator. Callback's own call operator is const, yet
    // it reaches the stored callable as non-const, so this must compile and run.
    auto counting = Delegate::Of(&hits, [&hits]() mutable { ++hits; });
    counting();
    counting();
    EXPECT_EQ(hits, 2);
}

TEST(DelegateTest, AnObjectTargetIsHeldWeakly) {
    auto counter = std::make_unique<Counter>();
    const auto member = Delegate::Of<&Counter::Add>(counter.get());
    Counter* raw = counter.get();
    // Tracking follows from the token being an Engine::Object; the captured pointer is not looked
    // at.
    const auto byToken = Delegate::Of(raw, [raw](int v) { raw->Add(v); });
    EXPECT_TRUE(member.IsTargetAlive());
    EXPECT_TRUE(byToken.TracksObject());
    // Ends the object's life as far as callbacks can tell, while the unique_ptr still owns the
    // memory. That is why raw->total can still be read below.
    counter->MarkDestroyed();
    EXPECT_FALSE(member.IsTargetAlive());
    EXPECT_FALSE(byToken.IsTargetAlive());
    member(1);  // does nothing
    byToken(1);
    EXPECT_EQ(raw->total, 0);
    int plain = 0;
    // An int token has no Object behind it, so nothing is tracked and such a callback counts as
    // alive forever. Its owner has to remove it in time.
    EXPECT_FALSE(Delegate::Of(&plain, [](int) {}).TracksObject());
}

TEST(DelegateTest, SmallCapturesAreInlineAndCopiesNeverAllocate) {
    Counter c;
    int* target = &c.total;
    Engine::Testing::AllocationScope scope;
    const auto member = Delegate::Of<&Counter::Add>(&c);
    // Captures two pointers' worth of trivially copyable data, within the inline limit of three
    // pointers.
    const auto small = Delegate::Of(&c, [target, &c](int v) { *target += v + c.total * 0; });
    Action<int> copy = small;
    copy = member;
    EXPECT_EQ(scope.Allocations(), 0u);

    const std::string big(100, 'x');
    // std::string is not trivially copyable, so this callable goes to the heap branch whatever its
    // size.
    const auto heavy = Delegate::Of(&c, [big](int) {});
    EXPECT_GT(scope.Allocations(), 0u);
    // Starts counting afresh, so that what follows measures just the copy and the call. Copying
    // shares ownership of the stored callable and does not copy the string.
    scope.Restart();
    Action<int> heavyCopy = heavy;
    heavyCopy(1);
    EXPECT_EQ(scope.Allocations(), 0u) << "copies share the stored callable";
}

// ------------------------------------------------------- the dispatch rule

class TestSignal : public Engine::Signal<TestSignal, int> {};

// One face over the three kinds of list, for the rule they share.
struct EventKind {
    Engine::Event<int> list;
    // Event::Add returns nothing and accepts duplicates, so the comma expression supplies the bool
    // that the shared tests expect.
    bool Add(Action<int> l) { return list.Add(l), true; }
    bool Remove(const Action<int>& l) { return list.Remove(l); }
    void Clear() { list.Clear(); }
    void Fire(int v) { list.Invoke(v); }
    std::size_t Count() const { return list.Count(); }
};
struct RelayKind {
    Engine::Relay<int> list;
    bool Add(Action<int> l) { return list.AddUnique(l); }
    bool Remove(const Action<int>& l) { return list.Remove(l); }
    void Clear() { list.RemoveAll(); }
    void Fire(int v) { list.Dispatch(v); }
    std::size_t Count() const { return list.ListenerCount(); }
};
struct SignalKind {
    TestSignal list;  // a plain instance, outside the hub
    // Without an explicit order all listeners tie and keep subscription order, which lets a Signal
    // follow the same expectations as the other two.
    bool Add(Action<int> l) { return list.Subscribe(l); }
    bool Remove(const Action<int>& l) { return list.Unsubscribe(l); }
    void Clear() { list.RemoveAllListeners(); }
    void Fire(int v) { list.Fire(v); }
    std::size_t Count() const { return list.ListenerCount(); }
};

template <typename Kind>
class DispatchRuleTest : public Engine::Testing::EngineTest {
protected:
    // Listener `name` records its name, then runs `then`. Listeners are equal
    // by name, so Remove(L('A')) removes the 'A' added before.
    Action<int> L(char name, std::function<void(int)> then = {}) {
        // The address of the name's slot in _tokens is the token, so a later L('B') without an
        // action equals the one that was added with it. The cast keeps the index in 0..255 where
        // char is signed.
        return Delegate::Of(&_tokens[static_cast<unsigned char>(name)], [this, name, then](int v) {
            calls += name;
            if (then) then(v);
        });
    }
    // Clears the record first, so the result holds one dispatch and whatever it nested.
    std::string FireAndTake(int value = 0) {
        calls.clear();
        kind.Fire(value);
        return calls;
    }

    Kind kind;
    std::string calls;

private:
    // The contents are never read; each element just lends a distinct address.
    char _tokens[256] = {};
};

using Kinds = ::testing::Types<EventKind, RelayKind, SignalKind>;
// Runs every test of the suite once per kind, so a change to the shared rule has to hold for all
// three.
TYPED_TEST_SUITE(DispatchRuleTest, Kinds);

TYPED_TEST(DispatchRuleTest, ListenersRunInAddOrder) {
    // The fixture is a dependent base here, so its members are found through this->.
    this->kind.Add(this->L('A'));
    this->kind.Add(this->L('B'));
    this->kind.Add(this->L('C'));
    EXPECT_EQ(this->FireAndTake(), "ABC");
    EXPECT_TRUE(this->kind.Remove(this->L('B')));
    EXPECT_FALSE(this->kind.Remove(this->L('B')));
    EXPECT_EQ(this->FireAndTake(), "AC");
}

TYPED_TEST(DispatchRuleTest, SelfRemovalDuringDispatch) {
    auto& k = this->kind;
    k.Add(this->L('A'));
    // B takes itself out while it is running. C must still be reached in the same pass, which
    // would fail if removal shifted the entries under the loop.
    k.Add(this->L('B', [&](int) { EXPECT_TRUE(k.Remove(this->L('B'))); }));
    k.Add(this->L('C'));
    EXPECT_EQ(this->FireAndTake(), "ABC");
    EXPECT_EQ(this->FireAndTake(), "AC");
    EXPECT_EQ(k.Count(), 2u);
}

TYPED_TEST(DispatchRuleTest, RemovedLaterListenerIsNotCalled) {
    auto& k = this->kind;
    // A removes a listener that has not been reached yet, so C is left out of this very dispatch.
    // B removes one that has already run, which shows from the next dispatch on.
    k.Add(this->L('A', [&](int) { k.Remove(this->L('C')); }));
    k.Add(this->L('B', [&](int) { k.Remove(this->L('A')); }));  // already ran
    k.Add(this->L('C'));
    EXPECT_EQ(this->FireAndTake(), "AB");
    EXPECT_EQ(this->FireAndTake(), "B");
}

TYPED_TEST(DispatchRuleTest, AddedListenerWaitsForTheNextDispatch) {
    auto& k = this->kind;
    bool added = false;
    // The flag stops a second D, which Event would accept as a duplicate.
    k.Add(this->L('A', [&](int) {
        if (!added) added = k.Add(this->L('D'));
    }));
    k.Add(this->L('B'));
    EXPECT_EQ(this->FireAndTake(), "AB");
    EXPECT_EQ(this->FireAndTake(), "ABD");
}

TYPED_TEST(DispatchRuleTest, RemoveThenAddInOneCallback) {
    // A completed challenge unsubscribes itself while the next one subscribes.
    auto& k = this->kind;
    // The action goes on using its captures after removing its own entry, so the list has to keep
    // the callable alive until the call returns. N is new and waits: first AB, then BN.
    k.Add(this->L('A', [&](int) {
        k.Remove(this->L('A'));
        k.Add(this->L('N'));
    }));
    k.Add(this->L('B'));
    EXPECT_EQ(this->FireAndTake(), "AB");
    EXPECT_EQ(this->FireAndTake(), "BN");
}

TYPED_TEST(DispatchRuleTest, NestedDispatchSeesListenersAddedBeforeIt) {
    auto& k = this->kind;
    bool nested = false;
    k.Add(this->L('A', [&](int) {
        if (!nested) {
            // Set before firing, or the nested A would fire again without end.
            nested = true;
            k.Add(this->L('D'));
            this->calls += '[';
            k.Fire(1);
            this->calls += ']';
        }
    }));
    k.Add(this->L('B'));
    // The outer A opens the bracket, the nested dispatch runs A, B and the new D, and the outer
    // one then goes on to B. Each dispatch thus has its own limit, fixed when it starts.
    EXPECT_EQ(this->FireAndTake(), "A[ABD]B") << "the outer dispatch does not reach D";
    EXPECT_EQ(this->FireAndTake(), "ABD");
}

TYPED_TEST(DispatchRuleTest, RemovalInsideANestedDispatchHoldsForTheOuterOne) {
    auto& k = this->kind;
    bool nested = false;
    k.Add(this->L('A', [&](int) {
        if (!nested) {
            nested = true;
            k.Fire(1);
        }
    }));
    k.Add(this->L('B', [&](int) { k.Remove(this->L('B')); }));
    k.Add(this->L('C'));
    // Outer A, then nested A, B and C; B removed itself in the nested pass, so the outer one
    // continues with C alone.
    EXPECT_EQ(this->FireAndTake(), "AABCC");
    EXPECT_EQ(this->FireAndTake(), "AC");
    EXPECT_EQ(k.Count(), 2u);
}

TYPED_TEST(DispatchRuleTest, ClearStopsTheRest) {
    auto& k = this->kind;
    k.Add(this->L('A'));
    k.Add(this->L('B', [&](int) { k.Clear(); }));
    k.Add(this->L('C'));
    EXPECT_EQ(this->FireAndTake(), "AB");
    EXPECT_EQ(k.Count(), 0u);
    EXPECT_EQ(this->FireAndTake(), "");
    // The list must remain usable after being cleared in the middle of a dispatch.
    k.Add(this->L('C'));
    EXPECT_EQ(this->FireAndTake(), "C");
}

TYPED_TEST(DispatchRuleTest, ClearInANestedDispatchStopsTheOuterToo) {
    auto& k = this->kind;
    bool nested = false;
    k.Add(this->L('A', [&](int) {
        if (!nested) {
            nested = true;
            k.Fire(1);
        }
    }));
    k.Add(this->L('B', [&](int) { k.Clear(); }));
    k.Add(this->L('C'));
    // Outer A, nested A, nested B. The clear ends both passes, so neither C nor the outer B runs.
    EXPECT_EQ(this->FireAndTake(), "AAB");
}

TYPED_TEST(DispatchRuleTest, AnExceptionIsLoggedAndTheNextListenerRuns) {
    this->ExpectError("InvalidOperationError: boom");
    this->ExpectError("Exception: unknown");
    auto& k = this->kind;
    k.Add(this->L('A', [](int) { throw Engine::InvalidOperationError("boom"); }));
    // An int is not a std::exception, so there is no message to log and the text falls back to
    // "Exception: unknown".
    k.Add(this->L('B', [](int) { throw 42; }));
    k.Add(this->L('C'));
    EXPECT_EQ(this->FireAndTake(), "ABC");
    EXPECT_EQ(this->log.Count(LogLevel::Error, "InvalidOperationError: boom"), 1u);
    EXPECT_EQ(this->log.Count(LogLevel::Error, "Exception: unknown"), 1u);
    EXPECT_EQ(k.Count(), 3u) << "a failing listener stays";
}

TYPED_TEST(DispatchRuleTest, ADeadObjectsListenerIsSkippedDroppedAndWarnedOnce) {
    auto& k = this->kind;
    auto counter = std::make_unique<Counter>();
    k.Add(this->L('A'));
    // This listener leaves no letter in calls; counter->total shows that it ran.
    k.Add(Delegate::Of<&Counter::Add>(counter.get()));
    k.Add(this->L('C'));
    this->FireAndTake(2);
    EXPECT_EQ(counter->total, 2);
    // Nothing is unsubscribed here. The next dispatch has to notice the dead target by itself, and
    // dropping the entry then is what keeps the warning from repeating in the one after.
    counter.reset();
    EXPECT_EQ(this->FireAndTake(), "AC");
    EXPECT_EQ(this->FireAndTake(), "AC");
    EXPECT_EQ(k.Count(), 2u);
    EXPECT_EQ(this->log.Count(LogLevel::Warning, "A listener of a destroyed object was skipped and removed"), 1u);
}

TYPED_TEST(DispatchRuleTest, DispatchAllocatesNothing) {
    auto& k = this->kind;
    Counter counter;
    int hits = 0;
    k.Add(Delegate::Of<&Counter::Add>(&counter));
    k.Add(Delegate::Of(&hits, [&hits](int) { ++hits; }));
    k.Add(Delegate::Of(&FreeAdd));
    bool removed = false;
    // Two captured references fit inline, and so does the captureless callable built for Remove,
    // so even removal in mid-dispatch should allocate nothing. The shared token makes the two
    // callbacks equal.
    auto selfRemoving = Delegate::Of(&removed, [&k, &removed](int) {
        removed = k.Remove(Delegate::Of(&removed, [](int) {}));
    });
    k.Add(selfRemoving);
    // Opened after the listeners are added, because growing the list may allocate.
    Engine::Testing::AllocationScope scope;
    k.Fire(1);
    k.Fire(1);
    EXPECT_EQ(scope.Allocations(), 0u);
    // Also shows that the listener ran once: a second run would find nothing to remove and set the
    // flag back to false.
    EXPECT_TRUE(removed);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(counter.total, 2);
}

// ------------------------------------------------------ kind-specific rules

class EventTest : public Engine::Testing::EngineTest {};
class ComboSignalForCopy : public Engine::Signal<ComboSignalForCopy, int> {};

TEST_F(EventTest, DuplicatesAreCalledTwiceAndRemoveDropsTheLastAdded) {
    Engine::Event<int> event;
    std::string calls;
    char a = 'A', b = 'B';
    auto A = Delegate::Of(&a, [&calls](int) { calls += 'A'; });
    auto B = Delegate::Of(&b, [&calls](int) { calls += 'B'; });
    event.Add(A);
    event.Add(B);
    event.Add(A);
    event(0);
    EXPECT_EQ(calls, "ABA");
    // Of the entries A, B, A the last goes, leaving AB. Removing the first one instead would leave
    // BA.
    EXPECT_TRUE(event.Remove(A));
    calls.clear();
    event.Invoke(0);
    EXPECT_EQ(calls, "AB") << "the later A went";
    EXPECT_TRUE(event.Remove(A));
    EXPECT_FALSE(event.Remove(A));
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, ListenersBelongToTheInstanceNotToCopies) {
    struct Settings {
        Engine::Event<> changed;
        Engine::Relay<int> relay;
        ComboSignalForCopy signal;
    };
    int calls = 0;
    Settings original;
    original.changed.Add(Delegate::Of(&calls, [&calls]() { ++calls; }));
    original.relay.AddUnique(Delegate::Of(&calls, [&calls](int) { ++calls; }));
    original.signal.Subscribe(Delegate::Of(&calls, [&calls](int) { ++calls; }));

    Settings copy = original;
    EXPECT_EQ(copy.changed.Count(), 0u);
    EXPECT_EQ(copy.relay.ListenerCount(), 0u);
    EXPECT_EQ(copy.signal.ListenerCount(), 0u);
    // The source has no listeners, so an assignment that copied them would empty the original and
    // the count below would be 0. One call from each of the three lists makes 3.
    original = copy;  // assignment keeps the target's listeners
    original.changed.Invoke();
    original.relay.Dispatch(1);
    original.signal.Fire(1);
    EXPECT_EQ(calls, 3);
}

class RelayTest : public Engine::Testing::EngineTest {
protected:
    Action<int> L(char name, std::function<void()> then = {}) {
        return Delegate::Of(&_tokens[static_cast<unsigned char>(name)], [this, name, then](int) {
            calls += name;
            if (then) then();
        });
    }
    std::string Fire() {
        calls.clear();
        relay.Dispatch(0);
        return calls;
    }
    Engine::Relay<int> relay;
    std::string calls;

private:
    char _tokens[256] = {};
};

TEST_F(RelayTest, AddUniqueRefusesDuplicatesOfEveryKind) {
    EXPECT_TRUE(relay.AddUnique(L('A')));
    EXPECT_FALSE(relay.AddUnique(L('A')));
    EXPECT_FALSE(relay.AddOnce(L('A')));
    // A refused Bind reports failure through an unbound binding, as it has no bool to return.
    EXPECT_FALSE(relay.Bind(L('A')).IsBound());
    EXPECT_TRUE(relay.AddOnce(L('O')));
    EXPECT_FALSE(relay.AddUnique(L('O')));
    EXPECT_FALSE(relay.AddUnique(Action<int>()));
    EXPECT_EQ(relay.ListenerCount(), 2u);
}

TEST_F(RelayTest, BoundListenerSwitchesOffInPlaceAndStillCounts) {
    relay.AddUnique(L('A'));
    Engine::RelayBinding binding = relay.Bind(L('B'));
    relay.AddUnique(L('C'));
    ASSERT_TRUE(binding.IsBound());
    EXPECT_TRUE(binding.Enabled());
    EXPECT_EQ(Fire(), "ABC");

    // Disabling keeps the entry and its position, so the listener still blocks a duplicate and
    // returns between A and C when enabled.
    binding.SetEnabled(false);
    EXPECT_FALSE(binding.Enabled());
    EXPECT_EQ(Fire(), "AC");
    EXPECT_FALSE(relay.AddUnique(L('B'))) << "a disabled listener is still present";
    EXPECT_TRUE(relay.Contains(L('B')));

    binding.SetEnabled(true);
    EXPECT_EQ(Fire(), "ABC") << "back in its place";
    EXPECT_TRUE(relay.Remove(L('B')));
    EXPECT_FALSE(binding.IsBound());
    binding.SetEnabled(true);  // harmless
    // Enabling through the stale binding has not brought B back.
    EXPECT_EQ(Fire(), "AC");
}

TEST_F(RelayTest, OnceListenerIsRemovedBeforeItsCall) {
    // Starts as true, so that the false expected below can come from nowhere but the listener
    // itself.
    bool presentDuringCall = true;
    relay.AddUnique(L('A'));
    relay.AddOnce(L('O', [&] {
        presentDuringCall = relay.Contains(L('O'));
        // Accepted because the running entry is already gone. The new O carries no action, so it
        // runs in the second Fire and does not renew itself.
        relay.AddOnce(L('O'));  // may add itself again, for the next dispatch
    }));
    EXPECT_EQ(Fire(), "AO");
    EXPECT_FALSE(presentDuringCall);
    EXPECT_EQ(Fire(), "AO");
    relay.Remove(L('O'));
    EXPECT_EQ(Fire(), "A");
}

TEST_F(RelayTest, RemoveAllTakesPersistentAndOnceListeners) {
    relay.AddUnique(L('A'));
    relay.AddOnce(L('O'));
    relay.Bind(L('B'));
    relay.RemoveAll();
    EXPECT_EQ(relay.ListenerCount(), 0u);
    EXPECT_EQ(Fire(), "");
}

class ComboSignal : public Engine::Signal<ComboSignal, int> {};
class PlainSignal : public Engine::Signal<PlainSignal> {};

class SignalTest : public Engine::Testing::EngineTest {
protected:
    // The instances behind Get() outlive a test. Resetting before and after each one keeps
    // listeners that capture this fixture from surviving it.
    void SetUp() override { Engine::SignalHub::Reset(); }
    void TearDown() override {
        Engine::SignalHub::Reset();
        EngineTest::TearDown();
    }
    Action<int> L(char name) {
        return Delegate::Of(&_tokens[static_cast<unsigned char>(name)], [this, name](int) { calls += name; });
    }
    std::string calls;

private:
    char _tokens[256] = {};
};

TEST_F(SignalTest, AscendingOrderTiesInSubscriptionOrder) {
    ComboSignal& s = ComboSignal::Get();
    EXPECT_TRUE(s.Subscribe(L('a'), 5));
    EXPECT_TRUE(s.Subscribe(L('b')));
    EXPECT_TRUE(s.Subscribe(L('c'), -3));
    EXPECT_TRUE(s.AddListener(L('d'), 5));
    EXPECT_TRUE(s.Subscribe(L('e')));
    EXPECT_FALSE(s.Subscribe(L('a'), 0)) << "a duplicate is refused at any order";
    EXPECT_FALSE(s.Subscribe(L('a'), 5));
    s.Fire(1);
    // c has order -3, b and e share the default, and a and d share 5; within each tie the earlier
    // subscription runs first.
    EXPECT_EQ(calls, "cbead");
    EXPECT_TRUE(s.Unsubscribe(L('b')));
    EXPECT_TRUE(s.RemoveListener(L('e')));
    EXPECT_FALSE(s.Unsubscribe(L('e')));
    calls.clear();
    s.Fire(1);
    EXPECT_EQ(calls, "cad");
}

TEST_F(SignalTest, SubscribingAheadDuringFireDoesNotRepeatOrSkip) {
    ComboSignal& s = ComboSignal::Get();
    // Inserting X moves the running listener one place back, so a loop that relied on its index
    // would call A twice. Y lies ahead but is new, so it waits. The second pass has X, A, Y, B,
    // and its repeated subscriptions are refused as duplicates.
    s.Subscribe(Delegate::Of(&calls, [this](int) {
        calls += 'A';
        ComboSignal::Get().Subscribe(L('X'), -1);  // lands before the running listener
        ComboSignal::Get().Subscribe(L('Y'), 3);   // lands between it and B
    }));
    s.Subscribe(L('B'), 5);
    s.Fire(0);
    EXPECT_EQ(calls, "AB");
    calls.clear();
    s.Fire(0);
    EXPECT_EQ(calls, "XAYB");
}

TEST_F(SignalTest, GetIsSharedTheHubResetsAndPlainInstancesStandApart) {
    EXPECT_EQ(&ComboSignal::Get(), &ComboSignal::Get());
    // A directly constructed instance has its own list: firing the shared one does not reach m,
    // and resetting the hub does not remove it.
    ComboSignal member;
    ComboSignal::Get().Subscribe(L('s'));
    member.Subscribe(L('m'));
    ComboSignal::Get().Fire(0);
    EXPECT_EQ(calls, "s");

    int plainCalls = 0;
    PlainSignal::Get().Subscribe(Delegate::Of(&plainCalls, [&plainCalls]() { ++plainCalls; }));
    PlainSignal::Get().Fire();
    EXPECT_EQ(plainCalls, 1);

    Engine::SignalHub::Reset();
    EXPECT_EQ(ComboSignal::Get().ListenerCount(), 0u);
    EXPECT_EQ(PlainSignal::Get().ListenerCount(), 0u);
    EXPECT_EQ(member.ListenerCount(), 1u) << "the hub knows only the shared instances";
    // A lower bound, because other signal types used in the same process may be registered as
    // well.
    EXPECT_GE(Engine::SignalHub::Count(), 2u);
}

}  // namespace EventTests
