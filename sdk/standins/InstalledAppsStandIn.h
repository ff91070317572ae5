#pragma once
// Stands in for the Android package manager's launch-entry query, which this
// machine does not have: an app counts as installed when its store id is on
// a configured list, "assets/settings/InstalledAppsStandIn.json"
// ({"packages":["com.example.game"]}) or a test's own list.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/io/Json.h"

namespace ZentiqSDK::StandIns {

class InstalledAppsStandInSettings : public Engine::SettingsAsset {
    SA_SETTINGS(InstalledAppsStandInSettings, "ZentiqSDK.StandIns.InstalledAppsStandInSettings", Engine::SettingsAsset)

public:
    static constexpr const char* AssetName = "InstalledAppsStandIn";
    std::vector<std::string> packages;
    SA_JSON_FIELDS(InstalledAppsStandInSettings, packages)
};

class InstalledApps {
public:
    // Whether the package has a launch entry: it is on the test's list when
    // one is set, else on the settings file's.
    static bool HasLaunchEntry(std::string_view package);
    // A test's list; none goes back to the settings file.
    static void Set(std::optional<std::vector<std::string>> packages);
};

}  // namespace ZentiqSDK::StandIns
