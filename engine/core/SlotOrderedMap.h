#pragma once
// Hash map and set that enumerate in slot order: entries sit in a slot
// vector, removed slots go on a last-in-first-out free list, and a new key
// takes the slot removed most recently, else a new slot at the end. So the
// order is the insertion order, except that a key added after removals takes
// the place of the most recently removed key:
//
//   add A B C, remove A, remove C, add X, add Y  ->  Y B X
//
// Emptying the map by removals keeps the free list; only Clear resets it.
// Updating a key keeps its slot. Lookup is O(1) through an open-addressing
// index of slot numbers. Removing entries while iterating is allowed (a
// removed entry not yet reached is skipped); adding while an iterator is
// alive asserts. Reusing slots within the reserved capacity allocates nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Errors.h"

namespace Engine {

namespace Detail {

template <typename Entry, typename Key, typename KeyOf, typename Hash, typename Eq>
class SlotTable {
public:
    static constexpr std::uint32_t NoSlot = UINT32_MAX;

    SlotTable() = default;
    SlotTable(const SlotTable& other) : SlotTable() { CopyFrom(other); }
    SlotTable& operator=(const SlotTable& other) {
        if (this != &other) {
            SA_ASSERT(_iterators == 0, "assigning to a map while iterating it");
            CopyFrom(other);
        }
        return *this;
    }
    SlotTable(SlotTable&& other) noexcept { Swap(other); }
    SlotTable& operator=(SlotTable&& other) noexcept {
        if (this != &other) {
            SA_ASSERT(_iterators == 0 && other._iterators == 0, "moving a map while iterating it");
            SlotTable empty;
            Swap(empty);
            Swap(other);
        }
        return *this;
    }

    std::size_t Count() const noexcept { return _count; }
    bool Empty() const noexcept { return _count == 0; }
    std::size_t SlotCount() const noexcept { return _slots.size(); }

    void Reserve(std::size_t n) {
        SA_ASSERT(_iterators == 0, "reserving in a map or set while iterating it");
        _slots.reserve(n);
        if (BucketsNeeded(n) > _buckets.size()) Rehash(BucketsNeeded(n));
    }

    // Slot index of the key, or NoSlot.
    std::uint32_t Find(const Key& key) const noexcept {
        if (_buckets.empty()) return NoSlot;
        const std::size_t mask = _buckets.size() - 1;
        for (std::size_t b = Home(key); ; b = (b + 1) & mask) {
            const std::uint32_t s = _buckets[b];
            if (s == 0) return NoSlot;
            if (_eq(KeyOf{}(*_slots[s - 1].entry), key)) return s - 1;
        }
    }

    // Emplaces a new entry (the key must be absent); returns its slot.
    template <typename... A>
    std::uint32_t EmplaceNew(A&&... args) {
        SA_ASSERT(_iterators == 0, "adding to a map or set while iterating it");
        std::uint32_t slot;
        if (_freeHead != NoSlot) {
            slot = _freeHead;
            _slots[slot].entry.emplace(std::forward<A>(args)...);
            _freeHead = _slots[slot].nextFree;
            _slots[slot].nextFree = NoSlot;
        } else {
            SA_ASSERT(_slots.size() < NoSlot - 1, "map too large");
            if (BucketsNeeded(_slots.size() + 1) > _buckets.size()) Rehash(BucketsNeeded(_slots.size() + 1));
            _slots.emplace_back();
            slot = static_cast<std::uint32_t>(_slots.size() - 1);
            try {
                _slots[slot].entry.emplace(std::forward<A>(args)...);
            } catch (...) {
                _slots.pop_back();
                throw;
            }
        }
        InsertIndex(slot);
        ++_count;
        return slot;
    }

    bool Erase(const Key& key) noexcept {
        const std::uint32_t slot = Find(key);
        if (slot == NoSlot) return false;
        EraseSlot(slot);
        return true;
    }

    void EraseSlot(std::uint32_t slot) noexcept {
        RemoveIndex(slot);
        _slots[slot].entry.reset();
        _slots[slot].nextFree = _freeHead;
        _freeHead = slot;
        --_count;
    }

    void Clear() noexcept {
        _slots.clear();
        std::fill(_buckets.begin(), _buckets.end(), 0u);
        _freeHead = NoSlot;
        _count = 0;
    }

    Entry* At(std::uint32_t slot) noexcept { return &*_slots[slot].entry; }
    const Entry* At(std::uint32_t slot) const noexcept { return &*_slots[slot].entry; }
    bool Used(std::size_t slot) const noexcept { return _slots[slot].entry.has_value(); }

