/*
 * Checks object lifetime by ending objects through MarkDestroyed, deletion or scope exit, then
 * reading Ref handles made beforehand. Handles are compared for liveness (against nullptr) and for
 * identity (against other handles), since the two diverge once an object is gone. Crate and Barrel
 * differ in whether they implement IDamageable, which gives the casts a matching and a
 * non-matching type. Slots and live counts come from one table shared by the process, so the tests
 * compare values read within a test and expect no fixed slot number.
 */
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/testing/EngineTest.h"

namespace ObjectTests {

using Engine::Object;
using Engine::ObjectState;
using Engine::Ref;

// Not derived from Object, so a Ref to it must find the slot through the dynamic_cast branch of
// Ref::ObjectOf.
class IDamageable {
    SA_INTERFACE(IDamageable, "Tests.Objects.IDamageable")
public:
    virtual ~IDamageable() = default;
    virtual int Health() const = 0;
};

class Crate : public Object, public IDamageable {
    SA_TYPE(Crate, "Tests.Objects.Crate", Object, IDamageable)
public:
    using Object::Object;
    int Health() const override { return 3; }
};

// An Object without IDamageable: the negative case for RefCast and Is.
class Barrel : public Object {
    SA_TYPE(Barrel, "Tests.Objects.Barrel", Object)
public:
    using Object::Object;
};

class ObjectTest : public Engine::Testing::EngineTest {};

// The three temporaries die before the next object is made, so their slots are free for reuse
// while their ids must still differ from all later ones.
TEST_F(ObjectTest, InstanceIdsAreNonzeroAndNeverReused) {
    std::vector<std::int64_t> seen;
    for (int i = 0; i < 3; ++i) {
        auto temp = std::make_unique<Crate>("temp");
        seen.push_back(temp->InstanceId());
    }
    Crate kept("kept");
    Crate copy(kept);
    seen.push_back(kept.InstanceId());
    seen.push_back(copy.InstanceId());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NE(seen[i], 0);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(seen[i], seen[j]);
    }
    // A copy is a new object under the same name.
    EXPECT_EQ(copy.Name(), "kept");
    // Both objects are alive and so hold different slots; equal names play no part in handle
    // equality.
    EXPECT_NE(Ref<Crate>(&copy), Ref<Crate>(&kept));
    copy.SetName("renamed");
    EXPECT_EQ(copy.Name(), "renamed");
    EXPECT_EQ(kept.Name(), "kept");
}

TEST_F(ObjectTest, RefReadsEmptyOnceDestroyedButPendingReadsAlive) {
    Crate crate("crate");
    Ref<Crate> ref(&crate);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref.Get(), &crate);
    EXPECT_EQ(ref->Health(), 3);
    EXPECT_FALSE(ref == nullptr);

    // Only the first call finds the state Alive. DestroyPending leaves the slot and its generation
    // alone, which is why the handle still resolves.
    EXPECT_TRUE(crate.MarkDestroyPending());
    EXPECT_FALSE(crate.MarkDestroyPending()) << "a second destroy does nothing";
    EXPECT_EQ(crate.State(), ObjectState::DestroyPending);
    EXPECT_TRUE(crate.IsAlive());
    EXPECT_EQ(ref.Get(), &crate) << "pending reads alive until the end of the frame";

    EXPECT_TRUE(crate.MarkDestroyed());
    EXPECT_FALSE(crate.MarkDestroyed());
    EXPECT_FALSE(crate.MarkDestroyPending());
    EXPECT_EQ(crate.State(), ObjectState::Destroyed);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(nullptr == ref);
    EXPECT_FALSE(Engine::IsAlive(&crate));

    // A handle made from a destroyed object is empty too.
    EXPECT_EQ(Ref<Crate>(&crate), nullptr);
}

// No MarkDestroyed call here: deletion alone has to give up the slot. The live count is read just
// before the delete because other objects may hold slots too.
TEST_F(ObjectTest, DeletingAnObjectEmptiesItsRefs) {
    auto crate = std::make_unique<Crate>("crate");
    Ref<Object> ref(crate.get());
    const std::uint32_t live = Object::LiveCount();
    crate.reset();
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(Object::LiveCount(), live - 1);
}

// With a freed first and c second, the free list hands out c's slot, then a's. b stays alive
// throughout, so its slot is not up for reuse.
TEST_F(ObjectTest, FreedSlotsAreReusedLastInFirstOutWithoutReviving) {
    auto a = std::make_unique<Crate>("a");
    auto b = std::make_unique<Crate>("b");
    auto c = std::make_unique<Crate>("c");
    const Ref<Crate> refA(a.get());
    const Ref<Crate> refC(c.get());
    const std::uint32_t slotA = a->SlotIndex();
    const std::uint32_t slotC = c->SlotIndex();
    a.reset();
    c.reset();

    Crate x("x");  // takes the slot freed last (c's)
    Crate y("y");  // then a's
    EXPECT_EQ(x.SlotIndex(), slotC);
    EXPECT_EQ(y.SlotIndex(), slotA);
    EXPECT_EQ(refA, nullptr) << "a reused slot does not revive an old handle";
    EXPECT_EQ(refC, nullptr);
    // Both handles carry the same slot index here; only the generation tells them apart.
    EXPECT_NE(refC, Ref<Crate>(&x));
    EXPECT_EQ(Ref<Crate>(&x).Get(), &x);
    EXPECT_EQ(b->Name(), "b");
}

