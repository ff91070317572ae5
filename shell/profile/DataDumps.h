#pragma once
// The decoded profile and settings as JSON, for the script runner's
// `dump profile FILE` and `dump settings FILE`:
//
//   profile:  the record's fields in file order, then
//             "variables": {"PlayerLevel": "3"} and
//             "sharedVariables": {"PlayerLevel": "3", "PlayedConsecutiveDays": "0"}
//   settings: the record's fields in file order
//
// A dump of a storage that is not registered or not loaded yet fails with
// the reason, and never loads it early.
#include <nlohmann/json.hpp>

namespace Shell {

class PlayerData;
class GameSettings;

nlohmann::ordered_json ProfileDump(PlayerData& profile);
nlohmann::ordered_json SettingsDump(GameSettings& settings);

// Registers "profile" and "settings" with the script hooks; each reads the
// storage registered at the time of the dump.
void RegisterDataDumps();

}  // namespace Shell
