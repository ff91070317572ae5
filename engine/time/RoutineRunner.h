#pragma once
// Runs the routines started on behaviours: the first step inside the start
// call, later steps at the routine stage once their instruction allows, and
// end-of-frame waits at the end of the frame. Steps go in start order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/time/Routine.h"

namespace Engine {

// What a routine belongs to, for the exception barrier's message.
class IRoutineOwner {
public:
    virtual ~IRoutineOwner() = default;
    virtual std::string_view RoutineOwnerType() const = 0;
    virtual std::string RoutineOwnerPath() const = 0;
};

class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // The runner of the running engine (the runtime sets it); Current() throws
    // when there is none.
    static RoutineRunner* CurrentOrNull();
    static RoutineRunner& Current();
    static void SetCurrent(RoutineRunner* runner);

    // Runs the first step now. The handle reads not running when that step
    // already ended the routine.
    RoutineHandle Start(IRoutineOwner* owner, Routine routine);
    bool IsRunning(RoutineHandle handle) const;
    // A routine stopping itself (or its owner) from its own step finishes that step first.
    void Stop(RoutineHandle handle);
    void StopAll(const IRoutineOwner* owner);
    void StopEverything();
    std::size_t Count() const { return _byId.size(); }
    std::size_t CountOwnedBy(const IRoutineOwner* owner) const;

    // The routine stage of the frame.
    void RunRoutineStage();
    // End-of-frame waits yielded before this call.
    void RunEndOfFrame();

private:
    struct Entry {
        std::uint64_t id = 0;
        IRoutineOwner* owner = nullptr;
        Routine routine;
        std::int64_t yieldFrame = 0;
        std::uint64_t armSerial = 0;
        double wakeAt = 0.0;
        bool running = false;
        bool stopped = false;
    };

    void StepEntry(Entry& e);
    void Arm(Entry& e);
    bool Ready(const Entry& e) const;
    void Finish(Entry& e);
    void Report(const Entry& e, const std::exception_ptr& error) const;
    void Compact();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::unordered_map<std::uint64_t, Entry*> _byId;
    std::uint64_t _armSerial = 0;
    int _passDepth = 0;
};

}  // namespace Engine
