// Hostile text as the achieved-challenges file: reading never crashes, a
// file that does not read is set aside rather than kept under the next write,
// and the write afterwards reads back to exactly what was marked. Inputs whose
// first byte is odd are taken as the JSON inside a well-formed file, so the
// id parsing behind the digest is reached too.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "shared_data/challenges/AchievedChallengesFile.h"
#include "shared_data/challenges/ChallengesData.h"
#include "shared_data/variables/SharedVars.h"

namespace {

using namespace SharedDataSystem::SharedVariablesChallenges;
using SharedDataSystem::AchievedChallengesFile;
using SharedDataSystem::Variables::Generated::SharedVars;

class FuzzChallenge : public ChallengeBase {
public:
    FuzzChallenge() = default;
    FuzzChallenge(const FuzzChallenge&) = default;
};

class FuzzChallenges : public ChallengesDataGeneric<FuzzChallenge> {
    SA_SETTINGS(FuzzChallenges, "SharedDataSystem.Fuzz.FuzzChallenges", ChallengesDataGeneric<FuzzChallenge>)

public:
    FuzzChallenges() = default;
    FuzzChallenges(const FuzzChallenges&) = default;
};

const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "challenges-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        Engine::Folders::SetPersistentDataPath(pattern);
        Engine::Log::SetConsoleEnabled(false);
        SharedVars::_InitVars();
        return pattern;
    }();
    return folder;
}

std::unique_ptr<FuzzChallenges> Start() {
    auto set = std::make_unique<FuzzChallenges>();
    // Ids that small inputs can name, and one repeated.
    for (std::uint32_t id : {1u, 2u, 7u, 2u}) {
        auto c = std::make_unique<FuzzChallenge>();
        c->SetUniqueId(id);
        c->SetName("c" + std::to_string(id));
        set->EditorChallenges().push_back(std::move(c));
    }
    set->OnEnable();
    set->InitRuntimeMode();
    set->ReadChallengesDataFromStorage();
    return set;
}

std::vector<std::uint32_t> Marked(FuzzChallenges& set) {
    std::vector<std::uint32_t> ids;
    for (const auto& c : set.ChallengesList()) ids.push_back(c->Achieved() ? c->UniqueId() : 0u);
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = Folder();
    const std::string file = folder + "/" + LevelChallengesStoragePath;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());

    std::string text(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] & 1u) != 0) {
        text = AchievedChallengesFile::Compose(text.substr(1), std::string(32, 'K'), std::string(16, 'V'));
    }
    if (!Engine::WriteText(file, text).Ok()) std::abort();

    std::vector<std::uint32_t> marked;
    {
        auto set = Start();
        if (set->StorageFile().WritesRefused()) std::abort();
        marked = Marked(*set);
        // A damaged file has gone aside; a readable one stays until written over.
        set->WriteChallengesDataToStorage();
        if (!Engine::Exists(file)) std::abort();
    }
    auto again = Start();
    if (Marked(*again) != marked) std::abort();
    return 0;
}
