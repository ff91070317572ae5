/*
 * Words the message about a damaged data file and shows what is waiting in the slots of the
 * registered profile and settings. The slots are read without being emptied while their texts are
 * joined by line breaks, and they are cleared only after the popup accepts the message.
 */
#include "shell/profile/DataFileNotice.h"

#include <vector>

#include "framework/services/ServiceLocator.h"
#include "shell/NotificationPopup.h"
#include "shell/profile/GameSettings.h"
#include "shell/profile/PlayerData.h"

namespace Shell {

std::string DataFileNotice::Text() const {
    // The copy lies beside the file: its name is enough on screen (the log has the whole path).
    const std::size_t slash = keptFile.find_last_of('/');
    // For "a/b.dat" the last slash is at 1, so substr(2) gives "b.dat"; a path without a slash is
    // used whole.
    const std::string keptName = slash == std::string::npos ? keptFile : keptFile.substr(slash + 1);
    std::string text = file + " was damaged: ";
    if (!consequence.empty()) {
        text += consequence;
    } else {
        text += startedAfresh ? "a new profile starts." : "what could be read is kept.";
    }
    text += " The original is kept as " + keptName + ".";
    return text;
}

bool ShowPendingDataFileNotice() {
    std::vector<DataFileNoticeSlot*> slots;
    if (PlayerData* profile = ServiceLocator::ResolveAny<PlayerData>()) slots.push_back(&profile->Notice());
    if (GameSettings* settings = ServiceLocator::ResolveAny<GameSettings>()) slots.push_back(&settings->Notice());
    std::string text;
    for (DataFileNoticeSlot* slot : slots) {
        if (!slot->Pending()) continue;
        if (!text.empty()) text += "\n";
        text += slot->Pending()->Text();
    }
    if (text.empty()) return false;
    if (!NotificationPopup::Show(text, false, true)) return false;
    for (DataFileNoticeSlot* slot : slots) slot->Clear();
    return true;
}

}  // namespace Shell
