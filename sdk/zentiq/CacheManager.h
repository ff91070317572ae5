#pragma once
// The SDK's file cache of downloads: an address maps to one file under the
// temporary-cache folder's "Zentiq/". The file's name is the SHA-256 of the
// lower-cased host and the path (scheme, port, query and fragment dropped,
// so addresses that differ only in their query share a file) followed by
// the path's extension, letters and digits only. No address can name a file
// outside the folder. Nothing here throws: failures are logged warnings.
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Files.h"

namespace ZentiqSDK {

class CacheManager {
public:
    // The temporary-cache folder followed by "/Zentiq/".
    static std::string Path();
    static void CreateCacheIfNoExist();
    // "/" + the file's name; "" for text that is no address with a host.
    static std::string UrlToFilePath(std::string_view url);
    static bool IsFileExist(std::string_view url);
    static std::optional<Engine::Bytes> ReadFile(std::string_view url);
    // Atomic: a reader sees the old file or the new one, never half of it.
    static void WriteFile(std::string_view url, std::span<const std::uint8_t> bytes);
    static void DeleteFile(std::string_view url);
};

}  // namespace ZentiqSDK
