#pragma once
// Process-wide state of generic classes (one set per type argument) is reset
// at the engine's earliest start-up stage. Such a class adds its reset here
// on first use; the framework's start-up hook runs them all.
#include <vector>

namespace Framework {

class StaticResets {
public:
    using ResetFn = void (*)();
    // Adds fn once.
    static void Add(ResetFn fn);
    static void RunAll();

private:
    static std::vector<ResetFn>& List();
};

}  // namespace Framework
