/*
 * Schedules routines: every started one gets an entry on a list kept in start order, and a map
 * finds the entries not yet stopped by id. A step resumes the routine, then either ends the entry
 * or arms it with the frame, serial and wake time of its new yield, which later passes check.
 * Steps and scope guards may start or stop routines, so a stopped entry is only marked, and
 * _passDepth delays its removal until the outermost call is done. Raises and drops of that counter
 * must stay paired.
 */
#include "engine/time/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/time/ExceptionBarrier.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
// Ids are process-wide so a handle from an earlier runtime never matches.
std::uint64_t g_nextRoutineId = 1;
// Lets waits of a whole number of frames end on time despite float deltas.
constexpr double kWaitSlack = 1e-6;
RoutineRunner* g_currentRunner = nullptr;
}  // namespace

RoutineRunner::~RoutineRunner() {
    // Comes before the pointer is cleared, so scope guards run here can still reach the runner
    // through Current().
    StopEverything();
    // A runner set later stays current when an older one is destroyed.
    if (g_currentRunner == this) g_currentRunner = nullptr;
}

RoutineRunner* RoutineRunner::CurrentOrNull() { return g_currentRunner; }

RoutineRunner& RoutineRunner::Current() {
    if (g_currentRunner == nullptr) throw InvalidOperationError("No engine runtime exists");
    return *g_currentRunner;
}

void RoutineRunner::SetCurrent(RoutineRunner* runner) { g_currentRunner = runner; }

bool RoutineHandle::IsRunning() const {
    const RoutineRunner* runner = RoutineRunner::CurrentOrNull();
    return runner != nullptr && runner->IsRunning(*this);
}

RoutineHandle RoutineRunner::Start(IRoutineOwner* owner, Routine routine) {
    if (!routine.IsValid() || routine.IsDone()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = g_nextRoutineId++;
    entry->owner = owner;
    entry->routine = std::move(routine);
    // The entry lives on the heap, so this reference holds even if the first step starts more
    // routines and the list reallocates.
    Entry& e = *entry;
    _entries.push_back(std::move(entry));
    _byId.emplace(e.id, &e);
    const RoutineHandle handle(e.id);
    // Without this, a Stop made by the first step would compact the list and free the entry being
    // stepped.
    ++_passDepth;
    StepEntry(e);
    --_passDepth;
    Compact();
    return handle;
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const { return _byId.count(handle.Id()) != 0; }

void RoutineRunner::Stop(RoutineHandle handle) {
    auto it = _byId.find(handle.Id());
    if (it == _byId.end()) return;
    Entry& e = *it->second;
    // Removed before the reset, so the handle already reads as not running and a scope guard that
    // stops it again returns early.
    _byId.erase(it);
    e.stopped = true;
    // Scope guards may start or stop routines: keep the list in place meanwhile.
    ++_passDepth;
    // A coroutine can't be destroyed while it executes; StepEntry finds the stopped flag after the
    // step and does the reset then.
    if (!e.running) e.routine.Reset();
    --_passDepth;
    Compact();
}

void RoutineRunner::StopAll(const IRoutineOwner* owner) {
    ++_passDepth;
    // The size is read again on each turn, so a routine that a scope guard starts for the same
    // owner is stopped as well.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i]->owner == owner && !_entries[i]->stopped) Stop(RoutineHandle(_entries[i]->id));
    }
    --_passDepth;
    Compact();
}

void RoutineRunner::StopEverything() {
    ++_passDepth;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (!_entries[i]->stopped) Stop(RoutineHandle(_entries[i]->id));
    }
    --_passDepth;
    Compact();
}

std::size_t RoutineRunner::CountOwnedBy(const IRoutineOwner* owner) const {
    std::size_t n = 0;
    // Stopped entries can linger until the pass ends, so they are left out.
    for (const auto& e : _entries) n += (e->owner == owner && !e->stopped) ? 1 : 0;
    return n;
}

void RoutineRunner::Report(const Entry& e, const std::exception_ptr& error) const {
    if (e.owner != nullptr) {
        ReportHookException(e.owner->RoutineOwnerType(), "Routine", e.owner->RoutineOwnerPath(), error);
    } else {
        ReportException("Routine", error);
    }
}

