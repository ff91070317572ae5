// Hostile bytes as a world snapshot file: read, restored into a live world
// with the shipped settings and played for 60 frames. Nothing crashes, hangs
// or ends with non-finite state.
//
// The settings come from the sources' content folder (SA_SOURCE_DIR, or the
// tree the executable was built in), else from the copies beside the
// executable. Without readable settings the target stops before the first
// input with the reason: that is a set-up fault, not a finding.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "arena/world/ArenaSimulation.h"
#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/runtime/Runtime.h"
#include "framework/FrameworkStartup.h"

namespace {

bool HasSettings(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / "settings" / "SnakeConfig.json", ec);
}

// The first folder that holds "settings/SnakeConfig.json"; empty when none does.
std::string AssetsFolder() {
    if (const char* root = std::getenv("SA_SOURCE_DIR")) {
        const std::filesystem::path content = std::filesystem::path(root) / "content";
        if (HasSettings(content)) return content.string();
    }
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // The build tree sits inside the source tree (build/<preset>/fuzz/<target>).
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path()) {
        if (HasSettings(dir / "content")) return (dir / "content").string();
        if (HasSettings(dir / "app" / "assets")) return (dir / "app" / "assets").string();
    }
    return {};
}

struct Setup {
    std::string assets;
};

const Setup& SharedSetup() {
    static const Setup setup = [] {
        Setup s;
        s.assets = AssetsFolder();
        if (s.assets.empty()) {
            std::fprintf(stderr,
                         "WorldStateData_fuzz: no settings found (set SA_SOURCE_DIR to the source tree)\n");
            std::exit(2);
        }
        Engine::Log::SetConsoleEnabled(false);
        const std::string cache = std::filesystem::temp_directory_path().string() + "/sa-world-state-fuzz";
        std::filesystem::create_directories(cache);
        Engine::RuntimeOptions options;
        options.temporaryCachePath = cache;
        options.persistentDataPath = cache;
        options.streamingAssetsPath = s.assets;
        auto* runtime = new Engine::Runtime(std::move(options));
        Framework::RegisterStartupHooks(*runtime);
        runtime->Start();
        // The settings must read; an input cannot change that.
        Arena::ArenaSimulationOptions probe;
        probe.seconds = 0.0;
        probe.assetsFolder = s.assets;
        const Arena::ArenaSimulationResult result = Arena::RunArenaSimulation(probe);
        if (!result.error.empty()) {
            std::fprintf(stderr, "WorldStateData_fuzz: %s\n", result.error.c_str());
            std::exit(2);
        }
        return s;
    }();
    return setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Setup& setup = SharedSetup();
    const std::string path = Engine::Folders::TemporaryCachePath() + "/fuzz-state.json";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Arena::ArenaSimulationOptions options;
    options.seconds = 1.0;
    options.seed = 1;
    options.restoreFile = "fuzz-state.json";
    options.assetsFolder = setup.assets;
    const Arena::ArenaSimulationResult result = Arena::RunArenaSimulation(options);
    if (!result.error.empty()) std::abort();
    if (!result.finite) std::abort();
    if (result.frames != 60) std::abort();
    return 0;
}
