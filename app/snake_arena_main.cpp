// The game's executable: a window when a display exists, headless otherwise.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/PlatformArguments.h"
#include "framework/utils/RandomHelper.h"

namespace {

constexpr const char* kUsage =
    "Usage: snake-arena [options]\n"
    "\n"
    "Options:\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n"
    "  --headless          run without a window (the default when no display exists)\n"
    "  --frames N          run N frames, then quit\n"
    "  --seed N            seed the game's random generator (repeatable runs)\n"
    "  --screen WxH        screen size when headless (default 1280x720)\n"
    "  --screenshot FILE   write a PNG of the last frame\n"
    "  --data-dir DIR      persistent data folder (default $XDG_DATA_HOME/snake-arena)\n"
    "  --cache-dir DIR     temporary cache folder (default $XDG_CACHE_HOME/snake-arena)\n"
    "  --assets DIR        streaming assets folder (default: assets/ beside the executable)\n"
    "  --log-level LEVEL   console log level: info, warning or error\n";

bool ParseCount(std::string_view text, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

int Usage(const char* message, std::string_view value) {
    std::fprintf(stderr, "snake-arena: %s, got '%.*s'\n", message, static_cast<int>(value.size()), value.data());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::Platform::HostOptions host;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const std::string_view next = i + 1 < argc ? std::string_view(argv[i + 1]) : std::string_view();
        if (arg == "--headless") {
            host.headless = true;
            continue;
        }
        if (arg == "--frames") {
            if (!ParseCount(next, host.frames) || host.frames < 1) return Usage("--frames needs a whole number of at least 1", next);
            ++i;
            continue;
        }
        if (arg == "--screen") {
            if (!Engine::Platform::ParseScreenSize(next, host.width, host.height)) return Usage("--screen needs WxH, each from 1 to 16384", next);
            ++i;
            continue;
        }
        if (arg == "--screenshot") {
            if (next.empty()) return Usage("--screenshot needs a file name", next);
            host.screenshotPath = std::string(next);
            ++i;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("snake-arena %s\n", SA_VERSION);
            return 0;
        }
        if (arg == "--seed") {
            // A seeded run draws the same game randoms every time.
            const std::string_view text = i + 1 < argc ? std::string_view(argv[i + 1]) : std::string_view();
            std::uint64_t seed = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
                std::fprintf(stderr, "snake-arena: --seed needs a whole number from 0 to 18446744073709551615, got '%.*s'\n",
                             static_cast<int>(text.size()), text.data());
                return 2;
            }
            Framework::Utils::RandomHelper::SetSeed(seed);
            ++i;
        }
    }
    Engine::Log::Info("Snake Arena " SA_VERSION);
    host.runtime.headless = host.headless;
    return Engine::Platform::RunHost(host, [](Engine::Runtime&) {});
}
