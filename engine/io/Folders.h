#pragma once
// Where the game keeps its files. The three folders are absolute paths without
// a trailing "/"; the game's own paths are folder + "/" + sub-path.
#include <string>
#include <string_view>

#include "engine/io/Files.h"

namespace Engine {

// The folders set by hand (empty: the default), so a scope that sets them can
// put back what it found; the engine runtime does this with its options.
struct FolderOverrides {
    std::string persistent;
    std::string cache;
    std::string assets;
};

class Folders {
public:
    // Persistent player data: --data-dir, else $XDG_DATA_HOME/snake-arena,
    // else ~/.local/share/snake-arena.
    static const std::string& PersistentDataPath();
    // Temporary cache: --cache-dir, else $XDG_CACHE_HOME/snake-arena, else ~/.cache/snake-arena.
    static const std::string& TemporaryCachePath();
    // Read-only assets: --assets, else assets/ beside the executable.
    static const std::string& StreamingAssetsPath();

    // Overrides from the command line (relative paths are taken from the
    // working folder). An empty path returns to the default.
    static void SetPersistentDataPath(std::string_view path);
    static void SetTemporaryCachePath(std::string_view path);
    static void SetStreamingAssetsPath(std::string_view path);
    static FolderOverrides Overrides();
    static void RestoreOverrides(const FolderOverrides& overrides);

    // Creates the persistent and cache folders (with parents). The app stops
    // with the message when this fails.
    [[nodiscard]] static FileWriteResult CreateEngineFolders();

    // folder + "/" + subPath, nothing more.
    static std::string Join(std::string_view folder, std::string_view subPath);

    // Creates the folder and any missing parents; an existing folder is fine.
    [[nodiscard]] static FileWriteResult CreateFolders(const std::string& path);

    // Whether `path` names something strictly inside `root`: either a relative
    // path, or one that starts with root + "/". For paths from outside input,
    // so it refuses "..", "." and empty parts, NUL, backslashes and absolute
    // paths that are not under root.
    static bool IsUnder(std::string_view root, std::string_view path);

    // Forgets the overrides and the computed defaults (tests).
    static void ResetForTests();
};

}  // namespace Engine
