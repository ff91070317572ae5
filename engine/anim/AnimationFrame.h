#pragma once
// The animation phase of the frame: after the routines, before LateUpdate,
// tweens advance (then animators, clip players and particles). Update(0),
// Sample and Complete calls act at once, outside this phase.
namespace Engine {

class Runtime;

// Hooks the phase into the runtime's frame and the main tween manager's reset
// into its static resets. Call once per runtime, before its first Step.
void InstallAnimation(Runtime& runtime);

}  // namespace Engine
