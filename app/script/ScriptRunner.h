#pragma once
// The executable's `--script <file>` runner: drives the game frame by frame
// from a text file, for checks of the shell that a test binary cannot reach
// (the real executable, its start-up, its files). One command a line; `#`
// starts a comment; a word with spaces goes in double quotes ("\"" and "\\"
// inside). Commands run at the start of a frame, after that frame's input,
// one after another until one waits:
//
//   wait frames N                 resume N frames later
//   wait seconds S                resume once S more seconds of unscaled time passed
//   wait-for state TYPE MAX       until TYPE is the top state; fails after MAX frames
//   wait-for text TEXT MAX        until a visible text contains TEXT; fails after MAX frames
//   click PATH                    mouse down on the centre of the active object PATH
//                                 (its full path "Canvas/Menu/Play", or a unique ending
//                                 "Menu/Play"), up on the next frame
//   key NAME                      press NAME ("Space", "A", "Digit1", "Escape"...), release
//                                 on the next frame; key-down NAME / key-up NAME hold it
//   text STRING                   typed text, as the keyboard's input method commits it
//   clock set WHEN                the wall clock: "2026-01-31T08:00:00Z" or Unix seconds
//   clock advance SECONDS         moves the wall clock (may be negative)
//   clock offset SECONDS          local time minus UTC
//   set SWITCH on|off             a stand-in switch: internet, rewarded_available,
//                                 rewarded_ok, interstitial_shown, rate_prompt_shown;
//                                 player_invincible (each new session's player takes
//                                 no hits from other snakes)
//   hook NAME [ARGS...]           a test hook that game code registered (ScriptHooks)
//   dump WHAT FILE                JSON: states (the state stack), texts (visible texts),
//                                 events (the analytics recorder), audio (the clips
//                                 playing now), switches, or any dump
//                                 game code registered (profile, settings...)
//   expect text TEXT              a visible text contains TEXT, else the script fails
//   expect no-text TEXT           no visible text contains TEXT
//   expect state TYPE             TYPE is the top state
//   screenshot FILE               PNG of this frame
//   log MESSAGE                   a line in the log
//   exit abrupt [CODE]            ends the process at once: no clean-up, no save (kill tests)
//   quit                          a clean quit at the end of this frame (also after the last line)
//   repeat N ... end              the lines between, N times over (blocks may nest)
//
// FILEs are relative to the output folder (`--script-out`, else the working
// folder). A script run steps a fixed 1/60 s, is seeded (0 unless --seed
// says otherwise), and reads a wall clock that starts at 2026-01-01 12:00:00
// UTC and follows the frames. The screen size is the run's (--screen WxH):
// a script that checks two sizes is run twice. A failed command logs
// "[Script] line N: ..." and quits; the process then exits with 1. A bad
// script fails before the game starts, with every faulty line named.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {
class FakeWallClock;
class Runtime;
}  // namespace Engine

namespace AppScript {

struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

// Null with every fault in `errors` ("line 3: ...") when the text is not a script.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::vector<std::string>& errors);

// Splits one line into words: spaces separate, double quotes group, `#`
// outside quotes ends the line. False for an unclosed quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words);

// The wall clock a script run starts at (2026-01-01 12:00:00 UTC).
constexpr std::int64_t kScriptClockStartMs = 1'767'268'800'000;

// What a dump of the game shows, also for tests.
nlohmann::ordered_json DumpStates();
nlohmann::ordered_json DumpTexts();
nlohmann::ordered_json DumpEvents();

class ScriptRunner {
public:
    // `clock` is the wall clock to drive; null: the runner makes one and
    // installs it for the process.
    ScriptRunner(std::vector<ScriptCommand> commands, std::string outputFolder, Engine::FakeWallClock* clock = nullptr);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Before the runtime starts: the frame hook, the input devices and the
    // built-in switch listeners.
    void Install(Engine::Runtime& runtime);

    // The frame hook: releases what the last frame pressed, then runs
    // commands until one waits, fails or the script ends.
    void OnFrame();

    bool Finished() const { return _next >= _commands.size() && !_waiting; }
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    std::int64_t FramesRun() const { return _frames; }

private:
    enum class Wait { None, Frames, Seconds, State, Text };
    enum class Step { Next, Wait, Stop };

    Step Run(const ScriptCommand& command);
    bool Waiting();
    Step Fail(const ScriptCommand& command, const std::string& message);
    std::string OutputPath(const std::string& file) const;
    bool WriteJson(const std::string& file, const nlohmann::ordered_json& json, std::string& error) const;

    Step Click(const ScriptCommand& command);
    Step Key(const ScriptCommand& command);
    Step Clock(const ScriptCommand& command);
    Step Dump(const ScriptCommand& command);
    Step Expect(const ScriptCommand& command);

    std::vector<ScriptCommand> _commands;
    std::string _outputFolder;
    std::unique_ptr<Engine::FakeWallClock> _ownClock;
    Engine::FakeWallClock* _clock = nullptr;
    Engine::Runtime* _runtime = nullptr;
    std::size_t _next = 0;
    bool _waiting = false;
    Wait _wait = Wait::None;
    std::int64_t _waitFrames = 0;
    double _waitUntil = 0.0;
    std::string _waitFor;
    const ScriptCommand* _waitCommand = nullptr;
    std::vector<int> _releaseKeys;
    bool _releaseMouse = false;
    std::int64_t _frames = 0;
    std::string _error;
};

}  // namespace AppScript
