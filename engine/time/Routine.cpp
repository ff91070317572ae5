#include "engine/time/Routine.h"

namespace Engine {

namespace {
const RoutineInstruction kNext{Next{}};

bool AwaitsPendingTask(const RoutineInstruction& ins) {
    const auto* t = std::get_if<AwaitTask>(&ins);
    return t != nullptr && t->state && !t->state->done;
}
}  // namespace

void Routine::Reset() {
    if (_h) {
        // Innermost first, as an unwinding stack would.
        while (_h.promise().inner) {
            Handle parent = _h;
            while (parent.promise().inner.promise().inner) parent = parent.promise().inner;
            parent.promise().inner.destroy();
            parent.promise().inner = {};
        }
        _h.destroy();
        _h = {};
    }
    _ended = true;
}

// One step of h: the innermost routine runs; a nested routine that ends lets
// its parent go on at once. Returns false when h ended. Rethrows a failure.
bool Routine::Step(Handle h) {
    promise_type& p = h.promise();
    if (p.inner) {
        if (Step(p.inner)) return true;
        p.inner.destroy();
        p.inner = {};
    }
    for (;;) {
        if (AwaitsPendingTask(p.instruction)) return true;
        p.instruction = Next{};
        h.resume();
        if (p.error) {
            auto e = p.error;
            p.error = nullptr;
            std::rethrow_exception(e);
        }
        if (h.done()) return false;
        if (!p.inner) return true;
        // Yielded a nested routine: its first step runs now.
        if (Step(p.inner)) return true;
        p.inner.destroy();
        p.inner = {};
    }
}

bool Routine::MoveNext() {
    if (!_h || _ended) return false;
    bool more = false;
    try {
        more = Step(_h);
    } catch (...) {
        Reset();
        throw;
    }
    if (!more) {
        // Free the frame now: its scope guards belong to the step that ended it.
        _h.destroy();
        _h = {};
        _ended = true;
    }
    return more;
}

const RoutineInstruction& Routine::Current() const {
    if (!_h || _ended) return kNext;
    Handle h = _h;
    while (h.promise().inner) h = h.promise().inner;
    return h.promise().instruction;
}

std::size_t Routine::Depth() const {
    std::size_t n = 0;
    if (!_h) return 0;
    for (Handle h = _h.promise().inner; h; h = h.promise().inner) ++n;
    return n;
}

}  // namespace Engine
