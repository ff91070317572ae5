/*
 * Turns a text script into a flat list of commands and plays that list into the game from a
 * per-frame input hook. ParseScript splits, checks and unrolls the lines before anything runs, so
 * the runner's methods can use a command's words without checking them again. OnFrame then walks
 * the list by _next: Run carries out one command and answers whether to go on, to wait or to stop,
 * and Waiting is asked again each frame while a wait is open. Install has to be called for the
 * frame hook to exist and for the end of a script to quit the runtime. The Dump functions read the
 * game's state and change nothing in the runner.
 */
#include "app/script/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/TextInput.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/utils/ScriptHooks.h"
#include "sdk/standins/AnalyticsSdkStandIn.h"
#include "states/GameStateManager.h"

namespace AppScript {

namespace {

constexpr Engine::LogTag kTag{"[Script] "};
using Framework::Utils::ScriptHooks;
using Json = nlohmann::ordered_json;

// The whole text has to be one integer: "12x", "" and a number too large for long long are all
// refused. On false, `out` may still have been written ("12x" leaves 12 there), so callers must
// look at the result first.
bool ParseInt(std::string_view text, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// strtod needs a terminated string, which a string_view does not promise, hence the copy. The end
// check refuses trailing characters, and isfinite refuses "inf", "nan" and overflows such as
// "1e999".
bool ParseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    const std::string value(text);
    char* end = nullptr;
    out = std::strtod(value.c_str(), &end);
    return end == value.c_str() + value.size() && std::isfinite(out);
}

// The words are matched in lower case only, and `out` is left as it was when none fits.
bool ParseOnOff(std::string_view text, bool& out) {
    if (text == "on" || text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "off" || text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char can hold for bytes above
        // 127, so both sides go through unsigned char.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Finds a key by its engine name in any letter case; the first match wins. Value 0 is left out of
// the search, so a script cannot name it.
std::optional<Engine::Key> KeyByName(std::string_view name) {
    for (int k = 1; k < static_cast<int>(Engine::Key::Count); ++k) {
        const auto key = static_cast<Engine::Key>(k);
        const std::string_view full = Engine::KeyName(key);
        if (SameIgnoringCase(name, full)) return key;
        // Digit keys also answer to the bare digit: "1" finds "Digit1", because the five letters
        // of "Digit" are cut off before comparing.
        if (full.starts_with("Digit") && SameIgnoringCase(name, full.substr(5))) return key;
    }
    return std::nullopt;
}

// "2026-01-31T08:00:00Z" (seconds and the Z optional) or Unix seconds.
std::optional<std::int64_t> ParseWhenMs(std::string_view text) {
    // A plain integer is tried first, so "2026" on its own means 2026 seconds after the epoch, not
    // a year.
    long long unixSeconds = 0;
    if (ParseInt(text, unixSeconds)) {
        if (unixSeconds < 0 || unixSeconds > 253'402'300'799LL) return std::nullopt;  // up to the year 9999
        return unixSeconds * 1000;
    }
    Engine::CivilTime t;
    char tail = 0;
    const std::string value(text);
    // sscanf returns how many fields it filled: 5 for a time that stops at the minutes, 6 with
    // seconds, 7 when a character follows the seconds, and that character must then be Z.
    const int read = std::sscanf(value.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour,
                                 &t.minute, &t.second, &tail);
    if (read < 5 || (read == 7 && tail != 'Z')) return std::nullopt;
    if (read == 5) t.second = 0;
    // "%2d" also reads a sign, so an hour written "-5" arrives here as -5; that is why hours,
    // minutes and seconds need lower bounds as well.
    if (t.year < 1970 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 ||
        t.minute > 59 || t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0) {
        return std::nullopt;
    }
    return Engine::WallClock::UnixMillisecondsFromCivil(t);
}

// Checks one command's words; empty when they are right.
std::string CheckCommand(const ScriptCommand& c) {
    // Run and its helpers depend on these checks: they index the words, ignore the results of the
    // number parsers and dereference KeyByName and ParseWhenMs directly. A rule loosened here has
    // to be matched there.
    const auto& a = c.args;
    // Gives an error text when the number of words is outside min to max. Each branch that reads
    // a[0] or a later word calls this first, since the indexing is unchecked.
    const auto count = [&](std::size_t min, std::size_t max) -> std::string {
        if (a.size() < min || a.size() > max) {
            return Engine::Format("'{0}' takes {1} words, got {2}", c.verb,
                                  min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max),
                                  a.size());
        }
        return {};
    };
    long long n = 0;
    double x = 0.0;
    bool b = false;
    if (c.verb == "wait") {
        if (auto e = count(2, 2); !e.empty()) return e;
        if (a[0] == "frames") return ParseInt(a[1], n) && n >= 0 ? "" : "wait frames needs a whole number of 0 or more";
        if (a[0] == "seconds") return ParseNumber(a[1], x) && x >= 0.0 ? "" : "wait seconds needs a number of 0 or more";
        return "wait needs 'frames' or 'seconds'";
    }
    if (c.verb == "wait-for") {
        if (auto e = count(3, 3); !e.empty()) return e;
        if (a[0] != "state" && a[0] != "text") return "wait-for needs 'state' or 'text'";
        return ParseInt(a[2], n) && n >= 1 ? "" : "wait-for needs a frame limit of at least 1";
    }
    if (c.verb == "click" || c.verb == "text" || c.verb == "screenshot") return count(1, 1);
    if (c.verb == "key" || c.verb == "key-down" || c.verb == "key-up") {
        if (auto e = count(1, 1); !e.empty()) return e;
        return KeyByName(a[0]) ? "" : "no key is named '" + a[0] + "'";
    }
    if (c.verb == "clock") {
        if (auto e = count(2, 2); !e.empty()) return e;
        if (a[0] == "set") return ParseWhenMs(a[1]) ? "" : "clock set needs a UTC time like 2026-01-31T08:00:00Z or Unix seconds";
        if (a[0] == "advance") return ParseNumber(a[1], x) ? "" : "clock advance needs a number of seconds";
        if (a[0] == "offset") {
            // 14 hours is 50400 seconds either way, which also keeps the value well inside the 32
            // bits that Clock later casts it to.
            return ParseInt(a[1], n) && std::llabs(n) <= 14 * 3600 ? "" : "clock offset needs whole seconds within 14 hours";
        }
        return "clock needs 'set', 'advance' or 'offset'";
    }
    if (c.verb == "set") {
        if (auto e = count(2, 2); !e.empty()) return e;
        // Only the value is checked. The switch name passes through as it is, so a misspelt one is
        // not reported at this point.
        return ParseOnOff(a[1], b) ? "" : "set needs on or off";
    }
    // The first word is the hook's name, which leaves room for up to 63 arguments.
    if (c.verb == "hook") return count(1, 64);
    if (c.verb == "dump") return count(2, 2);
    if (c.verb == "expect") {
        if (auto e = count(2, 2); !e.empty()) return e;
        return a[0] == "text" || a[0] == "no-text" || a[0] == "state" ? "" : "expect needs 'text', 'no-text' or 'state'";
    }
    if (c.verb == "log") return count(1, 1);
    if (c.verb == "exit") {
        if (auto e = count(1, 2); !e.empty()) return e;
        if (a[0] != "abrupt") return "exit needs 'abrupt' (a clean end is 'quit')";
        if (a.size() == 2 && !(ParseInt(a[1], n) && n >= 0 && n <= 255)) return "exit abrupt needs a code from 0 to 255";
        return "";
    }
    if (c.verb == "quit") return count(0, 0);
    return "unknown command '" + c.verb + "'";
}

// Active texts with something to show, scene order.
std::vector<Engine::Text*> VisibleTexts() {
    // This one filter serves wait-for, expect and the texts dump, so all three agree on what is
    // visible. A text is dropped when it is inactive or disabled, empty, or fully transparent.
    std::vector<Engine::Text*> texts;
    Engine::FindObjectsOfType(texts);
    std::erase_if(texts, [](Engine::Text* t) {
        return !t->IsActiveAndEnabled() || t->GetText().empty() || t->GetColor().a <= 0.0f;
    });
    return texts;
}

// A missing type becomes the word "null", so "expect state null" passes when there is no active
// state.
const char* TypeName(const Engine::TypeInfo* type) { return type != nullptr ? type->Name().c_str() : "null"; }

const Engine::TypeInfo* TopStateType() { return Framework::States::GameStateManager::ActiveStateType(); }

// The active object at `path`: the full path, else the one object whose path ends with "/path".
Engine::SceneObject* FindByPath(const std::string& path, std::string& error) {
    // Inactive objects are passed over, so a hidden duplicate does not make a short path
    // ambiguous. An exact match ends the search at once and beats any number of endings.
    std::vector<Engine::Transform*> all;
    Engine::FindObjectsOfType(all);
    Engine::SceneObject* exact = nullptr;
    std::vector<Engine::SceneObject*> endings;
    for (Engine::Transform* t : all) {
        Engine::SceneObject* o = t->GetSceneObject();
        if (o == nullptr || !o->ActiveInHierarchy()) continue;
        const std::string full = o->Path();
        if (full == path) {
            exact = o;
            break;
        }
        // The character before the ending must be a slash, so "Play" fits "Menu/Play" but not
        // "Menu/AutoPlay". With "Canvas/Menu/Play" (16 characters) and "Menu/Play" (9), the index
        // is 16 - 9 - 1 = 6, the slash after "Canvas". The size test comes first because the
        // subtraction would wrap around for an equal or shorter path.
        if (full.size() > path.size() && full.ends_with(path) && full[full.size() - path.size() - 1] == '/') {
            endings.push_back(o);
        }
    }
    if (exact != nullptr) return exact;
    if (endings.size() == 1) return endings.front();
    if (endings.empty()) {
        error = "no active object at '" + path + "'";
    } else {
        // At least two endings exist here, so both indexes are valid. Two paths are named to help
        // the writer pick a longer ending, and "..." stands for the rest.
        error = "'" + path + "' names " + std::to_string(endings.size()) + " objects (" + endings[0]->Path() + ", " +
                endings[1]->Path() + (endings.size() > 2 ? ", ..." : "") + ")";
    }
    return nullptr;
}

}  // namespace

bool SplitWords(std::string_view line, std::vector<std::string>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char ch = line[i];
        // The carriage return counts as a space, so files with Windows line ends split the same
        // way.
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            ++i;
            continue;
        }
        // This is reached only at the start of a word, so in a#b the # is an ordinary character.
        if (ch == '#') break;
        std::string word;
        // A quote groups only at the start of a word; inside an unquoted word it is kept as a
        // character. A pair with nothing between them still yields a word, which is how a script
        // passes an empty argument.
        if (ch == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes only a quote or another backslash. Before anything else it
                // stays in the word, so "a\b" keeps all three characters.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else {
                    word += q;
                }
            }
            // `words` still holds the words before the open quote at this point, so a caller must
            // not use it after false.
            if (!closed) return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

// Goes on after a faulty line so that one pass reports them all, then returns nothing if there was
// even one. Repeats are written out here, so the runner needs no notion of loops.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::vector<std::string>& errors) {
    errors.clear();
    std::vector<ScriptCommand> commands;
    std::vector<std::string> words;
    // Open repeat blocks, innermost last: where the block's commands start, its count and its line.
    struct Block {
        std::size_t first = 0;
        long long count = 0;
        int line = 0;
    };
    std::vector<Block> blocks;
    constexpr long long kMaxRepeat = 10000;
    // A whole script, once its blocks are unrolled.
    constexpr std::size_t kMaxCommands = 100'000;
    int lineNumber = 0;
    std::size_t start = 0;
    // The last line needs no newline: find then gives npos, min turns that into the text's size,
    // and start moves one past it, which ends the loop. Blank and comment lines are counted too,
    // so the numbers match an editor's.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!SplitWords(line, words)) {
            errors.push_back(Engine::Format("line {0}: a quote is not closed", lineNumber));
            continue;
        }
        if (words.empty()) continue;
        if (words.front() == "repeat") {
            long long count = 0;
            if (words.size() != 2 || !ParseInt(words[1], count) || count < 1 || count > kMaxRepeat) {
                errors.push_back(Engine::Format("line {0}: repeat needs a count from 1 to {1}", lineNumber, kMaxRepeat));
                count = 1;  // the block's own lines are still checked
            }
            // The block remembers an index, not an iterator, because adding commands can move the
            // vector's storage.
            blocks.push_back(Block{commands.size(), count, lineNumber});
            continue;
        }
        if (words.front() == "end") {
            if (words.size() != 1) {
                errors.push_back(Engine::Format("line {0}: 'end' takes no words", lineNumber));
            } else if (blocks.empty()) {
                errors.push_back(Engine::Format("line {0}: 'end' without a 'repeat'", lineNumber));
            } else {
                // The block's commands again, count - 1 more times, each keeping its own line.
                const Block block = blocks.back();
                // The block was copied out before this, as popping destroys the element. Inner
                // blocks close first and are already unrolled when the outer one is measured: one
                // command in "repeat 3" inside "repeat 2" becomes 3 and then 6.
                blocks.pop_back();
                const std::size_t size = commands.size() - block.first;
                // The total is worked out before copying, so an oversized repeat is refused
                // without using the memory. Three commands under "repeat 4" give 3 + 3 * 3 = 12.
                if (commands.size() + size * static_cast<std::size_t>(block.count - 1) > kMaxCommands) {
                    errors.push_back(Engine::Format("line {0}: the repeat makes more than {1} commands", block.line,
                                                    kMaxCommands));
                    continue;
                }
                for (long long i = 1; i < block.count; ++i) {
                    // The first pass is already in the list, which is why the outer loop starts at
                    // 1. push_back may be given an element of its own vector, even when it has to
                    // grow.
                    for (std::size_t k = 0; k < size; ++k) commands.push_back(commands[block.first + k]);
                }
            }
            continue;
        }
        ScriptCommand command{lineNumber, words.front(), std::vector<std::string>(words.begin() + 1, words.end())};
        // The check runs once for each line of the text, before any unrolling, so a fault inside a
        // repeat is reported once and not for every pass.
        if (const std::string problem = CheckCommand(command); !problem.empty()) {
            errors.push_back(Engine::Format("line {0}: {1}", lineNumber, problem));
            continue;
        }
        commands.push_back(std::move(command));
    }
    // Blocks left on the stack were never closed; the error names the line of the repeat, not the
    // end of the text.
    for (const Block& block : blocks) {
        errors.push_back(Engine::Format("line {0}: the repeat has no 'end'", block.line));
    }
    if (!errors.empty()) return std::nullopt;
    return commands;
}

