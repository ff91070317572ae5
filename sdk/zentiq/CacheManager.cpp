/*
 * Keeps downloads as files in the SDK's cache folder, found again by address. The file operations
 * get their path from FullPath, which takes the hashed name from UrlToFilePath and confirms that
 * the result stays under Path(). An empty path means that the address cannot be cached, and each
 * operation stops there. No state is kept between calls: what is cached is whatever the folder
 * holds.
 */
#include "sdk/zentiq/CacheManager.h"

#include <cctype>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Crypto.h"
#include "engine/io/Folders.h"
#include "engine/net/Url.h"

namespace ZentiqSDK {

namespace {

const Engine::LogTag kTag{"[CacheManager] "};
// Counted without the dot; a longer extension is dropped whole, not cut short.
constexpr std::size_t kMaxExtension = 8;

// ".mp4" from "/media/promo.mp4"; "" when the last part has none or it is not plain letters and digits.
std::string Extension(std::string_view path) {
    // Only the last part is searched, so a dot in a folder name is not taken for an extension:
    // "/v1.2/promo" gives "", "/a/list.TXT" gives ".txt".
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = last.rfind('.');
    if (dot == std::string_view::npos || dot + 1 >= last.size()) return {};
    std::string ext;
    for (char c : last.substr(dot + 1)) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) return {};
        ext.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (ext.size() > kMaxExtension) return {};
    return "." + ext;
}

// The full path, or "" when it would leave the cache folder.
std::string FullPath(std::string_view url) {
    const std::string name = CacheManager::UrlToFilePath(url);
    if (name.empty()) return {};
    const std::string root = CacheManager::Path();
    const std::filesystem::path full = std::filesystem::path(root + name.substr(1)).lexically_normal();
    const std::filesystem::path base = std::filesystem::path(root).lexically_normal();
    // base ends in a slash, so its last element is empty, where full has the file's name. For a
    // path inside the folder the walk stops at that empty element; stopping at a named one means
    // that full lies elsewhere.
    const auto [rootEnd, fullAt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (rootEnd != base.end() && !rootEnd->empty()) return {};
    return full.string();
}

}  // namespace

std::string CacheManager::Path() { return Engine::Folders::TemporaryCachePath() + "/Zentiq/"; }

void CacheManager::CreateCacheIfNoExist() {
    const Engine::FileWriteResult r = Engine::Folders::CreateFolders(Path());
    if (!r.Ok()) kTag.Warning(r.Describe());
}

std::string CacheManager::UrlToFilePath(std::string_view url) {
    const std::optional<Engine::UrlParts> parts = Engine::Url::Parse(url);
    if (!parts || parts->host.empty()) return {};
    std::string key = parts->host;  // lower case already
    key += parts->path;
    const auto digest = Engine::Crypto::Sha256(
        std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size()));
    return "/" + Engine::Crypto::ToHex(digest) + Extension(parts->path);
}

bool CacheManager::IsFileExist(std::string_view url) {
    const std::string path = FullPath(url);
    return !path.empty() && Engine::Exists(path);
}

std::optional<Engine::Bytes> CacheManager::ReadFile(std::string_view url) {
    const std::string path = FullPath(url);
    if (path.empty()) {
        kTag.Warning("Read error: not a cacheable address");
        return std::nullopt;
    }
    Engine::FileReadResult r = Engine::ReadFile(path);
    if (!r.Ok()) {
        kTag.Warning("Read error: " + r.Describe());
        return std::nullopt;
    }
    return std::move(r.bytes);
}

void CacheManager::WriteFile(std::string_view url, std::span<const std::uint8_t> bytes) {
    const std::string path = FullPath(url);
    if (path.empty()) {
        kTag.Warning("Write error: not a cacheable address");
        return;
    }
    // A failure here is logged but does not stop the write from being tried.
    CreateCacheIfNoExist();
    const Engine::FileWriteResult r = Engine::WriteFileAtomic(path, bytes);
    if (!r.Ok()) kTag.Warning("Write error: " + r.Describe());
}

void CacheManager::DeleteFile(std::string_view url) {
    const std::string path = FullPath(url);
    if (path.empty()) return;
    std::error_code ec;
    // This overload reports through ec instead of throwing, and an absent file is no error, so
    // deleting twice stays silent.
    std::filesystem::remove(path, ec);
    if (ec) kTag.Warning("Delete error: " + ec.message());
}

}  // namespace ZentiqSDK
