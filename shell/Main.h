#pragma once
// The game's entry and the shell's start-up: what the engine runs before the
// first scene, and the objects the first scene holds.
namespace Engine {
class Runtime;
}

namespace Shell {

class Main {
public:
    Main() = delete;

    // Once, before the first scene: 60 frames a second without running in
    // the background, the loading state shown (it waits in the state stack's
    // start-up queue until the stack exists), vertical sync 1 and a fixed
    // step of one frame at the target rate.
    static void EntryPoint();
};

// The shell's start-up hooks. `startGame`: the entry point runs and the first
// scene gets the state stack, the loading screen and the shell's objects;
// otherwise (the arena played directly) only the bot names' service. Both
// include the shell's registry services (ShellServices.h).
void RegisterStartupHooks(Engine::Runtime& runtime, bool startGame);

// The loading screen: a full-screen backdrop and a turning spinner, kept
// across the first scene load (LoadingStateLoader).
constexpr const char* kLoadingScreenTemplate = "Shell/LoadingScreen";
constexpr const char* kLoadingMenuTemplate = "Shell/LoadingMenu";
constexpr const char* kForceUIAtlasesTemplate = "Shell/ForceUIAtlasesRequest";

}  // namespace Shell
