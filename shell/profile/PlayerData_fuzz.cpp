// Hostile profile files: loading never crashes; whenever the file is set
// aside, the kept copy holds exactly the bytes read; a save afterwards always
// works and writes a file that loads cleanly to the same record.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/io/Json.h"
#include "shared_data/variables/GameVariable.h"
#include "shared_data/variables/SharedVars.h"
#include "shell/profile/PlayerData.h"

namespace {

using SharedDataSystem::Variables::Generated::SharedVars;

// Aborts by itself instead of using assert, so the checks also hold in builds with NDEBUG, and the
// fuzzer records a failure as a crash.
void Check(bool ok) {
    if (!ok) std::abort();
}

// The static runs its initializer once per process. mkdtemp replaces the X's in place, which is
// why `pattern` is a writable string and holds the real folder name afterwards.
const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "profile-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        Engine::Folders::SetPersistentDataPath(pattern);
        Engine::Log::SetConsoleEnabled(false);
        return pattern;
    }();
    return folder;
}

// `level` is declared before `profile`, so it is destroyed after the profile that was given its
// address.
struct Run {
    SharedDataSystem::IntVariable level{1};
    Shell::PlayerData profile;
    Run() {
        // The shared variables are global to the process; without the reset, values from one run
        // would leak into the next.
        SharedVars::ResetStatics();
        SharedVars::_InitVars();
        level.OnEnable();
        profile.UseGameContainers(&level);
        profile.OnEnable();
        profile.LoadData();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = Folder();
    const std::string file = folder + "/profile.dat";
    // Also clears the copies kept for the previous input.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    const Engine::Bytes input(data, data + size);
    if (!Engine::WriteFile(file, input).Ok()) std::abort();

    auto first = std::make_unique<Run>();
    if (const auto& notice = first->profile.Notice().Pending()) {
        Check(Engine::ReadFile(notice->keptFile).bytes == input);
    }
    Check(first->profile.Data().NumHorns() >= 0);
    Check(first->profile.TrySave());
    const Engine::Bytes saved = Engine::ReadFile(file).bytes;

    // Resets the shared variables that `first` also saves from, so `first` must not be saved after
    // this.
    auto second = std::make_unique<Run>();
    Check(!second->profile.Notice().Pending());
    Check(second->profile.TrySave());
    // Equal bytes stand for an equal record. This works because the first load already settled
    // what loading changes, such as an old day anchor.
    Check(Engine::ReadFile(file).bytes == saved);
    return 0;
}
