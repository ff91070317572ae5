#pragma once
// Application-wide settings applied at start, the global pause that freezes
// game time and sound, and the low-memory handler.
#include <functional>

namespace Framework {

// How the pause reaches the audio player without the framework knowing the
// sound module: that module registers the player's pause push and pop here.
struct AudioPauseHooks {
    // Pushes the paused state on the audio player (reached through its
    // singleton); false when there is no player to take it.
    std::function<bool(bool paused)> pushPaused;
    std::function<void()> popPaused;
};

class App {
public:
    // The game's entry point calls this once with 60 and false. Called while
    // paused it unpauses first, so every pause push still gets its pop.
    static void Start(int fps, bool runInBackground);

    static bool Paused() { return _paused; }
    // A change pushes (true) or pops (false) the time scale 0 and the audio
    // player's paused state; writing the current value does nothing, so
    // pushes and pops stay matched. With no hooks, or no player at the push,
    // sound is skipped, and so is its pop.
    static void SetPaused(bool paused);

    // Register at the registry stage of start-up or later: the earliest stage
    // forgets them with the rest of App's state.
    static void SetAudioPauseHooks(AudioPauseHooks hooks);

    // Works at most once per outOfMemoryGcCallTimeout seconds of unscaled time.
    static void OnLowMemory();

    // Forgets the pause flag and the low-memory timer (the earliest start-up stage).
    static void ReInitStatic();

    static inline float outOfMemoryGcCallTimeout = 60.0f;

private:
    static void EnsureInitialized();

    static inline bool _paused = false;
    static inline bool _audioPushed = false;
    static inline AudioPauseHooks _audioPause;
    static inline bool _initialized = false;
    static inline float _allowGcCallTime = 0.0f;
};

}  // namespace Framework
