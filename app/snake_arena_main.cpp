// The game's executable: a window when a display exists, headless otherwise.
#include <charconv>
#include <memory>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/ScriptRunner.h"
#include "arena/world/ArenaSimulation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Log.h"
#include "content/montage/KraxMontageContent.h"
#include "content/shell/PlaySceneContent.h"
#include "content/shell/ShellPopupsContent.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/runtime/AppHost.h"
#include "engine/platform/PlatformArguments.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Font.h"
#include "shell/Main.h"
#include "audio_montage/AudioMontageStartup.h"
#include "sdk/SdkStartup.h"
#include "audio_montage/audio/AudioPlayer.h"
#include "framework/FrameworkStartup.h"
#include "framework/utils/HudFPSMeter.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/controls/ArenaPlay.h"
#include "shared_data/SharedDataStartup.h"
#ifdef __EMSCRIPTEN__
#include "app/web/WebChecks.h"
#endif

namespace {

// Nothing ties this text to the parsing in main, so an option added or changed there has to be
// written here as well. The options named in IsPlatformOption, and --touch-from-mouse, are read by
// the platform parser instead.
constexpr const char* kUsage =
    "Usage: snake-arena [options]\n"
    "\n"
    "Options:\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n"
    "  --headless          run without a window (the default when no display exists)\n"
    "  --frames N          run N frames, then quit\n"
    "  --seed N            seed the game's random generator (repeatable runs)\n"
    "  --screen WxH        screen size when headless (default 1280x720)\n"
    "  --dpi N             screen dpi when headless\n"
    "  --safe-area L,T,R,B safe-area insets in pixels when headless\n"
    "  --screenshot FILE   write a PNG of the last frame\n"
    "  --arena             play the arena directly: the test game mode, steered by keys, mouse,\n"
    "                      gamepad or touch (with --headless: no window, for checks)\n"
    "  --touch-from-mouse  the mouse also makes touches, to try the touch controls on a desktop\n"
    "  --control-mode M    with --arena: floating (the default), joystick, arrow or free\n"
    "  --player-weight W   with --arena: the player's snake starts with weight W\n"
    "  --invincible        with --arena: the player's snake takes no collisions\n"
    "  --sim SECONDS       simulate whole games headless at 60 Hz and print one JSON line\n"
    "  --no-render         with --sim: draw nothing (the simulation never draws)\n"
    "  --bots N            with --sim: N bots besides the player\n"
    "  --autopilot         with --sim: the player's snake steered by a bot brain (the default)\n"
    "  --domains           with --sim: food laid out in cells and domains\n"
    "  --restore FILE      with --sim: a world snapshot file in the cache folder for the first game\n"
    "  --save-state FILE   with --sim: write the world snapshot at the end to the cache folder\n"
    "  --audio DEVICE      audio output: sdl (the default with a window) or null\n"
    "  --audio-capture FILE  write the run's mix as a 48 kHz stereo WAV\n"
    "  --data-dir DIR      persistent data folder (default $XDG_DATA_HOME/snake-arena)\n"
    "  --cache-dir DIR     temporary cache folder (default $XDG_CACHE_HOME/snake-arena)\n"
    "  --assets DIR        streaming assets folder (default: assets/ beside the executable)\n"
    "  --log-level LEVEL   console log level: info, warning or error\n"
    "  --reachability R    network reachability stand-in: none, carrier or lan\n"
    "  --opened-from-notification=ID  start as if opened from that notification\n"
    "  --script FILE       drive the game from a script (see app/script/ScriptRunner.h): a fixed\n"
    "                      1/60 s step, seeded, on a wall clock that follows the frames\n"
    "  --script-out DIR    where the script's dumps and screenshots go (default: the working folder)\n";

// Takes the whole text or nothing: from_chars stops at the first character that does not fit, so
// "12x" is refused by the end check and "" by the empty one. A number too large for long long
// gives an error code, and a plus sign is not accepted. Since out may already be written when the
// result is false ("-1" leaves -1 there), callers must not use it then.
bool ParseCount(std::string_view text, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// Returns the exit code 2 so that main can print and leave in one statement. Code 1 is kept for a
// script that failed or was cut short.
int Usage(const std::string& message) {
    std::fprintf(stderr, "snake-arena: %s\n", message.c_str());
    return 2;
}

// Adds the refused value, as in "--bots needs a whole number from 0 to 1000, got 'many'". An
// option that ends the command line shows '' because its value is an empty view.
int Usage(const char* message, std::string_view value) {
    return Usage(std::string(message) + ", got '" + std::string(value) + "'");
}

// One seed for every game random, so a run repeats.
void SeedEverything(std::uint64_t seed) {
    // Three separate generators feed a run. One left out here would make runs with the same seed
    // drift apart.
    Framework::Utils::RandomHelper::SetSeed(seed);
    Engine::TweenManager::Main().SetRandomSeed(seed);
    Engine::ParticleSystem::SetGlobalSeed(seed);
}

bool IsPlatformOption(std::string_view arg) {
    for (std::string_view name : {"--screen", "--dpi", "--safe-area", "--reachability", "--opened-from-notification"}) {
        if (arg == name) return true;
        // The size test comes first so that the character after the name can be read. That
        // character must be '=', which keeps "--screenshot" from passing as "--screen": its next
        // character is 'h'.
        if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') return true;
    }
    return false;
}

}  // namespace

// Runs in a fixed order: read the options, let the platform parser read its own, settle the
// folders, then either simulate and return or load the script and start the host. Each step uses
// what the earlier ones set, so a folder or headless change made later would not reach the runtime
// options.
int main(int argc, char** argv) {
    Engine::Platform::HostOptions host;
    Arena::ArenaSimulationOptions sim;
    bool simRequested = false;
    bool arenaRequested = false;
    Gameplay::ControlMode controlMode = Gameplay::ControlMode::FloatingJoystick;
    float playerWeight = 0.0f;
    bool invincible = false;
    bool seedGiven = false;
    std::string scriptFile;
    std::string scriptOut;
    // The views point into argv, which lives as long as the program, so they need no copies.
    // Values kept for later are copied into strings.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Past the last argument this is an empty view, so a missing value and an empty one are
        // refused by the same checks. A branch that uses it must step i once more, or the value
        // would be read as an option in the next round.
        const std::string_view next = i + 1 < args.size() ? args[i + 1] : std::string_view();
        // Acts as soon as it is reached: a wrong option before it still ends the run with an
        // error, while those after it are never looked at.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("snake-arena %s\n", SA_VERSION);
            return 0;
        }
        if (arg == "--headless") {
            host.headless = true;
        } else if (arg == "--arena") {
            arenaRequested = true;
        } else if (arg == "--control-mode") {
            if (next == "floating") controlMode = Gameplay::ControlMode::FloatingJoystick;
            else if (next == "joystick") controlMode = Gameplay::ControlMode::Joystick;
            else if (next == "arrow") controlMode = Gameplay::ControlMode::Arrow;
            else if (next == "free") controlMode = Gameplay::ControlMode::Free;
            else return Usage("--control-mode needs floating, joystick, arrow or free", next);
            ++i;
        } else if (arg == "--invincible") {
            invincible = true;
        } else if (arg == "--player-weight") {
            char* end = nullptr;
            // strtod needs text that ends in a zero character, which a view does not promise, so
            // the value is copied first.
            const std::string value(next);
            const double weight = value.empty() ? -1.0 : std::strtod(value.c_str(), &end);
            // The end check refuses trailing characters, as in "12kg". Writing !(weight > 0.0)
            // instead of weight <= 0.0 also refuses "nan", since comparisons with NaN are false;
            // "inf" falls to the upper limit. The empty test stands first because end is still
            // null in that case.
            if (value.empty() || end != value.c_str() + value.size() || !(weight > 0.0) || weight > 1000000.0) {
                return Usage("--player-weight needs a number above 0 and at most 1000000", next);
            }
            playerWeight = static_cast<float>(weight);
            ++i;
        } else if (arg == "--touch-from-mouse") {
            // Read by the platform parser below.
        } else if (arg == "--frames") {
            // ParseCount lets 0 through, so the lower bound of 1 is checked here.
            if (!ParseCount(next, host.frames) || host.frames < 1) {
                return Usage("--frames needs a whole number of at least 1", next);
            }
            ++i;
        } else if (arg == "--screenshot") {
            if (next.empty()) return Usage("--screenshot needs a file name", next);
            host.screenshotPath = std::string(next);
            ++i;
        } else if (arg == "--audio") {
            // The parser writes the choice straight into the host options and reports whether it
            // knew the word.
            if (!Engine::Platform::ParseAudioDeviceChoice(next, host.audio)) {
                return Usage("--audio needs null or sdl", next);
            }
            ++i;
        } else if (arg == "--audio-capture") {
            if (next.empty()) return Usage("--audio-capture needs a file name", next);
            host.audioCapturePath = std::string(next);
            ++i;
        } else if (arg == "--seed") {
            // A seeded run draws the same game randoms every time.
            std::uint64_t seed = 0;
            // An unsigned target makes from_chars refuse a minus sign, and a value past the 64-bit
            // maximum comes back as an error instead of wrapping round.
            const auto [end, ec] = std::from_chars(next.data(), next.data() + next.size(), seed);
            if (next.empty() || ec != std::errc() || end != next.data() + next.size()) {
                return Usage("--seed needs a whole number from 0 to 18446744073709551615", next);
            }
            // The game's generators are seeded at once, while the simulation gets the number
            // through its own options. The flag keeps the script's default seed from replacing
            // this one later.
            SeedEverything(seed);
            sim.seed = seed;
            seedGiven = true;
            ++i;
        } else if (arg == "--script") {
            if (next.empty()) return Usage("--script needs a file name", next);
            scriptFile = std::string(next);
            ++i;
        } else if (arg == "--script-out") {
            if (next.empty()) return Usage("--script-out needs a folder", next);
            scriptOut = std::string(next);
            ++i;
        } else if (arg == "--sim") {
            char* end = nullptr;
            const std::string value(next);
            const double seconds = value.empty() ? -1.0 : std::strtod(value.c_str(), &end);
            // The same checks as for the weight, with a limit of 86400 seconds, which is one day
            // of game time.
            if (value.empty() || end != value.c_str() + value.size() || !(seconds > 0.0) || seconds > 86400.0) {
                return Usage("--sim needs a number of seconds above 0 and at most 86400", next);
            }
            sim.seconds = seconds;
            simRequested = true;
            ++i;
        } else if (arg == "--bots") {
            long long bots = 0;
            // The limit is checked while the number is still a long long, so the cast to int below
            // cannot change it.
            if (!ParseCount(next, bots) || bots > 1000) return Usage("--bots needs a whole number from 0 to 1000", next);
            sim.bots = static_cast<int>(bots);
            ++i;
        } else if (arg == "--no-render" || arg == "--autopilot") {
            // The simulation draws nothing and steers the player by a bot brain.
        } else if (arg == "--domains") {
            sim.domains = true;
        } else if (arg == "--save-state") {
            if (next.empty()) return Usage("--save-state needs a file name", next);
            sim.saveFile = std::string(next);
            ++i;
        } else if (arg == "--restore") {
            if (next.empty()) return Usage("--restore needs a file name", next);
            sim.restoreFile = std::string(next);
            ++i;
        } else if (arg == "--data-dir" || arg == "--cache-dir" || arg == "--assets") {
            // The empty test must come before front(), which is undefined on an empty view. A
            // relative folder is refused, so the paths do not depend on where the program was
            // started.
            if (next.empty() || next.front() != '/') return Usage((std::string(arg) + " needs an absolute folder").c_str(), next);
            // The paths are set while parsing, ahead of CreateEngineFolders, which then works with
            // the chosen ones. If an option is repeated, the last value holds.
            if (arg == "--data-dir") Engine::Folders::SetPersistentDataPath(next);
            if (arg == "--cache-dir") Engine::Folders::SetTemporaryCachePath(next);
            if (arg == "--assets") Engine::Folders::SetStreamingAssetsPath(next);
            ++i;
        } else if (arg == "--log-level") {
            if (next == "info") {
                Engine::Log::SetConsoleLevel(Engine::LogLevel::Info);
            } else if (next == "warning") {
                // With SA_SIM_LOG in the environment, whatever its value, the word is accepted but
                // the console level stays as it was.
                if (getenv("SA_SIM_LOG") == nullptr) Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
            } else if (next == "error") {
                Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
            } else {
                return Usage("--log-level needs info, warning or error", next);
            }
            ++i;
        } else if (IsPlatformOption(arg)) {
            // Read below by the platform parser; skip a separate value.
            if (arg.find('=') == std::string_view::npos) ++i;
        } else {
            // Unknown words end the run, so a mistyped option cannot pass unnoticed.
            return Usage("unknown option '" + std::string(arg) + "' (see --help)");
        }
    }

    std::vector<std::string> errors;
    // The parser gets the full list, including the options already handled above, and picks out
    // its own. Its values are applied after the error check, so a bad one changes nothing in the
    // engine.
    const Engine::Platform::PlatformArguments platform = Engine::Platform::ParsePlatformArguments(args, errors);
    if (!errors.empty()) return Usage(errors.front());
    // Width and height are optional values: without --screen the host keeps its own defaults.
    if (platform.screenWidth) host.width = *platform.screenWidth;
    if (platform.screenHeight) host.height = *platform.screenHeight;
    Engine::Platform::ApplyPlatformArguments(platform);

