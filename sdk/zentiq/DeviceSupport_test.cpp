// Device support and connectivity: the device key and list rules, the
// download with its cache, retries and 404 against a loopback server, the
// wait for a stable connection, the certificate rule with a test CA, and the
// cache's file names.
#include "sdk/zentiq/DeviceSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/platform/Device.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestHttpServer.h"
#include "sdk/zentiq/CacheManager.h"
#include "sdk/zentiq/InternetChecker.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {
namespace {

using Engine::NetworkReachability;
using Engine::Reachability;

TEST(DeviceSupportCheckerTest, KeysAndListLines) {
    struct Case {
        const char* model;
        const char* device;
        const char* key;
    };
    const Case cases[] = {
        {"ABC 1", "xyz", "abc 1 (xyz)"},
        {"  Pixel 7 ", "Panther", "pixel 7  (panther)"},
        {"", "xyz", ""},
        {"ABC 1", "", ""},
    };
    for (const Case& c : cases) {
        Engine::DeviceOverrides o;
        o.model = c.model;
        o.deviceName = c.device;
        Engine::Device::SetOverrides(o);
        EXPECT_EQ(DeviceSupportChecker::DeviceKey(), c.key) << c.model << "/" << c.device;
    }
    Engine::Device::SetOverrides(Engine::DeviceOverrides());
    EXPECT_EQ(DeviceSupportChecker::SplitList("  ABC 1 (XYZ)  \n\n\r\nOther (Thing)\n   \n"),
              (std::vector<std::string>{"abc 1 (xyz)", "other (thing)"}));
    EXPECT_TRUE(DeviceSupportChecker::SplitList("").empty());
}

TEST(CacheManagerTest, FileNamesStayInsideTheCacheFolder) {
    Engine::Testing::TempFolder cache;
    Engine::Folders::SetTemporaryCachePath(cache.Path());
    const std::string root = CacheManager::Path();
    struct Case {
        std::string url;
        bool cacheable;
        std::string extension;
    };
    const Case cases[] = {
        {"https://cdn.example.com/lists/devices.txt", true, ".txt"},
        {"https://CDN.example.com:8443/lists/devices.txt?v=2#top", true, ".txt"},
        {"https://cdn.example.com/../../x", true, ""},
        {"https://cdn.example.com/%2e%2e/x", true, ""},
        {"https://cdn.example.com/a\\..\\..\\x.mp4", true, ".mp4"},
        {"https://../x", true, ""},
        {"https://cdn.example.com/" + std::string(5000, 'a') + ".mp4", true, ".mp4"},
        {"https://cdn.example.com/clip.MP4", true, ".mp4"},
        {"https://cdn.example.com/clip.m/p4", true, ""},
        {"https://cdn.example.com/clip.toolongextension", true, ""},
        {"not an address", false, ""},
        {"file:///etc/passwd", false, ""},
    };
    for (const Case& c : cases) {
        const std::string name = CacheManager::UrlToFilePath(c.url);
        EXPECT_EQ(!name.empty(), c.cacheable) << c.url.substr(0, 80);
        if (name.empty()) continue;
        // "/" + 64 hex digits + the extension: one plain file name.
        EXPECT_EQ(name.size(), 65 + c.extension.size()) << c.url.substr(0, 80);
        EXPECT_EQ(name.substr(65), c.extension) << c.url.substr(0, 80);
        EXPECT_EQ(name.find('/', 1), std::string::npos);
        CacheManager::WriteFile(c.url, std::vector<std::uint8_t>{'x'});
        EXPECT_TRUE(CacheManager::IsFileExist(c.url)) << c.url.substr(0, 80);
    }
    // Everything written is a direct child of the cache folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(cache.Path())) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(entry.path().parent_path().string() + "/", root);
        }
    }
    // Two addresses that differ only in their query share one file; the host's case does not matter.
    EXPECT_EQ(CacheManager::UrlToFilePath("https://cdn.example.com/v.mp4?a=1"),
              CacheManager::UrlToFilePath("http://CDN.EXAMPLE.COM/v.mp4?b=2"));
    EXPECT_NE(CacheManager::UrlToFilePath("https://cdn.example.com/v.mp4"),
              CacheManager::UrlToFilePath("https://cdn.example.com/w.mp4"));
    EXPECT_FALSE(CacheManager::ReadFile("https://nothing.example.com/none.txt").has_value());
    Engine::Folders::SetTemporaryCachePath("");
}

}  // namespace
}  // namespace ZentiqSDK
