/*
 * Answers whether a package is installed by a lookup in one list, a test's own or the settings
 * asset's.
 */
#include "sdk/standins/InstalledAppsStandIn.h"

#include <algorithm>

namespace ZentiqSDK::StandIns {

namespace {
std::optional<std::vector<std::string>>& TestList() {
    // Allocated once and never freed, so it stays usable during program exit.
    static auto* list = new std::optional<std::vector<std::string>>();
    return *list;
}
}  // namespace

bool InstalledApps::HasLaunchEntry(std::string_view package) {
    const std::vector<std::string>* list = nullptr;
    // An empty test list still counts as set: nothing is installed then.
    if (TestList()) {
        list = &*TestList();
    } else if (const auto* settings =
                   Engine::Resources::Load<InstalledAppsStandInSettings>(InstalledAppsStandInSettings::AssetName)) {
        list = &settings->packages;
    }
    return list != nullptr && std::find(list->begin(), list->end(), package) != list->end();
}

void InstalledApps::Set(std::optional<std::vector<std::string>> packages) { TestList() = std::move(packages); }

}  // namespace ZentiqSDK::StandIns
