/*
 * Builds JSON dumps of the profile and the settings from the storages registered at run time.
 * RegisterDataDumps hands two callbacks to the script hooks; each fetches its storage through
 * Loaded, which throws if it can't be used, and encodes the record through RecordJson. The profile
 * dump also adds its two variable containers, flattened by ItemsById.
 */
#include "shell/profile/DataDumps.h"

#include <stdexcept>
#include <string>

#include "engine/io/Json.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/ScriptHooks.h"
#include "shell/profile/GameSettings.h"
#include "shell/profile/PlayerData.h"

namespace Shell {

namespace {

template <typename Record>
nlohmann::ordered_json RecordJson(Record& record) {
    // Goes through text, so the dump shows the record exactly as its JSON form writes it; the
    // ordered type keeps the fields in that order.
    const Engine::Json::WriteResult written = Engine::Json::ToText(record);
    if (!written.ok) throw std::runtime_error("the record does not encode: " + written.error);
    return nlohmann::ordered_json::parse(written.text);
}

// {"items":[{"id":"A","value":"1"}]} as {"A":"1"}.
nlohmann::ordered_json ItemsById(const std::string& containerJson) {
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(containerJson);
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // A repeated id keeps its first position but takes the last value. A missing "items", "id" or
    // "value" throws.
    for (const auto& item : parsed.at("items")) out[item.at("id").get<std::string>()] = item.at("value");
    return out;
}

template <typename Storage>
Storage& Loaded(const char* what) {
    Storage* storage = ServiceLocator::ResolveAny<Storage>();
    if (storage == nullptr) throw std::runtime_error(std::string("no ") + what + " is registered");
    if (!storage->IsLoaded()) throw std::runtime_error(std::string("the ") + what + " is not loaded yet");
    return *storage;
}

}  // namespace

nlohmann::ordered_json ProfileDump(PlayerData& profile) {
    nlohmann::ordered_json out = RecordJson(profile.Data());
    // Assigned after the record's fields, so the variables come last; a record field of the same
    // name would be replaced.
    out["variables"] = ItemsById(profile.VariablesData().ToJson());
    out["sharedVariables"] = ItemsById(profile.SharedVariablesToSave().ToJson());
    return out;
}

nlohmann::ordered_json SettingsDump(GameSettings& settings) { return RecordJson(settings.Data()); }

void RegisterDataDumps() {
    using Framework::Utils::ScriptHooks;
    ScriptHooks::AddDump("profile", [] { return ProfileDump(Loaded<PlayerData>("player profile")); });
    ScriptHooks::AddDump("settings", [] { return SettingsDump(Loaded<GameSettings>("game settings")); });
}

}  // namespace Shell
