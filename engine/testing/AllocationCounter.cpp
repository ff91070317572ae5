// Replacement of the global operator new and delete forms. The sanitizers
// intercept malloc and free underneath, so heap checks keep working.
#include "engine/testing/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace Engine::Testing {

namespace {
// Constant-initialised and trivially destructible: usable from any thread at
// any time, also while a thread's other locals are being torn down.
thread_local std::uint64_t allocationCount = 0;
// Sizes as the caller asked for them, before the zero-size bump and the alignment rounding: `new
// char[0]` adds one allocation and 0 bytes.
thread_local std::uint64_t allocationBytes = 0;
thread_local std::uint64_t deallocationCount = 0;

// Common body of the operator new forms. An alignment of 0 marks a form without align_val_t and
// leads to malloc. The counters move once, before the first attempt, so a request that fails is
// counted too and retries are not counted again.
void* Allocate(std::size_t size, std::size_t alignment, bool nothrow) {
    ++allocationCount;
    allocationBytes += size;
    // operator new must return a non-null pointer for size 0, while malloc(0) may return null,
    // which the loop would take for exhausted memory.
    if (size == 0) size = 1;
    // The standard's retry protocol: a new-handler may free some memory and return, after which
    // the allocation is tried again. The loop ends with a block, with no handler installed, or
    // with a handler that doesn't return normally.
    for (;;) {
        void* p = nullptr;
        if (alignment <= alignof(std::max_align_t)) {
            p = std::malloc(size);
        } else {
            // aligned_alloc wants a multiple of the alignment.
            const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
            // A request of 70 bytes at alignment 64 becomes (70 + 63) / 64 * 64 = 128. Blocks from
            // aligned_alloc go back through plain free, so Release needs no alignment.
            p = std::aligned_alloc(alignment, rounded);
        }
        if (p != nullptr) return p;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            if (nothrow) return nullptr;
            throw std::bad_alloc();
        }
        if (nothrow) {
            // The nothrow operators are noexcept, so an exception leaving the handler would end
            // the process; it becomes a null result instead.
            try {
                handler();
            } catch (...) {
                return nullptr;
            }
        } else {
            handler();
        }
    }
}

// Common body of the operator delete forms. Null returns before the counter, so deleting a null
// pointer leaves the count unchanged.
void Release(void* p) noexcept {
    if (p == nullptr) return;
    ++deallocationCount;
    std::free(p);
}

}  // namespace

// Returns a snapshot by value without allocating, so taking one doesn't disturb the counts that
// AllocationScope subtracts.
AllocationCounts ThreadAllocationCounts() noexcept {
    return AllocationCounts{allocationCount, allocationBytes, deallocationCount};
}

}  // namespace Engine::Testing

using Engine::Testing::Allocate;
using Engine::Testing::Release;

// NOLINTBEGIN: the standard's replaceable signatures.
void* operator new(std::size_t size) { return Allocate(size, 0, false); }
void* operator new[](std::size_t size) { return Allocate(size, 0, false); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0, true); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0, true); }
// The compiler picks the align_val_t forms for types aligned beyond the default new alignment.
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a), false); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a), false); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a), true);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a), true);
}

void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
// The size and alignment arguments of these forms are ignored, because free needs only the
// pointer.
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
// NOLINTEND