    // Iterators count themselves so that an add during iteration is caught.
    template <bool Const, typename Value>
    class Iterator {
    public:
        using TableRef = std::conditional_t<Const, const SlotTable*, SlotTable*>;
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<Value>;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator() noexcept = default;
        Iterator(TableRef table, std::size_t slot) noexcept : _table(table), _slot(slot) {
            Attach();
            SkipFree();
        }
        Iterator(const Iterator& o) noexcept : _table(o._table), _slot(o._slot) { Attach(); }
        Iterator& operator=(const Iterator& o) noexcept {
            if (this != &o) {
                Detach();
                _table = o._table;
                _slot = o._slot;
                Attach();
            }
            return *this;
        }
        ~Iterator() { Detach(); }

        reference operator*() const noexcept { return *_table->At(static_cast<std::uint32_t>(_slot)); }
        pointer operator->() const noexcept { return &**this; }
        Iterator& operator++() noexcept {
            ++_slot;
            SkipFree();
            return *this;
        }
        Iterator operator++(int) noexcept {
            Iterator copy(*this);
            ++*this;
            return copy;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) noexcept {
            // Every end() compares equal, also after removals shrank nothing.
            const bool aEnd = a._table == nullptr || a._slot >= a._table->SlotCount();
            const bool bEnd = b._table == nullptr || b._slot >= b._table->SlotCount();
            if (aEnd || bEnd) return aEnd == bEnd;
            return a._table == b._table && a._slot == b._slot;
        }
        std::uint32_t Slot() const noexcept { return static_cast<std::uint32_t>(_slot); }

    private:
        void Attach() noexcept {
            if (_table != nullptr) ++_table->_iterators;
        }
        void Detach() noexcept {
            if (_table != nullptr) --_table->_iterators;
        }
        void SkipFree() noexcept {
            if (_table == nullptr) return;
            while (_slot < _table->_slots.size() && !_table->Used(_slot)) ++_slot;
        }

        TableRef _table = nullptr;
        std::size_t _slot = 0;
    };

private:
    struct Slot {
        std::optional<Entry> entry;
        std::uint32_t nextFree = NoSlot;
    };

    static std::size_t BucketsNeeded(std::size_t slots) noexcept {
        // At most half full: short probe runs.
        std::size_t n = 8;
        while (n < slots * 2) n *= 2;
        return n;
    }

    std::size_t Home(const Key& key) const noexcept {
        // Fibonacci hashing spreads identity hashes (ints, aligned pointers).
        const std::uint64_t h = static_cast<std::uint64_t>(_hash(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> _shift);
    }

    void InsertIndex(std::uint32_t slot) noexcept {
        const std::size_t mask = _buckets.size() - 1;
        std::size_t b = Home(KeyOf{}(*_slots[slot].entry));
        while (_buckets[b] != 0) b = (b + 1) & mask;
        _buckets[b] = slot + 1;
    }

    // Linear-probing deletion by backward shift: no tombstones, so probe
    // runs never grow from churn.
    void RemoveIndex(std::uint32_t slot) noexcept {
        const std::size_t mask = _buckets.size() - 1;
        std::size_t i = Home(KeyOf{}(*_slots[slot].entry));
        while (_buckets[i] != slot + 1) i = (i + 1) & mask;
        std::size_t j = i;
        for (;;) {
            j = (j + 1) & mask;
            const std::uint32_t s = _buckets[j];
            if (s == 0) break;
            const std::size_t k = Home(KeyOf{}(*_slots[s - 1].entry));
            // The entry at j may fill the hole at i unless its home lies
            // cyclically in (i, j].
            const bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
            if (stays) continue;
            _buckets[i] = s;
            i = j;
        }
        _buckets[i] = 0;
    }

    void Rehash(std::size_t buckets) {
        _buckets.assign(buckets, 0u);
        int bits = 0;
        while ((std::size_t{1} << bits) < buckets) ++bits;
        _shift = 64 - bits;
        for (std::uint32_t s = 0; s < _slots.size(); ++s) {
            if (_slots[s].entry) InsertIndex(s);
        }
    }

    void CopyFrom(const SlotTable& other) {
        _slots = other._slots;
        _buckets = other._buckets;
        _shift = other._shift;
        _freeHead = other._freeHead;
        _count = other._count;
    }

    void Swap(SlotTable& other) noexcept {
        std::swap(_slots, other._slots);
        std::swap(_buckets, other._buckets);
        std::swap(_shift, other._shift);
        std::swap(_freeHead, other._freeHead);
        std::swap(_count, other._count);
    }

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _buckets;  // slot + 1, 0 = empty
    int _shift = 61;
    std::uint32_t _freeHead = NoSlot;
    std::size_t _count = 0;
    mutable std::size_t _iterators = 0;
    [[no_unique_address]] Hash _hash{};
    [[no_unique_address]] Eq _eq{};
};

struct PairKey {
    template <typename P>
    const auto& operator()(const P& p) const noexcept {
        return p.first;
    }
};
struct SelfKey {
    template <typename K>
    const K& operator()(const K& k) const noexcept {
        return k;
    }
};

}  // namespace Detail

template <typename K, typename V, typename Hash = std::hash<K>, typename Eq = std::equal_to<K>>
class SlotOrderedMap {
    using Table = Detail::SlotTable<std::pair<const K, V>, K, Detail::PairKey, Hash, Eq>;

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename Table::template Iterator<false, value_type>;
    using const_iterator = typename Table::template Iterator<true, const value_type>;

