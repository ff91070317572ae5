#pragma once
// What the main menu tells the player once it opens, after a load found the
// profile or the settings file damaged: which file, where its original bytes
// were kept, and whether play starts again from a new profile. The storages
// hold their notice until the menu has shown it.
#include <optional>
#include <string>

namespace Shell {

struct DataFileNotice {
    std::string file;      // the data file that was damaged
    std::string keptFile;  // the full path of the copy that holds its original bytes (beside the file)
    bool startedAfresh = false;
    // What play goes on with, when the file's own wording is needed (the
    // settings); empty: a new profile or what could be read.
    std::string consequence;

    // The notice in English, for a menu without a term of its own.
    std::string Text() const;
};

// One pending notice per storage; the menu takes it when it shows it.
class DataFileNoticeSlot {
public:
    const std::optional<DataFileNotice>& Pending() const { return _notice; }
    std::optional<DataFileNotice> Take() {
        std::optional<DataFileNotice> taken = std::move(_notice);
        _notice.reset();
        return taken;
    }
    void Set(DataFileNotice notice) { _notice = std::move(notice); }
    void Clear() { _notice.reset(); }

private:
    std::optional<DataFileNotice> _notice;
};

// Once the main menu opens: the pending notices of the registered profile
// and settings, taken and shown in one message box with an OK button (the
// profile's first). False when none was pending, or when the box was refused
// (the notices then stay pending for a later call).
bool ShowPendingDataFileNotice();

}  // namespace Shell