Json DumpStates() {
    using Framework::States::CommandType;
    using Framework::States::GameStateManager;
    // Without a manager the keys are all still there, with "manager" false and both lists empty,
    // so a reader of the file need not test for missing keys.
    Json out = Json::object();
    GameStateManager* manager = GameStateManager::Instance();
    out["manager"] = manager != nullptr;
    out["top"] = TypeName(TopStateType());
    Json stack = Json::array();
    Json queue = Json::array();
    if (manager != nullptr) {
        // Bottom first, as the stack holds them.
        for (const auto& ref : manager->Stack()) {
            Json entry = Json::object();
            const Framework::States::GameStateBase* state = ref.Get();
            // A reference on the stack can outlive its state. Such an entry is written as "gone"
            // so that the positions of the others stay right.
            entry["type"] = state != nullptr ? TypeName(&state->GetType()) : "gone";
            entry["object"] = state != nullptr && state->GetSceneObject() != nullptr ? state->GetSceneObject()->Path() : "";
            stack.push_back(std::move(entry));
        }
        for (const auto& command : GameStateManager::WaitingQueue()) {
            Json entry = Json::object();
            entry["command"] = command.commandType == CommandType::Push ? "push" : "pop";
            entry["type"] = TypeName(command.stateDefinition != nullptr ? command.stateDefinition->StateType() : nullptr);
            queue.push_back(std::move(entry));
        }
    }
    out["stack"] = std::move(stack);
    out["queue"] = std::move(queue);
    out["nextQueued"] = TypeName(GameStateManager::NextQueuedStateType());
    out["frame"] = Engine::Time::FrameCount();
    return out;
}

