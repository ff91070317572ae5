#pragma once
// What the executable's `--script` runner can reach inside the game without
// knowing it: named test hooks (commands), named dumps (JSON) and stand-in
// switches. The code that owns a thing registers it here, at the registry
// stage of start-up or later; the runner looks it up by name:
//
//   ScriptHooks::AddCommand("force_game_over", [](auto args) { ...; return std::string(); });
//   ScriptHooks::AddDump("profile", [] { return profile.ToJson(); });
//   script:  hook force_game_over 120     dump profile profile.json
//
// Switches are plain named booleans: a stand-in reads its switch when it
// decides (unset: its own configuration holds), and may also listen for
// changes. The registry lives for the process; nothing in the game calls it
// on its own, so a run without a script behaves exactly as before.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Framework::Utils {

class ScriptHooks {
public:
    ScriptHooks() = delete;

    // The switches the stand-ins know.
    static constexpr std::string_view kInternet = "internet";
    static constexpr std::string_view kRewardedAvailable = "rewarded_available";
    static constexpr std::string_view kRewardedOk = "rewarded_ok";
    static constexpr std::string_view kInterstitialShown = "interstitial_shown";
    static constexpr std::string_view kRatePromptShown = "rate_prompt_shown";
    // Read by the arena as each session starts: the player's snake takes no
    // hits from other snakes (the arena's walls still kill).
    static constexpr std::string_view kPlayerInvincible = "player_invincible";

    // Returns an empty string on success, else what went wrong (the runner
    // stops the script with it).
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    using Dump = std::function<nlohmann::ordered_json()>;
    using SwitchListener = std::function<void(bool value)>;

    // A second registration under a name replaces the first.
    static void AddCommand(std::string name, Command command);
    static void AddDump(std::string name, Dump dump);
    static void RemoveCommand(std::string_view name);
    static void RemoveDump(std::string_view name);
    static bool HasCommand(std::string_view name);
    static bool HasDump(std::string_view name);
    static std::vector<std::string> CommandNames();
    static std::vector<std::string> DumpNames();

    // Runs a command; a missing name or a thrown exception is an error text.
    static std::string RunCommand(std::string_view name, const std::vector<std::string>& args);
    // Null, with the reason in `error`, when nothing is registered or it throws.
    static std::optional<nlohmann::ordered_json> RunDump(std::string_view name, std::string& error);

    // Sets a switch and tells its listeners (in the order added).
    static void SetSwitch(std::string_view name, bool value);
    // Unset until a script sets it.
    static std::optional<bool> Switch(std::string_view name);
    static void ListenSwitch(std::string name, SwitchListener listener);
    // Every switch a script has set, by name.
    static std::map<std::string, bool, std::less<>> Switches();

    // A script run: set by the runner before the game starts. Stand-ins that
    // would answer from a thread of their own answer on the main thread, in
    // frame order, so that a run with the same seed repeats frame for frame.
    static void SetScripted(bool scripted);
    static bool Scripted();

    // Forgets everything (tests).
    static void Clear();
};

}  // namespace Framework::Utils
