#pragma once
// Counts heap allocations of the current thread, for tests and benchmarks of
// code that must not allocate (per-tick work, dispatch, handle copies).
// Linking engine/testing replaces every global operator new and delete form;
// the counts are thread_local, so other threads do not interfere.
//
//   Engine::Testing::AllocationScope scope;
//   world.Tick();
//   EXPECT_EQ(scope.Allocations(), 0u);
#include <cstddef>
#include <cstdint>

namespace Engine::Testing {

struct AllocationCounts {
    std::uint64_t allocations = 0;    // operator new calls
    std::uint64_t bytes = 0;          // bytes asked for by them
    std::uint64_t deallocations = 0;  // operator delete calls with a non-null pointer
};

// Totals of the calling thread since it started.
AllocationCounts ThreadAllocationCounts() noexcept;

// Counts from its construction on.
class AllocationScope {
public:
    AllocationScope() noexcept : _start(ThreadAllocationCounts()) {}
    std::uint64_t Allocations() const noexcept { return ThreadAllocationCounts().allocations - _start.allocations; }
    std::uint64_t Bytes() const noexcept { return ThreadAllocationCounts().bytes - _start.bytes; }
    std::uint64_t Deallocations() const noexcept {
        return ThreadAllocationCounts().deallocations - _start.deallocations;
    }
    void Restart() noexcept { _start = ThreadAllocationCounts(); }

private:
    AllocationCounts _start;
};

}  // namespace Engine::Testing
