/*
 * Checks the thread's counters against code whose allocations are known in advance: several new
 * and delete forms, standard library containers, and a second thread. Each test opens an
 * AllocationScope and compares the difference since its start, so what was allocated earlier
 * doesn't matter. Where a test has a second phase, Restart moves the starting point.
 */
#include "engine/testing/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace Engine::Testing {
namespace {

// Over-aligned on common platforms, so new and delete of it go through the align_val_t forms.
struct alignas(64) Wide {
    char bytes[64];
};

// Keeps the optimiser from dropping allocations whose result is unused.
template <typename T>
void Keep(T* p) {
    // The empty asm takes the pointer as input and claims to touch memory, so the compiler must
    // assume the block is used.
    asm volatile("" : : "g"(p) : "memory");
}

TEST(AllocationCounterTest, CountsEveryForm) {
    AllocationScope scope;
    EXPECT_EQ(scope.Allocations(), 0u);

    int* one = new int(5);
    Keep(one);
    delete one;
    int* many = new int[10];
    Keep(many);
    delete[] many;
    int* quiet = new (std::nothrow) int(1);
    Keep(quiet);
    delete quiet;
    char* quietMany = new (std::nothrow) char[7];
    Keep(quietMany);
    delete[] quietMany;
    Wide* wide = new Wide();
    Keep(wide);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 64, 0u);
    delete wide;
    Wide* wides = new Wide[3];
    Keep(wides);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wides) % 64, 0u);
    delete[] wides;

    EXPECT_EQ(scope.Allocations(), 6u);
    EXPECT_EQ(scope.Deallocations(), 6u);
    // 1 + 10 + 1 ints, 7 chars and 1 + 3 Wides of 64 bytes. A lower bound, since an array new may
    // ask for extra bytes.
    EXPECT_GE(scope.Bytes(), sizeof(int) * 12 + 7 + 64 * 4);
}

TEST(AllocationCounterTest, SeesLibraryAllocationsAndReuse) {
    std::vector<int> values;
    AllocationScope scope;
    values.reserve(100);
    EXPECT_EQ(scope.Allocations(), 1u);
    EXPECT_EQ(scope.Bytes(), 100 * sizeof(int));

    scope.Restart();
    for (int i = 0; i < 100; ++i) values.push_back(i);
    values.clear();
    for (int i = 0; i < 100; ++i) values.push_back(i);
    // clear() keeps the capacity of 100, so neither round of pushes has to grow the vector.
    EXPECT_EQ(scope.Allocations(), 0u) << "reuse within capacity";

    auto shared = std::make_shared<std::string>(64, 'x');
    // 64 characters don't fit the string's internal buffer, so the text needs a block of its own.
    EXPECT_EQ(scope.Allocations(), 2u) << "one block for control and string, one for the text";
}

TEST(AllocationCounterTest, OtherThreadsDoNotCount) {
    // 0 holds the worker back, 1 lets it allocate, 2 says it has finished.
    std::atomic<int> stage{0};
    std::thread worker([&] {
        while (stage.load() != 1) std::this_thread::yield();
        for (int i = 0; i < 1000; ++i) {
            auto p = std::make_unique<int>(i);
            Keep(p.get());
        }
        stage.store(2);
    });
    // Opened after the thread is created, as starting a thread may itself allocate on this one.
    AllocationScope scope;
    stage.store(1);
    while (stage.load() != 2) std::this_thread::yield();
    EXPECT_EQ(scope.Allocations(), 0u);
    worker.join();
}

}  // namespace
}  // namespace Engine::Testing