Json DumpTexts() {
    Json texts = Json::array();
    // An entry is the object's path with its text, in the order VisibleTexts gives; two objects
    // with the same text make two entries.
    for (Engine::Text* t : VisibleTexts()) {
        Json entry = Json::object();
        entry["object"] = t->GetSceneObject() != nullptr ? t->GetSceneObject()->Path() : "";
        entry["text"] = t->GetText();
        texts.push_back(std::move(entry));
    }
    return texts;
}

Json DumpEvents() {
    // The recorder's own file when its client is alive, else where it writes by default.
    std::string path;
    if (auto* recorder = Engine::FindObjectOfType<ZentiqSDK::StandIns::AnalyticsSdkStandIn>(true)) {
        path = recorder->SinkPath();
    }
    // Used when no recorder was found, or when the one found has an empty path.
    if (path.empty()) path = Engine::Folders::PersistentDataPath() + "/" + ZentiqSDK::StandIns::AnalyticsStandInConfig().sinkFile;
    Json events = Json::array();
    // A file that does not exist makes the first getline fail, so the result is an empty list and
    // not an error.
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // The last argument turns exceptions off: a bad line comes back as a discarded value, and
        // the lines after it are still read.
        Json event = Json::parse(line, nullptr, false);
        // A line cut short by a kill is shown as it is, not dropped.
        if (event.is_discarded()) event = Json{{"unreadable", line}};
        events.push_back(std::move(event));
    }
    return events;
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string outputFolder, Engine::FakeWallClock* clock)
    : _commands(std::move(commands)), _outputFolder(std::move(outputFolder)), _clock(clock) {
    // Only a clock made here is installed for the process. One passed in stays the caller's to
    // install and to keep alive for as long as the runner.
    if (_clock == nullptr) {
        _ownClock = std::make_unique<Engine::FakeWallClock>(kScriptClockStartMs, 0);
        _ownClock->SetFollowFrames(true);
        _clock = _ownClock.get();
        Engine::WallClock::Set(_clock);
    }
}