void RoutineRunner::StepEntry(Entry& e) {
    e.running = true;
    bool more = false;
    // Caught here so that one failing routine does not cut the pass short for the rest.
    try {
        more = e.routine.MoveNext();
    } catch (...) {
        Report(e, std::current_exception());
        more = false;
    }
    e.running = false;
    if (!more || e.stopped) {
        Finish(e);
    } else {
        Arm(e);
    }
}

void RoutineRunner::Finish(Entry& e) {
    _byId.erase(e.id);
    e.stopped = true;
    e.routine.Reset();
}

void RoutineRunner::Arm(Entry& e) {
    e.yieldFrame = Time::FrameCount();
    // Lets RunEndOfFrame tell yields made before its pass from those made during it.
    e.armSerial = ++_armSerial;
    const RoutineInstruction& ins = e.routine.Current();
    if (const auto* w = std::get_if<WaitSeconds>(&ins)) {
        // Counted from the yield: at time 0.15 a wait of 0.1 wakes at 0.25.
        e.wakeAt = Time::ScaledTimeAsDouble() + static_cast<double>(w->seconds);
    } else if (const auto* r = std::get_if<WaitRealSeconds>(&ins)) {
        e.wakeAt = Time::RealTimeSinceStartAsDouble() + static_cast<double>(r->seconds);
    }
}

bool RoutineRunner::Ready(const Entry& e) const {
    const RoutineInstruction& ins = e.routine.Current();
    if (const auto* t = std::get_if<AwaitTask>(&ins)) return !t->state || t->state->done;
    // Every other yield waits at least one frame.
    if (Time::FrameCount() <= e.yieldFrame) return false;
    return std::visit(
        [&](const auto& i) -> bool {
            using I = std::decay_t<decltype(i)>;
            if constexpr (std::is_same_v<I, Next>) {
                return true;
            } else if constexpr (std::is_same_v<I, WaitSeconds>) {
                return Time::ScaledTimeAsDouble() + kWaitSlack >= e.wakeAt;
            } else if constexpr (std::is_same_v<I, WaitRealSeconds>) {
                return Time::RealTimeSinceStartAsDouble() + kWaitSlack >= e.wakeAt;
            } else if constexpr (std::is_same_v<I, WaitUntil>) {
                return !i.condition || i.condition();
            } else if constexpr (std::is_same_v<I, WaitWhile>) {
                return !i.condition || !i.condition();
            } else if constexpr (std::is_same_v<I, EndOfFrame>) {
                // Only RunEndOfFrame resumes these, however many routine stages go by.
                return false;
            } else if constexpr (std::is_same_v<I, AsyncOperationPtr>) {
                return !i || i->IsDone();
            } else if constexpr (std::is_same_v<I, RoutineHandle>) {
                // An empty or ended handle is not in the map, so waiting on it costs just one
                // frame.
                return !IsRunning(i);
            } else {
                return true;
            }
        },
        ins);
}

void RoutineRunner::RunRoutineStage() {
    ++_passDepth;
    // Routines started during the pass are appended; their first yield is
    // not due yet, so walking them is harmless.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = *_entries[i];
        if (e.stopped || e.running) continue;
        bool ready = false;
        try {
            ready = Ready(e);
        } catch (...) {
            Report(e, std::current_exception());
            Finish(e);
            continue;
        }
        if (ready) StepEntry(e);
    }
    --_passDepth;
    Compact();
}

void RoutineRunner::RunEndOfFrame() {
    // If the serial is 7 here, a routine started during the pass that yields EndOfFrame gets at
    // least 8 and waits for the next call.
    const std::uint64_t limit = _armSerial;
    ++_passDepth;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = *_entries[i];
        if (e.stopped || e.running || e.armSerial > limit) continue;
        if (!std::holds_alternative<EndOfFrame>(e.routine.Current())) continue;
        StepEntry(e);
    }
    --_passDepth;
    Compact();
}

void RoutineRunner::Compact() {
    if (_passDepth != 0) return;
    // remove_if keeps the order of the rest, so steps still go in start order.
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->stopped; }),
                   _entries.end());
}

}  // namespace Engine
