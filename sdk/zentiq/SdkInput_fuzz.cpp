// Hostile answers of the SDK's outside sources: the first byte picks the
// reader, the rest is its input. The device list splits into trimmed,
// non-empty entries; the region answer gives one of three statuses with a
// line to log; a cache address maps to one plain file name (64 hex digits
// and at most a short extension) or to none.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "sdk/zentiq/CacheManager.h"
#include "sdk/zentiq/DeviceSupport.h"
#include "sdk/zentiq/ZentiqGdpr.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0: {
            for (const std::string& entry : ZentiqSDK::DeviceSupportChecker::SplitList(input)) {
                Check(!entry.empty());
                Check(entry.find('\n') == std::string::npos);
            }
            break;
        }
        case 1: {
            std::string line;
            const auto status = ZentiqSDK::ZentiqGdpr::ParseRegionAnswer(input, line);
            Check(!line.empty());
            Check(status == ZentiqSDK::ZentiqGdpr::EEARegionStatus::Unknown ||
                  status == ZentiqSDK::ZentiqGdpr::EEARegionStatus::InEEA ||
                  status == ZentiqSDK::ZentiqGdpr::EEARegionStatus::NotInEEA);
            break;
        }
        default: {
            const std::string name = ZentiqSDK::CacheManager::UrlToFilePath(input);
            if (!name.empty()) {
                Check(name.front() == '/');
                Check(name.find('/', 1) == std::string::npos);
                Check(name.find("..") == std::string::npos);
                Check(name.size() >= 65 && name.size() <= 65 + 9);
            }
            break;
        }
    }
    return 0;
}
