// Hostile bytes as a world snapshot file: read, restored into a live world
// with the shipped settings and played for 60 frames. Nothing crashes, hangs
// or ends with non-finite state.
#include <cmath>
#include <cstdint>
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

std::string AssetsFolder() {
    if (const char* root = std::getenv("SA_SOURCE_DIR")) return std::string(root) + "/content";
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path() / ".." / "app" / "assets").string();
}

Engine::Runtime& SharedRuntime() {
    static Engine::Runtime* runtime = [] {
        Engine::Log::SetConsoleEnabled(false);
        const std::string cache = std::filesystem::temp_directory_path().string() + "/sa-world-state-fuzz";
        std::filesystem::create_directories(cache);
        Engine::RuntimeOptions options;
        options.temporaryCachePath = cache;
        options.persistentDataPath = cache;
        auto* rt = new Engine::Runtime(std::move(options));
        Framework::RegisterStartupHooks(*rt);
        rt->Start();
        return rt;
    }();
    return *runtime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SharedRuntime();
    const std::string path = Engine::Folders::TemporaryCachePath() + "/fuzz-state.json";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Arena::ArenaSimulationOptions options;
    options.seconds = 1.0;
    options.seed = 1;
    options.restoreFile = "fuzz-state.json";
    options.assetsFolder = AssetsFolder();
    const Arena::ArenaSimulationResult result = Arena::RunArenaSimulation(options);
    if (!result.error.empty()) std::abort();
    if (!result.finite) std::abort();
    return 0;
}