ScriptRunner::~ScriptRunner() {
    // The body of a destructor runs before members are destroyed, so the process lets go of the
    // clock while it still exists. A caller's clock is left in place.
    if (_ownClock != nullptr) Engine::WallClock::Set(nullptr);
}

// The runtime is kept by pointer and the hook captures `this`, so the runtime must outlive the
// runner's use of it, and the runner must outlive the last frame that calls the hook.
void ScriptRunner::Install(Engine::Runtime& runtime) {
    _runtime = &runtime;
    ScriptHooks::SetScripted(true);
    Engine::Input::AddKeyboard();
    Engine::Input::AddMouse();
    // The engine's reachability is the internet that the game's checks read.
    ScriptHooks::ListenSwitch(std::string(ScriptHooks::kInternet), [](bool on) {
        Engine::Reachability::Set(on ? Engine::NetworkReachability::ViaLocalNetwork
                                     : Engine::NetworkReachability::NotReachable);
    });
    // After the engine's input hook: what a command queues shows in the next frame.
    runtime.AddFrameHook(Engine::FrameSlot::Input, "Script", [this] { OnFrame(); });
}

void ScriptRunner::OnFrame() {
    // Frames go on being counted after the script has ended, until the runtime really stops.
    ++_frames;
    // Releases come before the early returns below, so a key or button pressed by the last
    // command, or just before a failure, is still let go. A press queued in frame 10 is seen in
    // frame 11; its release is queued in 11 and seen in 12.
    for (int key : _releaseKeys) Engine::Input::QueueKey(static_cast<Engine::Key>(key), false);
    _releaseKeys.clear();
    if (_releaseMouse) {
        Engine::Input::QueueMouseButton(Engine::MouseButton::Left, false);
        _releaseMouse = false;
    }
    // _next at exactly the size means the last command was taken but the end is not handled yet;
    // one more means the script is over. Without that difference a script whose last command is a
    // wait would never reach the quit below.
    if (Failed() || (Finished() && _next > _commands.size())) return;
    if (_waiting && Waiting()) return;
    while (_next < _commands.size()) {
        // The index moves on before the command runs, so a command that waits is not run a second
        // time when its wait ends.
        const ScriptCommand& command = _commands[_next++];
        const Step step = Run(command);
        if (step == Step::Wait) return;
        if (step == Step::Stop) {
            _next = _commands.size() + 1;
            return;
        }
    }
    // Reached once the commands have run out and no wait is open, so a script without a "quit"
    // ends the run as well.
    kTag.Info(Engine::Format("done after {0} frames", _frames));
    _next = _commands.size() + 1;
    if (_runtime != nullptr) _runtime->RequestQuit();
}

