/*
 * Keeps start-up hooks in one list, each tagged with its stage, and runs those of a requested
 * stage behind the exception barrier.
 */
#include "engine/time/Startup.h"

#include "engine/time/ExceptionBarrier.h"

namespace Engine {

const char* StartupStageName(StartupStage stage) {
    switch (stage) {
        case StartupStage::ResetStatics: return "ResetStatics";
        case StartupStage::Registry: return "Registry";
        case StartupStage::EntryPoint: return "EntryPoint";
        case StartupStage::AfterFirstScene: return "AfterFirstScene";
    }
    return "Unknown";
}

void StartupHooks::Add(StartupStage stage, std::string name, std::function<void()> fn) {
    // An empty function is dropped, so Count does not include it.
    if (!fn) return;
    _hooks.push_back({stage, std::move(name), std::move(fn)});
}

void StartupHooks::Run(StartupStage stage) const {
    // Index loop: a hook may register later hooks of the same stage, which then run too.
    for (std::size_t i = 0; i < _hooks.size(); ++i) {
        if (_hooks[i].stage != stage) continue;
        const std::string where = std::string("Startup.") + StartupStageName(stage) + " '" + _hooks[i].name + "'";
        // Copied because a hook that calls Add may make the vector reallocate, which would destroy
        // the stored function while it runs.
        auto fn = _hooks[i].fn;
        Guarded(where, fn);
    }
}

std::size_t StartupHooks::Count(StartupStage stage) const {
    std::size_t n = 0;
    for (const auto& h : _hooks) n += h.stage == stage ? 1 : 0;
    return n;
}

void StartupHooks::Clear() { _hooks.clear(); }

}  // namespace Engine
