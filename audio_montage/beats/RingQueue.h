#pragma once
// A first-in first-out queue over one fixed buffer: the beat histories push
// one entry and drop the oldest every frame, which a std::deque pays for with
// a new block every few hundred entries. Capacity is set once; pushing into a
// full queue is a programming fault (callers drop the oldest first).
//
//   RingQueue<float> q(3);  push 1 2 3, pop, push 4  ->  2 3 4   (At(0) == 2)
#include <cstddef>
#include <vector>

#include "engine/core/Assert.h"

namespace Framework::Audio {

template <typename T>
class RingQueue {
public:
    explicit RingQueue(std::size_t capacity = 0) : _items(capacity) {}

    // Empties the queue and makes room for `capacity` entries.
    void Reserve(std::size_t capacity) {
        _items.assign(capacity, T{});
        _head = 0;
        _count = 0;
    }
    std::size_t Capacity() const { return _items.size(); }
    std::size_t Count() const { return _count; }
    bool Empty() const { return _count == 0; }

    void Push(const T& value) {
        SA_ASSERT(_count < _items.size(), "RingQueue is full");
        _items[(_head + _count) % _items.size()] = value;
        ++_count;
    }
    T Pop() {
        SA_ASSERT(_count > 0, "RingQueue is empty");
        T value = _items[_head];
        _head = (_head + 1) % _items.size();
        --_count;
        return value;
    }
    // From the oldest (0) to the newest (Count() - 1).
    const T& At(std::size_t index) const { return _items[(_head + index) % _items.size()]; }
    T& At(std::size_t index) { return _items[(_head + index) % _items.size()]; }
    void Clear() {
        _head = 0;
        _count = 0;
    }

private:
    std::vector<T> _items;
    std::size_t _head = 0;
    std::size_t _count = 0;
};

}  // namespace Framework::Audio
