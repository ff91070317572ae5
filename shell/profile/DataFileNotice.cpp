#include "shell/profile/DataFileNotice.h"

#include <vector>

#include "framework/services/ServiceLocator.h"
#include "shell/NotificationPopup.h"
#include "shell/profile/GameSettings.h"
#include "shell/profile/PlayerData.h"

namespace Shell {

std::string DataFileNotice::Text() const {
    std::string text = "The saved file " + file + " was damaged and could not be read in full. ";
    if (!consequence.empty()) {
        text += consequence + " ";
    } else {
        text += startedAfresh ? "The game starts with a new profile. " : "What could be read is kept. ";
    }
    text += "The original file was kept as " + keptFile + ".";
    return text;
}

bool ShowPendingDataFileNotice() {
    std::vector<DataFileNoticeSlot*> slots;
    if (PlayerData* profile = ServiceLocator::ResolveAny<PlayerData>()) slots.push_back(&profile->Notice());
    if (GameSettings* settings = ServiceLocator::ResolveAny<GameSettings>()) slots.push_back(&settings->Notice());
    std::string text;
    for (DataFileNoticeSlot* slot : slots) {
        if (!slot->Pending()) continue;
        if (!text.empty()) text += "\n\n";
        text += slot->Pending()->Text();
    }
    if (text.empty()) return false;
    if (!NotificationPopup::Show(text, false, true)) return false;
    for (DataFileNoticeSlot* slot : slots) slot->Clear();
    return true;
}

}  // namespace Shell