// True means the runner must not go on in this frame. That covers a failed wait too, so a caller
// that needs to tell the two apart asks Failed().
bool ScriptRunner::Waiting() {
    bool still = false;
    switch (_wait) {
        // With "wait frames 2" the count goes to 1 on the next frame, which still waits, and to 0
        // on the one after, where the script resumes.
        case Wait::Frames: still = --_waitFrames > 0; break;
        // Adding up frame steps in floating point can land just below the target; the small margin
        // keeps that from costing one more frame.
        case Wait::Seconds: still = Engine::Time::UnscaledTimeAsDouble() + 1e-6 < _waitUntil; break;
        case Wait::State:
        case Wait::Text: {
            // A state must match the whole type name, while a text only has to contain the words,
            // with letter case counting in both.
            const bool reached = _wait == Wait::State
                                     ? _waitFor == TypeName(TopStateType())
                                     : [&] {
                                           for (Engine::Text* t : VisibleTexts()) {
                                               if (t->GetText().find(_waitFor) != std::string::npos) return true;
                                           }
                                           return false;
                                       }();
            // Success is tested before the count goes down, so a condition met on the very last
            // allowed frame passes.
            if (reached) break;
            if (--_waitFrames <= 0) {
                Fail(*_waitCommand, _wait == Wait::State ? "the top state is " + std::string(TypeName(TopStateType())) +
                                                               ", not " + _waitFor
                                                         : "no visible text contains '" + _waitFor + "'");
                // Fail has already closed the wait, and true keeps OnFrame from running anything
                // more.
                return true;
            }
            still = true;
            break;
        }
        case Wait::None: break;
    }
    if (!still) {
        _waiting = false;
        _wait = Wait::None;
    }
    return still;
}

