#pragma once
// Start-up stages as explicit hook lists. Nothing runs through C++ static
// initialisation: the game and the test fixture fill these lists by calls.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class StartupStage : std::uint8_t {
    // Earliest: resets every registered static. Can run again, after which the
    // process reads as fresh.
    ResetStatics = 0,
    // Before the first scene: registry hooks first...
    Registry = 1,
    // ...then the game's entry point.
    EntryPoint = 2,
    // After the first scene's Awake/OnEnable wave, before any Start.
    AfterFirstScene = 3,
};

const char* StartupStageName(StartupStage stage);

class StartupHooks {
public:
    void Add(StartupStage stage, std::string name, std::function<void()> fn);
    // In registration order; an exception is logged and the next hook runs.
    void Run(StartupStage stage) const;
    std::size_t Count(StartupStage stage) const;
    void Clear();

private:
    struct Hook {
        StartupStage stage;
        std::string name;
        std::function<void()> fn;
    };
    std::vector<Hook> _hooks;
};

}  // namespace Engine