// Equality and hash read just the stored index and generation, never the slot table, so a Ref can
// stay a key in a hashed container after its object dies. Index 3 with generation 2, for example,
// always hashes the value 0x0000000300000002.
TEST_F(ObjectTest, IdentityAndHashSurviveDestruction) {
    auto crate = std::make_unique<Crate>("crate");
    const Ref<Crate> ref(crate.get());
    const Ref<Crate> same(crate.get());
    const Ref<Object> asObject = ref;  // implicit upcast
    const std::size_t hashBefore = ref.Hash();
    std::unordered_set<Ref<Crate>> set{ref};

    EXPECT_EQ(ref, same);
    EXPECT_EQ(asObject, Ref<Object>(crate.get()));
    crate.reset();

    EXPECT_EQ(ref.Hash(), hashBefore);
    EXPECT_EQ(ref, same) << "identity, not liveness";
    // The empty handle is index 0 with generation 0, and a live slot's generation is never 0, so a
    // dead handle cannot equal it even when it came from slot 0.
    EXPECT_NE(ref, Ref<Crate>()) << "a dead handle is not the empty handle";
    EXPECT_EQ(set.count(same), 1u) << "a dead key is still found";
    EXPECT_EQ(Ref<Crate>(), nullptr);
    EXPECT_EQ(Ref<Crate>(), Ref<Crate>(nullptr));
}

TEST_F(ObjectTest, RefCastUsesTheRuntimeType) {
    Crate crate("crate");
    Barrel barrel("barrel");
    const Ref<Object> crateRef(&crate);
    const Ref<Object> barrelRef(&barrel);

    // RefCast runs dynamic_cast on Get(), so a wrong type and an empty source both end as a null
    // pointer and thus an empty handle.
    EXPECT_EQ(Engine::RefCast<Crate>(crateRef).Get(), &crate);
    EXPECT_EQ(Engine::RefCast<Crate>(barrelRef), nullptr);
    EXPECT_EQ(Engine::RefCast<Crate>(Ref<Object>()), nullptr);

    // A handle can hold an interface an object implements (cross-cast).
    Ref<IDamageable> damageable = Engine::RefCast<IDamageable>(crateRef);
    ASSERT_TRUE(damageable);
    EXPECT_EQ(damageable->Health(), 3);
    // The handle stores an IDamageable pointer, while GetObject takes the Object pointer from the
    // slot table, so no cast back is needed.
    EXPECT_EQ(damageable.GetObject(), &crate);
    EXPECT_TRUE(Engine::Is<IDamageable>(crateRef));
    EXPECT_FALSE(Engine::Is<IDamageable>(barrelRef));
    // The crate's memory is still valid here; Is turns false because Get() returns null before the
    // cast.
    crate.MarkDestroyed();
    EXPECT_EQ(damageable, nullptr);
    EXPECT_FALSE(Engine::Is<Crate>(crateRef));
}

TEST_F(ObjectTest, RepointMovesAHandleToAnotherObject) {
    Crate original("original");
    Crate copy(original);
    Ref<Crate> ref(&original);
    ref.Repoint(&copy);
    EXPECT_EQ(ref.Get(), &copy);
    EXPECT_EQ(ref, Ref<Crate>(&copy));
    // Reset clears index and generation as well as the pointer, so the result equals a default
    // handle by identity and not just by reading empty.
    ref.Reset();
    EXPECT_EQ(ref, Ref<Crate>());
}

TEST_F(ObjectTest, RefIsThreeWordsAndTriviallyCopyable) {
    // An 8-byte pointer plus two 4-byte integers, so the figure holds for 64-bit targets. A
    // user-written copy constructor or destructor in Ref would break the two checks below.
    EXPECT_EQ(sizeof(Ref<Object>), 16u);
    EXPECT_TRUE(std::is_trivially_copyable_v<Ref<Object>>);
    EXPECT_TRUE(std::is_trivially_destructible_v<Ref<Object>>);
}

TEST_F(ObjectTest, DestroyedListenersRunOnceInOrderAndSurviveExceptions) {
    ExpectError("InvalidOperationError: listener failed");
    auto crate = std::make_unique<Crate>("crate");
    std::vector<std::string> calls;
    crate->AddDestroyedListener([&](Object& o) { calls.push_back("first " + o.Name()); });
    const auto removed = crate->AddDestroyedListener([&](Object&) { calls.push_back("removed"); });
    crate->AddDestroyedListener([&](Object&) { throw Engine::InvalidOperationError("listener failed"); });
    // Runs after the listener that throws, so its entry proves the exception did not end the loop.
    // It records "dead" because the state is already Destroyed when listeners run.
    crate->AddDestroyedListener([&](Object& o) {
        calls.push_back(o.IsAlive() ? "alive" : "dead");
    });
    EXPECT_TRUE(crate->RemoveDestroyedListener(removed));
    // A token works once; removing it again finds nothing and returns false.
    EXPECT_FALSE(crate->RemoveDestroyedListener(removed));

    crate->MarkDestroyed();
    crate.reset();  // deleting a destroyed object runs nothing again
    EXPECT_EQ(calls, (std::vector<std::string>{"first crate", "dead"}));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "InvalidOperationError: listener failed"));
}

TEST(ObjectDeathTest, ArrowOnADeadRefAsserts) {
    // The threadsafe style runs the test again from its start in a child process, so the setup
    // below executes there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Ref<Crate> ref;
    {
        Crate crate("gone");
        ref = Ref<Crate>(&crate);
    }
    // The handle's raw pointer is still non-null, so it is the generation check that makes Get()
    // return null and the assertion fire. The test needs a build in which SA_ASSERT ends the
    // process.
    EXPECT_DEATH((void)ref->Health(), "use of an empty or destroyed Ref");
}

}  // namespace ObjectTests
