// The profile file's cost: serialising and parsing a large profile (200
// unlocked skins, 200 per-skin advert entries) as a share of a 16.67 ms
// frame, and beside it the atomic write of the same bytes (temporary, sync,
// rename, folder sync), which is what a save adds on top.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "shared_data/variables/GameVariable.h"
#include "shared_data/variables/SharedVars.h"
#include "shell/profile/PlayerData.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The storage hooks, reachable from here.
class BenchProfile : public Shell::PlayerData {
public:
    using Shell::PlayerData::Deserialize;
    using Shell::PlayerData::Serialize;
};

struct Fixture {
    SharedDataSystem::IntVariable level{1};
    BenchProfile profile;
    std::string folder;

    Fixture() {
        Engine::Log::SetConsoleEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "sa-profile-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        folder = pattern;
        Engine::Folders::SetPersistentDataPath(folder);  // the first load writes its first-start file here
        SharedDataSystem::Variables::Generated::SharedVars::_InitVars();
        level.OnEnable();
        profile.UseGameContainers(&level);
        Shell::PlayerData::PlayerInfoData& d = profile.Data();
        for (int i = 2; i < 202; ++i) d.UnlockSkin(i);
        for (int i = 0; i < 200; ++i) d.RegisterDefaultSkinData(i).numWatchedAds = i % 7;
        d.AddHorns(123456);
        d.playerName = "Player 421";
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Fixture& Shared() {
    static Fixture* const fixture = new Fixture();  // lives to the end of the process
    return *fixture;
}

void BM_ProfileSerializeAndParse(benchmark::State& state) {
    Fixture& f = Shared();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::optional<Engine::Bytes> file = f.profile.Serialize();
        f.profile.Deserialize(*file);
        bytes = file->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["us_per_round_trip"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6, benchmark::Counter::kIsRate |
                                                                              benchmark::Counter::kInvert);
    state.counters["share_of_16_67ms_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProfileSerializeAndParse)->Unit(benchmark::kMicrosecond);

void BM_ProfileAtomicWrite(benchmark::State& state) {
    Fixture& f = Shared();
    const Engine::Bytes file = *f.profile.Serialize();
    const std::string path = f.folder + "/profile.dat";
    for (auto _ : state) {
        if (!Engine::WriteFileAtomic(path, file).Ok()) state.SkipWithError("the write failed");
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
    state.counters["share_of_16_67ms_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProfileAtomicWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