// Records the error that Failed() looks for, moves _next past the end and asks for the quit. It
// returns Stop so that a command can end with "return Fail(...)".
ScriptRunner::Step ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) {
    _error = Engine::Format("line {0}: {1}", command.line, message);
    kTag.Error(_error);
    _waiting = false;
    _next = _commands.size() + 1;
    if (_runtime != nullptr) _runtime->RequestQuit();
    return Step::Stop;
}

std::string ScriptRunner::OutputPath(const std::string& file) const {
    // A path with a leading slash is used as it stands; with the folder "out", "a.json" becomes
    // "out/a.json".
    if (file.starts_with('/') || _outputFolder.empty()) return file;
    return _outputFolder + "/" + file;
}

// The text is indented by two spaces and keeps non-ASCII characters as they are. `error` is
// written only when the file cannot be.
bool ScriptRunner::WriteJson(const std::string& file, const Json& json, std::string& error) const {
    const std::string path = OutputPath(file);
    // Replacement characters keep one bad byte in a game text from losing the whole dump.
    const std::string text = json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    const auto written = Engine::WriteTextAtomic(path, text);
    if (!written.Ok()) {
        error = "cannot write " + path + ": " + written.Describe();
        return false;
    }
    return true;
}

ScriptRunner::Step ScriptRunner::Run(const ScriptCommand& c) {
    const auto& a = c.args;
    if (c.verb == "wait" || c.verb == "wait-for") {
        // The pointer stays valid because _commands is not changed after construction. A wait that
        // fails many frames later takes its line number from it.
        _waitCommand = &c;
        if (c.verb == "wait" && a[0] == "frames") {
            long long n = 0;
            ParseInt(a[1], n);
            // Zero frames goes straight on in the same frame. Opening a wait would cost one frame,
            // as the count is not looked at until the next OnFrame.
            if (n == 0) return Step::Next;
            _wait = Wait::Frames;
            _waitFrames = n;
        } else if (c.verb == "wait") {
            double s = 0.0;
            ParseNumber(a[1], s);
            _wait = Wait::Seconds;
            // The target is fixed once, from the time now. Even "wait seconds 0" gives up the rest
            // of this frame, since it still returns Wait.
            _waitUntil = Engine::Time::UnscaledTimeAsDouble() + s;
        } else {
            long long n = 0;
            ParseInt(a[2], n);
            _wait = a[0] == "state" ? Wait::State : Wait::Text;
            _waitFor = a[1];
            // Checked first on this frame: a state already on top passes at once.
            _waitFrames = n + 1;
            // Set before the first check, because Waiting clears it on success. With a limit of 1
            // the count starts at 2: this check leaves 1, and the next frame's check leaves 0 and
            // fails.
            _waiting = true;
            if (!Waiting()) return Failed() ? Step::Stop : Step::Next;
            return Failed() ? Step::Stop : Step::Wait;
        }
        _waiting = true;
        return Step::Wait;
    }
    if (c.verb == "click") return Click(c);
    if (c.verb == "key" || c.verb == "key-down" || c.verb == "key-up") return Key(c);
    if (c.verb == "text") {
        Engine::TextInput::QueueCommit(a[0]);
        return Step::Next;
    }
    if (c.verb == "clock") return Clock(c);
    if (c.verb == "set") {
        bool on = false;
        ParseOnOff(a[1], on);
        ScriptHooks::SetSwitch(a[0], on);
        kTag.Info(Engine::Format("{0} {1}", a[0], on ? "on" : "off"));
        return Step::Next;
    }
    if (c.verb == "hook") {
        // The first word picks the hook and the rest are its arguments. An empty answer from
        // RunCommand means success; any other text becomes the script's error.
        const std::vector<std::string> args(a.begin() + 1, a.end());
        if (const std::string problem = ScriptHooks::RunCommand(a[0], args); !problem.empty()) return Fail(c, problem);
        return Step::Next;
    }
    if (c.verb == "dump") return Dump(c);
    if (c.verb == "expect") return Expect(c);
    if (c.verb == "screenshot") {
        Engine::Graphics::Screenshot(OutputPath(a[0]));
        return Step::Next;
    }
    if (c.verb == "log") {
        kTag.Info(a[0]);
        return Step::Next;
    }
    if (c.verb == "exit") {
        long long code = 0;
        if (a.size() == 2) ParseInt(a[1], code);
        kTag.Info(Engine::Format("abrupt exit {0} at frame {1}", code, _frames));
        // What was printed so far is the kill test's evidence; nothing of the game is flushed or saved.
        std::fflush(nullptr);
        // _Exit runs no destructors and no atexit handlers, and need not flush open streams, so
        // the fflush has to come before it.
        std::_Exit(static_cast<int>(code));
    }
    if (c.verb == "quit") {
        kTag.Info(Engine::Format("quit at frame {0}", _frames));
        _next = _commands.size() + 1;
        if (_runtime != nullptr) _runtime->RequestQuit();
        return Step::Stop;
    }
    // ParseScript refuses unknown verbs, so this is met only by commands built in some other way,
    // or by a verb added to CheckCommand but not here.
    return Fail(c, "unknown command '" + c.verb + "'");
}

