#pragma once
// The listener list behind Event, Relay and Signal, and their one dispatch rule:
// a dispatch calls, in order, the listeners present when it started and not
// removed before their turn (a listener removing itself included). Listeners
// added during a dispatch run only in later or nested dispatches. Clear stops
// the rest of every running dispatch. Removal leaves a tombstone while any
// dispatch runs; the outermost dispatch compacts them when it ends. A
// listener's exception is logged as an error and the next listener runs. A
// listener whose object was destroyed is skipped, dropped and warned about.
// Dispatching allocates nothing. Main thread only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace Engine::Detail {

// Untyped access to an entry, for binding handles.
class ListenerListBase {
public:
    virtual bool HasEntry(std::uint64_t id) const noexcept = 0;
    virtual bool EntryEnabled(std::uint64_t id) const noexcept = 0;
    virtual void SetEntryEnabled(std::uint64_t id, bool enabled) noexcept = 0;

protected:
    ~ListenerListBase() = default;
};

void LogListenerException(std::exception_ptr error) noexcept;
void LogDeadListener() noexcept;

template <typename Cb>
class ListenerList final : public ListenerListBase {
public:
    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    // Inserts after every entry of the same or a lower order; returns the
    // entry's id.
    std::uint64_t Insert(Cb callback, int order, bool once) {
        const std::uint64_t id = _nextId++;
        auto pos = std::upper_bound(_entries.begin(), _entries.end(), order,
                                    [](int o, const Entry& e) { return o < e.order; });
        const std::size_t at = static_cast<std::size_t>(pos - _entries.begin());
        _entries.insert(pos, Entry{std::move(callback), id, order, once, true, false});
        // Running dispatches keep their place and their range of old entries.
        for (Frame* f = _frames; f != nullptr; f = f->outer) {
            if (at < f->next) ++f->next;
            if (at < f->end) ++f->end;
        }
        return id;
    }

    // A present entry equal to the callback (a disabled one counts).
    bool Contains(const Cb& callback) const noexcept {
        for (const Entry& e : _entries) {
            if (!e.removed && e.callback == callback) return true;
        }
        return false;
    }

    // Removes the most recently added present entry equal to the callback.
    bool Remove(const Cb& callback) noexcept {
        Entry* found = nullptr;
        for (Entry& e : _entries) {
            if (!e.removed && e.callback == callback && (found == nullptr || e.id > found->id)) found = &e;
        }
        if (found == nullptr) return false;
        Tombstone(*found);
        CompactIfIdle();
        return true;
    }

    void Clear() noexcept {
        if (_frames == nullptr) {
            _entries.clear();
            _tombstones = 0;
            return;
        }
        for (Entry& e : _entries) {
            if (!e.removed) Tombstone(e);
        }
    }

    std::size_t Count() const noexcept { return _entries.size() - _tombstones; }
    bool IsDispatching() const noexcept { return _frames != nullptr; }
    void Reserve(std::size_t n) { _entries.reserve(n); }

    template <typename... A>
    void Dispatch(A&... args) {
        FrameGuard guard(*this);
        Frame& frame = guard.frame;
        while (frame.next < frame.end) {
            Entry& e = _entries[frame.next++];
            if (e.removed || e.id >= frame.firstNewId || !e.enabled) continue;
            if (!e.callback.IsTargetAlive()) {
                Tombstone(e);
                LogDeadListener();
                continue;
            }
            if (e.once) Tombstone(e);
            // A copy: the entry may move if the listener adds another one.
            const Cb callback = e.callback;
            try {
                callback(args...);
            } catch (...) {
                LogListenerException(std::current_exception());
            }
        }
    }

    bool HasEntry(std::uint64_t id) const noexcept override { return Find(id) != nullptr; }
    bool EntryEnabled(std::uint64_t id) const noexcept override {
        const Entry* e = Find(id);
        return e != nullptr && e->enabled;
    }
    void SetEntryEnabled(std::uint64_t id, bool enabled) noexcept override {
        if (Entry* e = const_cast<Entry*>(Find(id))) e->enabled = enabled;
    }

private:
    struct Entry {
        Cb callback;
        std::uint64_t id;
        int order;
        bool once;
        bool enabled;
        bool removed;
    };

    struct Frame {
        std::size_t next;          // index of the next entry to look at
        std::size_t end;           // one past the last entry present at the start
        std::uint64_t firstNewId;  // entries with this id or later were added during it
        Frame* outer;
    };

    // Owns a dispatch's frame and keeps it on the list's chain for exactly
    // the dispatch's life, however the dispatch ends.
    struct FrameGuard {
        // Not inlined: GCC 12 at -O3 would otherwise see the frame's address
        // stored into the list and miss the destructor taking it back out.
        [[gnu::noinline]] explicit FrameGuard(ListenerList& l) : list(l), frame{0, l._entries.size(), l._nextId, l._frames} {
            list._frames = &frame;
        }
        FrameGuard(const FrameGuard&) = delete;
        FrameGuard& operator=(const FrameGuard&) = delete;
        ~FrameGuard() {
            list._frames = frame.outer;
            list.CompactIfIdle();
        }
        ListenerList& list;
        Frame frame;
    };

    const Entry* Find(std::uint64_t id) const noexcept {
        for (const Entry& e : _entries) {
            if (!e.removed && e.id == id) return &e;
        }
        return nullptr;
    }

    void Tombstone(Entry& e) noexcept {
        e.removed = true;
        ++_tombstones;
    }

    void CompactIfIdle() noexcept {
        if (_frames != nullptr || _tombstones == 0) return;
        std::erase_if(_entries, [](const Entry& e) { return e.removed; });
        _tombstones = 0;
    }

    std::vector<Entry> _entries;
    Frame* _frames = nullptr;
    std::uint64_t _nextId = 1;
    std::size_t _tombstones = 0;
};

}  // namespace Engine::Detail
