/*
 * Keeps one process-wide registry of named commands, dumps, switches and listeners, which the
 * static methods read and change. Owners register under a name and callers run by name. Exceptions
 * from commands and dumps are turned into error text, while one thrown by a switch listener passes
 * through to whoever set the switch.
 */
#include "framework/utils/ScriptHooks.h"

#include <exception>
#include <utility>

namespace Framework::Utils {

namespace {

// The transparent std::less<> lets a string_view be looked up without building a string. Listeners
// need a multimap because several may share a name; equal keys keep their insertion order.
struct Registry {
    std::map<std::string, ScriptHooks::Command, std::less<>> commands;
    std::map<std::string, ScriptHooks::Dump, std::less<>> dumps;
    std::map<std::string, bool, std::less<>> switches;
    std::multimap<std::string, ScriptHooks::SwitchListener, std::less<>> listeners;
    bool scripted = false;
};

// Built on the first call, so registering from another file's static initializer works whatever
// the initialization order.
Registry& Get() {
    static Registry registry;
    return registry;
}

template <typename Map>
std::vector<std::string> Names(const Map& map) {
    std::vector<std::string> names;
    names.reserve(map.size());
    for (const auto& [name, _] : map) names.push_back(name);
    return names;
}

}  // namespace

// An empty function is ignored and leaves any command already registered under the name in place.
void ScriptHooks::AddCommand(std::string name, Command command) {
    if (!command) return;
    Get().commands.insert_or_assign(std::move(name), std::move(command));
}

void ScriptHooks::AddDump(std::string name, Dump dump) {
    if (!dump) return;
    Get().dumps.insert_or_assign(std::move(name), std::move(dump));
}

void ScriptHooks::RemoveCommand(std::string_view name) {
    if (auto it = Get().commands.find(name); it != Get().commands.end()) Get().commands.erase(it);
}

void ScriptHooks::RemoveDump(std::string_view name) {
    if (auto it = Get().dumps.find(name); it != Get().dumps.end()) Get().dumps.erase(it);
}

bool ScriptHooks::HasCommand(std::string_view name) { return Get().commands.contains(name); }
bool ScriptHooks::HasDump(std::string_view name) { return Get().dumps.contains(name); }
// Names come out sorted, since the map is ordered by key.
std::vector<std::string> ScriptHooks::CommandNames() { return Names(Get().commands); }
std::vector<std::string> ScriptHooks::DumpNames() { return Names(Get().dumps); }

std::string ScriptHooks::RunCommand(std::string_view name, const std::vector<std::string>& args) {
    const auto it = Get().commands.find(name);
    if (it == Get().commands.end()) return "no hook named '" + std::string(name) + "' is registered";
    // A copy: the command may register or remove hooks.
    const Command command = it->second;
    try {
        return command(args);
    } catch (const std::exception& e) {
        return "hook '" + std::string(name) + "' failed: " + e.what();
    } catch (...) {
        return "hook '" + std::string(name) + "' failed";
    }
}

// The error text is written only on failure, so test the returned optional and not the string.
std::optional<nlohmann::ordered_json> ScriptHooks::RunDump(std::string_view name, std::string& error) {
    const auto it = Get().dumps.find(name);
    if (it == Get().dumps.end()) {
        error = "no dump named '" + std::string(name) + "' is registered";
        return std::nullopt;
    }
    // Copied because a dump that removes or replaces its own entry would otherwise destroy the
    // function while it runs.
    const Dump dump = it->second;
    try {
        return dump();
    } catch (const std::exception& e) {
        error = "dump '" + std::string(name) + "' failed: " + e.what();
    } catch (...) {
        error = "dump '" + std::string(name) + "' failed";
    }
    return std::nullopt;
}

void ScriptHooks::SetSwitch(std::string_view name, bool value) {
    // Stored before the listeners run, so one that calls Switch already sees the new value. They
    // are told even when the value did not change.
    Get().switches.insert_or_assign(std::string(name), value);
    std::vector<SwitchListener> listeners;
    // Collected first, so that a listener may add others or clear the registry during the calls;
    // one added then first hears the next SetSwitch.
    for (auto [it, end] = Get().listeners.equal_range(name); it != end; ++it) listeners.push_back(it->second);
    for (const auto& listener : listeners) listener(value);
}

std::optional<bool> ScriptHooks::Switch(std::string_view name) {
    const auto it = Get().switches.find(name);
    if (it == Get().switches.end()) return std::nullopt;
    return it->second;
}

// The listener is not called with the present value; code that registers late has to read Switch
// itself.
void ScriptHooks::ListenSwitch(std::string name, SwitchListener listener) {
    if (!listener) return;
    Get().listeners.emplace(std::move(name), std::move(listener));
}

std::map<std::string, bool, std::less<>> ScriptHooks::Switches() { return Get().switches; }

void ScriptHooks::SetScripted(bool scripted) { Get().scripted = scripted; }

bool ScriptHooks::Scripted() { return Get().scripted; }

// Also drops the switch listeners and sets the scripted flag back to false.
void ScriptHooks::Clear() { Get() = Registry(); }

}  // namespace Framework::Utils
