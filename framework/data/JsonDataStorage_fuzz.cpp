// A data file holding hostile bytes: loading never crashes, a file that does
// not decode is set aside instead of written over, and a save afterwards
// writes a file that loads cleanly.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/io/Json.h"
#include "framework/data/JsonDataStorage.h"
#include "framework/utils/SerializableCollections.h"

namespace {

// Mixes a number, a string, a list, a set and a dictionary, so that one input can reach the
// decoding of several field shapes.
struct Profile {
    int coins = 0;
    std::string name;
    std::vector<int> skins;
    Framework::Utils::EngineSerializedHashSet<std::string> achieved;
    Framework::Utils::EngineSerializedDictionary<std::string, float> best;
    SA_JSON_FIELDS(Profile, coins, name, skins, achieved, best)
};

class FuzzStorage : public Framework::JsonDataStorage {
    SA_TYPE(FuzzStorage, "Framework.Fuzz.FuzzStorage", Framework::JsonDataStorage)

public:
    Profile data;
    // LoadData deals with the decode exception itself, so this flag is how the fuzz entry learns
    // that decoding failed.
    bool deserializeFailed = false;

protected:
    void CreateDataInstance() override { data = Profile{}; }
    void Deserialize(std::span<const std::uint8_t> bytes) override {
        const auto r = Engine::Json::ReadOver(Engine::AsText(bytes), data);
        if (r.Failed()) {
            deserializeFailed = true;
            throw Engine::FormatError(r.error);
        }
    }
    std::optional<Engine::Bytes> Serialize() override {
        const auto w = Engine::Json::ToText(data);
        // A record that loaded but cannot be turned into text makes Save return false, which the
        // entry point treats as a crash.
        if (!w.ok) throw Engine::InvalidOperationError(w.error);
        return Engine::Bytes(w.text.begin(), w.text.end());
    }
};

const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "data-storage-fuzz-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so the pattern holds the real path
        // afterwards. The static runs this once per process, and later inputs share the folder.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        Engine::Folders::SetPersistentDataPath(pattern);
        Engine::Log::SetConsoleEnabled(false);
        return pattern;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = Folder();
    const std::string file = folder + "/data.txt";
    // Files from the previous input, including any set aside, must go first so that each input
    // starts with just its own data file.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    if (!Engine::WriteFile(file, {data, size}).Ok()) std::abort();

    FuzzStorage storage;
    storage.OnEnable();
    storage.LoadData();
    if (storage.deserializeFailed && Engine::Exists(file)) std::abort();  // set aside, not kept in place
    if (!storage.Save()) std::abort();

    // A second storage has nothing in memory from the first, so its result depends on the bytes
    // Save has just written.
    FuzzStorage again;
    again.OnEnable();
    again.LoadData();
    if (again.deserializeFailed) std::abort();
    return 0;
}
