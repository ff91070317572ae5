/*
 * Pins down how the pools hand things out: object pools serve the latest return first, array pools
 * match type and exact length, and the spline cache serves its oldest array first, growing it if
 * needed. The list, array and float caches are static and outlive each test, so a test that counts
 * on an unused pool depends on what ran before it in the process.
 */
#include <gtest/gtest.h>

#include "arena/data_structures/ArraysPool.h"
#include "arena/data_structures/CubicSpline.h"
#include "arena/data_structures/ObjectsPool.h"
#include "engine/testing/EngineTest.h"

namespace DataStructures {
namespace {

struct Item {
    int value = 0;
};

TEST(ObjectsPoolWithNotification, PrefillsDistinctReadyItems) {
    struct Item : IObjectsPoolItem {
        bool inPool = false;
        bool InPool() const override { return inPool; }
        void SetInPool(bool v) override { inPool = v; }
        void Spawned() override {}
        void Despawned() override {}
    };
    // Prefilled items are marked as pooled without being told so; without the mark the first Get
    // would log an already spawned error.
    ObjectsPoolWithNotification<Item> pool(3);
    ASSERT_EQ(pool.Iterate().size(), 3u);
    Item* a = pool.Get();
    Item* b = pool.Get();
    Item* c = pool.Get();
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    for (Item* item : {a, b, c}) {
        EXPECT_FALSE(item->inPool);
        pool.Dispose(item);
    }
}

TEST(ObjectsPool, PrefillsAndReturnsTheMostRecentItem) {
    int made = 0;
    ObjectsPool<Item> pool(2, [&] {
        ++made;
        return std::make_unique<Item>();
    });
    EXPECT_EQ(made, 2);
    Item* a = pool.Get();
    Item* b = pool.Get();
    Item* c = pool.Get();  // empty: made on demand
    EXPECT_EQ(made, 3);
    EXPECT_NE(a, b);
    c->value = 42;
    // The pool works as a stack, so the item just returned is the next one out.
    pool.Dispose(c);
    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(c->value, 42);  // nothing is reset
    pool.Dispose(a);
    pool.Dispose(b);
    pool.Dispose(c);
}

struct Skin : IObjectsPoolItem {
    bool inPool = false;
    std::vector<std::string>* events = nullptr;
    bool InPool() const override { return inPool; }
    void SetInPool(bool v) override { inPool = v; }
    void Spawned() override { events->push_back("spawned"); }
    void Despawned() override { events->push_back("despawned"); }
    std::string ToString() const { return "Skin"; }
};

class NotifyingPoolTest : public Engine::Testing::EngineTest {};

TEST_F(NotifyingPoolTest, NotifiesAndRefusesADoubleReturn) {
    std::vector<std::string> events;
    ObjectsPoolWithNotification<Skin> pool(1, [&] {
        auto s = std::make_unique<Skin>();
        s->events = &events;
        return s;
    });
    Skin* s = pool.Get();
    EXPECT_FALSE(s->inPool);
    Skin* fresh = pool.Get();  // made new: no notification
    // The single prefilled skin was notified when taken; the second Get found no idle item, so its
    // new skin added no event.
    EXPECT_EQ(events, std::vector<std::string>{"spawned"});

    pool.Dispose(s);
    ExpectError("Object Skin is already in the pool!");
    pool.Dispose(s);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Object Skin is already in the pool!"), 1u);
    // The refused return must not store the pointer again, or two later Get calls would hand the
    // same skin to two users.
    EXPECT_EQ(pool.Iterate().size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"spawned", "despawned"}));
    EXPECT_EQ(pool.Get(), s);
    pool.Dispose(fresh);
}

TEST(ListPool, ListsComeBackEmpty) {
    auto* list = ListPool<int>::Get();
    list->assign({1, 2, 3});
    ListPool<int>::Release(list);
    auto* again = ListPool<int>::Get();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    ListPool<int>::Release(again);
}

TEST(ArraysPool, KeyedByTypeAndExactLength) {
    // Zeros are certain only for a newly made array, so no earlier test may have released an int
    // array of length 3.
    std::vector<int> a = ArraysPool::Get<int>(3);
    EXPECT_EQ(a, (std::vector<int>{0, 0, 0}));
    a[1] = 7;
    const int* storage = a.data();
    ArraysPool::Release(std::move(a));

    std::vector<int> four = ArraysPool::Get<int>(4);
    EXPECT_EQ(four.size(), 4u);
    std::vector<int> same = ArraysPool::Get<int>(3);
    EXPECT_EQ(same.data(), storage);
    EXPECT_EQ(same[1], 7);  // contents as the last user left them
    // Each element type has its own map, so the length alone does not match the int array.
    std::vector<float> other = ArraysPool::Get<float>(3);
    EXPECT_NE(static_cast<const void*>(other.data()), static_cast<const void*>(storage));
}

TEST(FloatArrayCache, RoundsUpAndServesOldestFirst) {
    using Cache = CubicSpline::FloatArrayCache;
    struct Case {
        int n;
        std::size_t size;
    };
    // Rounding adds 999 and divides by whole thousands: 1001 gives 2000 / 1000 = 2 chunks, and 0
    // stays 0. The sizes hold only while the cache is empty, since a cached array would be served
    // at its own length.
    for (const Case c : {Case{1, 1000}, Case{1000, 1000}, Case{1001, 2000}, Case{0, 0}}) {
        std::vector<float> a = Cache::Acquire(c.n);
        EXPECT_EQ(a.size(), c.size) << c.n;
        // Do not release: keep the cache empty for the cases.
    }
    std::vector<float> first = Cache::Acquire(1);
    first[0] = 5.0f;
    std::vector<float> second = Cache::Acquire(1);
    const float* firstData = first.data();
    Cache::Release(std::move(first));
    Cache::Release(std::move(second));

    // The resize keeps the existing elements, so the marker 5 shows which array was served.
    std::vector<float> grown = Cache::Acquire(2500);  // oldest, grown to 3000
    EXPECT_EQ(grown.size(), 3000u);
    EXPECT_EQ(grown[0], 5.0f);
    // The remaining array is already long enough for 500 and comes back at its full 1000.
    std::vector<float> kept = Cache::Acquire(500);
    EXPECT_EQ(kept.size(), 1000u);
    (void)firstData;
}

}  // namespace
}  // namespace DataStructures
