#pragma once
// The sound module's start-up hooks: the static tables emptied at the
// earliest stage, the application's pause reaching the audio player, the
// catalogue's completions at the frame's async stage, and the game's
// MissionComplete group once the first scene has loaded.
namespace Engine {
class Runtime;
}

namespace AudioMontage {

void RegisterStartupHooks(Engine::Runtime& runtime);

}  // namespace AudioMontage
