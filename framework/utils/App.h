#pragma once
// Application-wide settings applied at start, the global pause that freezes
// game time, and the low-memory handler.
namespace Framework {

class App {
public:
    // The game's entry point calls this once with 60 and false. Called while
    // paused it unpauses first, so every pause push still gets its pop.
    static void Start(int fps, bool runInBackground);

    static bool Paused() { return _paused; }
    // A change pushes (true) or pops (false) the time scale 0; writing the
    // current value does nothing, so pushes and pops stay matched.
    static void SetPaused(bool paused);

    // Works at most once per outOfMemoryGcCallTimeout seconds of unscaled time.
    static void OnLowMemory();

    // Forgets the pause flag and the low-memory timer (the earliest start-up stage).
    static void ReInitStatic();

    static inline float outOfMemoryGcCallTimeout = 60.0f;

private:
    static void EnsureInitialized();

    static inline bool _paused = false;
    static inline bool _initialized = false;
    static inline float _allowGcCallTime = 0.0f;
};

}  // namespace Framework