// The path only serves to find a point on the screen; the click itself goes through the mouse
// queue, and nothing is called on the object.
ScriptRunner::Step ScriptRunner::Click(const ScriptCommand& c) {
    std::string error;
    Engine::SceneObject* target = FindByPath(c.args[0], error);
    if (target == nullptr) return Fail(c, error);
    Engine::RectTransform* rect = target->GetRectTransform();
    if (rect == nullptr) return Fail(c, "'" + target->Path() + "' is not a UI object");
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are taken as opposite ones, so their average is the centre: (100, 40) and
    // (300, 80) give (200, 60).
    const Engine::Vector3 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f,
                                 (corners[0].z + corners[2].z) * 0.5f);
    Engine::Canvas* canvas = Engine::Canvas::FindCanvasOf(*target);
    // An object outside a canvas has no event camera, and null is then what the conversion
    // receives.
    const Engine::Camera* camera = canvas != nullptr ? canvas->RootCanvas()->EventCamera() : nullptr;
    const Engine::Vector2 point = Engine::RectTransformUtility::WorldToScreenPoint(camera, centre);
    kTag.Info(Engine::Format("click {0} at {1},{2}", target->Path(), point.x, point.y));
    // The move is queued before the press so that the button goes down at the new position.
    // OnFrame queues the release at the start of the next frame.
    Engine::Input::QueueMouseMove(point);
    Engine::Input::QueueMouseButton(Engine::MouseButton::Left, true);
    _releaseMouse = true;
    return Step::Next;
}

