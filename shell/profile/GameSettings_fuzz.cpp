// Hostile settings files: loading never crashes, a control mode is always
// one of the four, a file set aside is kept byte for byte, and a save
// afterwards writes a file that loads cleanly to the same bytes.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/platform/Haptics.h"
#include "shell/profile/GameSettings.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "settings-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        Engine::Folders::SetPersistentDataPath(pattern);
        Engine::Log::SetConsoleEnabled(false);
        return pattern;
    }();
    return folder;
}

std::unique_ptr<Shell::GameSettings> Load() {
    auto settings = std::make_unique<Shell::GameSettings>();
    settings->OnEnable();
    settings->LoadData();
    return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = Folder();
    const std::string file = folder + "/settings.dat";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    const Engine::Bytes input(data, data + size);
    if (!Engine::WriteFile(file, input).Ok()) std::abort();

    auto first = Load();
    const auto mode = static_cast<int>(first->Data().controlMode);
    Check(mode >= 0 && mode <= 3);
    Check(Engine::Haptics::IsEnabled() == first->Vibration());
    if (const auto& notice = first->Notice().Pending()) Check(Engine::ReadFile(notice->keptFile).bytes == input);
    Check(first->Save());
    const Engine::Bytes saved = Engine::ReadFile(file).bytes;

    auto second = Load();
    Check(!second->Notice().Pending());
    Check(second->Save());
    Check(Engine::ReadFile(file).bytes == saved);
    return 0;
}