#ifdef __EMSCRIPTEN__
    // The browser build: the page mounts the saves folder on IndexedDB and
    // preloads the assets; the cache lives in memory for the page's life.
    Engine::Folders::SetPersistentDataPath("/persistent");
    // These calls come after the option loop, so in the browser they replace folders given on the
    // command line.
    Engine::Folders::SetTemporaryCachePath("/cache");
    Engine::Folders::SetStreamingAssetsPath("/assets");
    host.runtime.platform = "WebGL";
    // The page always has a canvas to draw on, so --headless has no effect in this build. The line
    // must stay above the copy into host.runtime further down.
    host.headless = false;
    RegisterWebChecks();
#endif
    // Runs after the last change to the paths. A failure here ends with code 2 like a bad option,
    // before the game or a simulation has started.
    if (const auto made = Engine::Folders::CreateEngineFolders(); !made.Ok()) {
        return Usage("cannot create the data folders: " + made.Describe());
    }
    // The paths are read back from Folders and not from the options, so the runtime gets the
    // defaults too when no option named a folder.
    host.runtime.persistentDataPath = Engine::Folders::PersistentDataPath();
    host.runtime.temporaryCachePath = Engine::Folders::TemporaryCachePath();
    host.runtime.streamingAssetsPath = Engine::Folders::StreamingAssetsPath();
    host.runtime.headless = host.headless;

    // The simulation returns from here without creating the host, so with --sim a script is not
    // even read and options such as --frames or --screenshot have no effect.
    if (simRequested) {
        sim.assetsFolder = Engine::Folders::StreamingAssetsPath();
        // Replaces the level chosen by --log-level unless SA_SIM_LOG is set in the environment;
        // just its presence counts, not its value.
        if (getenv("SA_SIM_LOG") == nullptr) Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
        return Arena::RunArenaSimulationMain(sim, host.runtime.persistentDataPath, host.runtime.temporaryCachePath);
    }

    // A script is read whole before anything starts: a bad line fails the run at once.
    std::unique_ptr<AppScript::ScriptRunner> script;
    // Owned by main and not by the host, because its outcome is still needed after RunHost has
    // returned.
    if (!scriptFile.empty()) {
        const auto read = Engine::ReadText(scriptFile);
        if (!read.Ok()) return Usage("cannot read the script: " + read.Describe());
        std::vector<std::string> problems;
        auto commands = AppScript::ParseScript(read.text, problems);
        if (!commands) {
            for (const auto& problem : problems) std::fprintf(stderr, "snake-arena: %s: %s\n", scriptFile.c_str(), problem.c_str());
            return 2;
        }
        // Without --seed a script still runs on a known seed, 0, so two runs draw the same
        // numbers.
        if (!seedGiven) SeedEverything(0);
        // Together with the seed this makes frame counts in a script repeatable: the step no
        // longer follows the real time a frame took, so "wait seconds 0.5" is the same number of
        // frames on a slow machine.
        host.fixedStep = true;
        // The output folder stays an empty string when --script-out is not given. No clock is
        // passed here, unlike in the tests, which hand in their own.
        script = std::make_unique<AppScript::ScriptRunner>(std::move(*commands), scriptOut);
    }

    // SA_VERSION is joined to the text by the compiler, so it has to be defined as a string
    // literal.
    Engine::Log::Info("Snake Arena " SA_VERSION);
    // The callback sets up the runtime and hands it the start-up hooks. It gets a plain pointer to
    // the runner, which stays valid because main keeps the owner until after RunHost.
    const int exitCode = Engine::Platform::RunHost(host, [arenaRequested, controlMode, playerWeight, invincible,
                                                          runner = script.get()](Engine::Runtime& runtime) {
        // The pointer is null in a run without a script.
        if (runner != nullptr) runner->Install(runtime);
        // The game's own entry point starts App; the arena played directly starts it here.
        Framework::RegisterStartupHooks(runtime, arenaRequested);
        // The groups register in this order, after the framework and before the shell; keep it
        // when adding another, since a later group may build on an earlier one.
        SharedDataSystem::RegisterStartupHooks(runtime);
        AudioMontage::RegisterStartupHooks(runtime);
        Sdk::RegisterStartupHooks(runtime);
        // The game starts through its loading screen unless the arena is played directly.
        Shell::RegisterStartupHooks(runtime, !arenaRequested);
        // The two calls run when the runtime reaches the Registry stage, not here. Both are given
        // the same default font.
        runtime.Startup().Add(Engine::StartupStage::Registry, "ShellPopups", [] {
            Content::RegisterShellPopupTemplates(Engine::Font::GetDefault());
            Content::RegisterPlayScene(Engine::Font::GetDefault());
        });
        // The start-up scene's player, with the settings it ships with.
        runtime.Startup().Add(Engine::StartupStage::AfterFirstScene, "AudioPlayer", [] {
            Framework::Audio::AudioPlayer::Get()->LoadShippedSettings();
        });
        // The debug frame-rate meter lives for the whole run; Delete toggles it.
        runtime.Startup().Add(Engine::StartupStage::AfterFirstScene, "HudFPSMeter", [] {
            Engine::SceneObject* meter = Engine::SceneObject::Create("HudFPSMeter");
            meter->AddComponent<HudFPSMeter>();
            // Without this the meter would go with the first scene when the loading screen gives
            // way to another.
            Engine::SceneManager::SurviveSceneLoads(meter);
        });
        // In an arena run this hook is left out, and ArenaPlay is told to use its own montage
        // further down.
        if (!arenaRequested) {
            // The menus' music and effects, beside each play scene's own montage.
            runtime.Startup().Add(Engine::StartupStage::AfterFirstScene, "MenusMontage",
                                  [] { Content::MenusMontage::Start(); });
        }
        if (arenaRequested) {
            // The options are captured by value because the hook runs later, when the set-up
            // callback that holds these copies may be gone.
            runtime.Startup().Add(Engine::StartupStage::AfterFirstScene, "ArenaPlay", [controlMode, playerWeight, invincible] {
                // Made inactive so the game starts with the drawn snakes.
                Engine::SceneObject* object = Engine::SceneObject::Create("ArenaPlay", nullptr, false);
                auto* play = object->AddComponent<Gameplay::ArenaPlay>();
                // The fields are filled while the object is still inactive, so none of them is
                // read at its default.
                play->controlMode = controlMode;
                play->drawSnakes = true;
                play->montage = true;
                play->playerStartWeight = playerWeight;
                play->playerInvincible = invincible;
                // Activation comes last: a setting added after this line would reach a game that
                // has already started.
                object->SetActive(true);
            });
        }
    });
    // The script's result goes before the host's own code, so a failed check is seen by the caller
    // even if the host ended normally. Returning here also keeps the message below for scripts
    // that were cut short.
    if (script != nullptr && script->Failed()) return 1;
    // Reached for example with --frames 60 and a script that waits 600 frames: nothing in it
    // failed, but its later checks never ran, so the run must not count as a success.
    if (script != nullptr && !script->Finished()) {
        std::fprintf(stderr, "snake-arena: the run ended before the script did\n");
        return 1;
    }
    // A run without a script, or with one that reached its end, reports what the host returned.
    return exitCode;
}