ScriptRunner::Step ScriptRunner::Key(const ScriptCommand& c) {
    // Dereferenced without a test because CheckCommand has already found this name.
    const Engine::Key key = *KeyByName(c.args[0]);
    Engine::Input::QueueKey(key, c.verb != "key-up");
    // Only "key" is put down for release. After "key-down" the key stays held until the script
    // says "key-up".
    if (c.verb == "key") _releaseKeys.push_back(static_cast<int>(key));
    return Step::Next;
}

// _clock is set by the constructor in either case, so no null test is needed. The log line shows
// the time after the change.
ScriptRunner::Step ScriptRunner::Clock(const ScriptCommand& c) {
    const auto& a = c.args;
    if (a[0] == "set") {
        _clock->Set(*ParseWhenMs(a[1]));
    } else if (a[0] == "advance") {
        double s = 0.0;
        ParseNumber(a[1], s);
        _clock->AdvanceSeconds(s);
    } else {
        long long offset = 0;
        ParseInt(a[1], offset);
        _clock->SetLocalOffset(static_cast<std::int32_t>(offset));
    }
    kTag.Info(Engine::Format("clock {0} {1}: UTC {2} ms", a[0], a[1], _clock->UtcUnixMilliseconds()));
    return Step::Next;
}

ScriptRunner::Step ScriptRunner::Dump(const ScriptCommand& c) {
    const std::string& what = c.args[0];
    std::string error;
    // Stays empty when the dump failed, with the reason in `error`; the test after the try block
    // turns that into a script failure.
    std::optional<Json> json;
    // A registered dump is game code and may throw; caught here, it fails the script with a line
    // number instead of escaping from the frame hook.
    try {
        // What game code registers goes first, so an owner can refine a built-in dump.
        if (ScriptHooks::HasDump(what)) {
            json = ScriptHooks::RunDump(what, error);
        } else if (what == "states") {
            json = DumpStates();
        } else if (what == "texts") {
            json = DumpTexts();
        } else if (what == "events") {
            json = DumpEvents();
        } else if (what == "audio") {
            json = Json::object();
            (*json)["output"] = std::string(Engine::Audio::OutputName());
            (*json)["playing"] = Engine::Audio::GetMixer().PlayingClipNames();
        } else if (what == "switches") {
            json = Json::object();
            for (const auto& [name, on] : ScriptHooks::Switches()) (*json)[name] = on;
        } else {
            error = "nothing can dump '" + what + "' (built in: states, texts, events, audio, switches; registered: ";
            const auto names = ScriptHooks::DumpNames();
            for (std::size_t i = 0; i < names.size(); ++i) error += (i > 0 ? ", " : "") + names[i];
            error += names.empty() ? "none)" : ")";
        }
    } catch (const std::exception& e) {
        error = "dump " + what + " failed: " + e.what();
    }
    if (!json) return Fail(c, error);
    if (!WriteJson(c.args[1], *json, error)) return Fail(c, error);
    return Step::Next;
}

// Looks once, at this moment, and does not wait; wait-for is the command for something that takes
// a few frames.
ScriptRunner::Step ScriptRunner::Expect(const ScriptCommand& c) {
    const std::string& kind = c.args[0];
    const std::string& value = c.args[1];
    if (kind == "state") {
        const std::string top = TypeName(TopStateType());
        if (top != value) return Fail(c, "expected the top state " + value + ", it is " + top);
        return Step::Next;
    }
    // The first match settles both kinds: "text" fails without one, and "no-text" fails with one
    // and names the object that shows it.
    const Engine::Text* found = nullptr;
    for (Engine::Text* t : VisibleTexts()) {
        if (t->GetText().find(value) != std::string::npos) {
            found = t;
            break;
        }
    }
    if (kind == "text" && found == nullptr) return Fail(c, "no visible text contains '" + value + "'");
    if (kind == "no-text" && found != nullptr) {
        return Fail(c, "'" + found->GetSceneObject()->Path() + "' shows '" + found->GetText() + "'");
    }
    return Step::Next;
}

}  // namespace AppScript