    SlotOrderedMap() = default;
    SlotOrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) Set(item.first, item.second);
    }

    std::size_t Count() const noexcept { return _table.Count(); }
    std::size_t size() const noexcept { return _table.Count(); }
    bool Empty() const noexcept { return _table.Empty(); }
    // Room for n entries: adding up to n keys then allocates nothing.
    void Reserve(std::size_t n) { _table.Reserve(n); }

    bool ContainsKey(const K& key) const noexcept { return _table.Find(key) != Table::NoSlot; }
    V* Find(const K& key) noexcept {
        const auto s = _table.Find(key);
        return s == Table::NoSlot ? nullptr : &_table.At(s)->second;
    }
    const V* Find(const K& key) const noexcept {
        const auto s = _table.Find(key);
        return s == Table::NoSlot ? nullptr : &_table.At(s)->second;
    }
    bool TryGetValue(const K& key, V& value) const {
        const V* v = Find(key);
        if (v == nullptr) return false;
        value = *v;
        return true;
    }
    // The value of a present key; ArgumentError when absent.
    V& At(const K& key) {
        V* v = Find(key);
        if (v == nullptr) throw ArgumentError("The given key was not present in the dictionary.", "key");
        return *v;
    }
    const V& At(const K& key) const { return const_cast<SlotOrderedMap*>(this)->At(key); }

    // Adds a new key; false (nothing changed) when present.
    bool TryAdd(const K& key, V value) {
        if (ContainsKey(key)) return false;
        _table.EmplaceNew(key, std::move(value));
        return true;
    }
    // Adds a new key; ArgumentError when present.
    void Add(const K& key, V value) {
        if (!TryAdd(key, std::move(value))) {
            throw ArgumentError("An item with the same key has already been added.", "key");
        }
    }
    // Adds or updates; an update keeps the key's slot.
    V& Set(const K& key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            return *v;
        }
        return _table.At(_table.EmplaceNew(key, std::move(value)))->second;
    }
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        return _table.At(_table.EmplaceNew(key, V{}))->second;
    }

    bool Remove(const K& key) noexcept { return _table.Erase(key); }
    bool Remove(const K& key, V& removed) {
        const auto s = _table.Find(key);
        if (s == Table::NoSlot) return false;
        removed = std::move(_table.At(s)->second);
        _table.EraseSlot(s);
        return true;
    }
    // Removes the entry at an iterator; the iterator stays usable for ++.
    void Erase(const iterator& it) noexcept { _table.EraseSlot(it.Slot()); }
    // Empties the map and its free list.
    void Clear() noexcept { _table.Clear(); }

    iterator begin() noexcept { return iterator(&_table, 0); }
    iterator end() noexcept { return iterator(&_table, _table.SlotCount()); }
    const_iterator begin() const noexcept { return const_iterator(&_table, 0); }
    const_iterator end() const noexcept { return const_iterator(&_table, _table.SlotCount()); }

private:
    Table _table;
};

template <typename K, typename Hash = std::hash<K>, typename Eq = std::equal_to<K>>
class SlotOrderedSet {
    using Table = Detail::SlotTable<K, K, Detail::SelfKey, Hash, Eq>;

public:
    using key_type = K;
    using value_type = K;
    using iterator = typename Table::template Iterator<true, const K>;
    using const_iterator = iterator;

    SlotOrderedSet() = default;
    SlotOrderedSet(std::initializer_list<K> items) {
        for (const auto& item : items) Add(item);
    }

    std::size_t Count() const noexcept { return _table.Count(); }
    std::size_t size() const noexcept { return _table.Count(); }
    bool Empty() const noexcept { return _table.Empty(); }
    void Reserve(std::size_t n) { _table.Reserve(n); }

    bool Contains(const K& key) const noexcept { return _table.Find(key) != Table::NoSlot; }
    // False (nothing changed) when present.
    bool Add(const K& key) {
        if (Contains(key)) return false;
        _table.EmplaceNew(key);
        return true;
    }
    bool Remove(const K& key) noexcept { return _table.Erase(key); }
    void Erase(const iterator& it) noexcept { const_cast<Table&>(_table).EraseSlot(it.Slot()); }
    void Clear() noexcept { _table.Clear(); }

    iterator begin() const noexcept { return iterator(&_table, 0); }
    iterator end() const noexcept { return iterator(&_table, _table.SlotCount()); }

private:
    Table _table;
};

}  // namespace Engine
