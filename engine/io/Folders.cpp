/*
 * Works out the three root folders on first use and keeps them, together with what was set by
 * hand, in one mutex-guarded state. An empty slot means not yet resolved, which is why setting an
 * empty path or resetting brings the default back at the next read. The rest works on given paths:
 * CreateFolders builds one on disk level by level, and IsUnder judges one by its text alone.
 */
#include "engine/io/Folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace Engine {
namespace {

struct FolderState {
    std::mutex mutex;
    // Resolved on first use; `set` remembers what was set by hand.
    std::string persistent;
    std::string cache;
    std::string assets;
    FolderOverrides set;
};

FolderState& State() {
    static FolderState s;
    return s;
}

// Makes a path absolute against the working folder, folds "." and ".." and drops trailing slashes,
// so "/x/cache/" becomes "/x/cache" while "/" stays. Empty input must stay empty, because SetSlot
// relies on that to mean the default.
std::string Normalize(std::string_view path) {
    std::string p(path);
    if (p.empty()) return p;
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(std::filesystem::path(p), ec);
    if (!ec) p = abs.lexically_normal().string();
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string EnvOr(const char* name) {
    const char* v = std::getenv(name);
    return (v != nullptr && v[0] == '/') ? std::string(v) : std::string();  // XDG paths must be absolute
}

std::string Home() {
    const char* h = std::getenv("HOME");
    return (h != nullptr && h[0] != '\0') ? std::string(h) : std::string("/tmp");
}

std::string DefaultPersistent() {
    std::string base = EnvOr("XDG_DATA_HOME");
    if (base.empty()) base = Home() + "/.local/share";
    return Normalize(base + "/snake-arena");
}

std::string DefaultCache() {
    std::string base = EnvOr("XDG_CACHE_HOME");
    if (base.empty()) base = Home() + "/.cache";
    return Normalize(base + "/snake-arena");
}

std::string DefaultAssets() {
    std::error_code ec;
    // On Linux this links to the running program; if it cannot be read, assets/ is taken from the
    // working folder.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return Normalize("assets");
    return Normalize((exe.parent_path() / "assets").string());
}

// The fallback runs while the mutex is held, so it must not call Get or SetSlot: std::mutex is not
// recursive.
const std::string& Get(std::string& slot, std::string (*fallback)()) {
    std::lock_guard lock(State().mutex);
    if (slot.empty()) slot = fallback();
    return slot;
}

void SetSlot(std::string& slot, std::string& setSlot, std::string_view path) {
    std::lock_guard lock(State().mutex);
    slot = Normalize(path);
    setSlot = slot;
}

}  // namespace

const std::string& Folders::PersistentDataPath() { return Get(State().persistent, DefaultPersistent); }
const std::string& Folders::TemporaryCachePath() { return Get(State().cache, DefaultCache); }
const std::string& Folders::StreamingAssetsPath() { return Get(State().assets, DefaultAssets); }

void Folders::SetPersistentDataPath(std::string_view path) { SetSlot(State().persistent, State().set.persistent, path); }
void Folders::SetTemporaryCachePath(std::string_view path) { SetSlot(State().cache, State().set.cache, path); }
void Folders::SetStreamingAssetsPath(std::string_view path) { SetSlot(State().assets, State().set.assets, path); }

// Returns only what was set by hand, so restoring it does not turn a computed default into an
// override.
FolderOverrides Folders::Overrides() {
    std::lock_guard lock(State().mutex);
    return State().set;
}

void Folders::RestoreOverrides(const FolderOverrides& overrides) {
    SetPersistentDataPath(overrides.persistent);
    SetTemporaryCachePath(overrides.cache);
    SetStreamingAssetsPath(overrides.assets);
}

void Folders::ResetForTests() {
    std::lock_guard lock(State().mutex);
    State().persistent.clear();
    State().cache.clear();
    State().assets.clear();
    State().set = {};
}

std::string Folders::Join(std::string_view folder, std::string_view subPath) {
    std::string out;
    out.reserve(folder.size() + 1 + subPath.size());
    out.append(folder);
    out.push_back('/');
    out.append(subPath);
    return out;
}

FileWriteResult Folders::CreateFolders(const std::string& path) {
    if (path.empty()) return FileWriteResult::FromErrno(ENOENT, path);
    // Walk down from the root, creating each missing level.
    std::size_t pos = path[0] == '/' ? 1 : 0;
    while (pos <= path.size()) {
        std::size_t next = path.find('/', pos);
        if (next == std::string::npos) next = path.size();
        if (next > pos) {
            const std::string part = path.substr(0, next);
            // mkdir is tried without looking first, so a level that another process has just
            // created is no error. For "/a/b" the parts are "/a" and then "/a/b"; the test above
            // skips the empty parts of doubled slashes.
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return FileWriteResult::FromErrno(errno, path);
            struct stat st{};
            // EEXIST also comes back for a plain file, so the kind has to be checked. stat follows
            // links, so a link to a folder passes.
            if (::stat(part.c_str(), &st) != 0) return FileWriteResult::FromErrno(errno, path);
            if (!S_ISDIR(st.st_mode)) return FileWriteResult::FromErrno(ENOTDIR, path);
        }
        pos = next + 1;
    }
    return FileWriteResult::Success(path);
}

FileWriteResult Folders::CreateEngineFolders() {
    if (auto r = CreateFolders(PersistentDataPath()); !r.Ok()) return r;
    return CreateFolders(TemporaryCachePath());
}

bool Folders::IsUnder(std::string_view root, std::string_view path) {
    if (root.empty()) return false;
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
    std::string_view rest = path;
    if (!path.empty() && path[0] == '/') {
        while (!root.empty() && root.back() == '/') root.remove_suffix(1);  // "/" becomes ""
        // Ensures that path[root.size()] exists and that something follows it, so "/d" and "/d/"
        // are both refused for root "/d".
        if (path.size() <= root.size() + 1) return false;
        // The slash test keeps "/dx/a" from passing as a child of "/d".
        if (path.substr(0, root.size()) != root || path[root.size()] != '/') return false;
        rest = path.substr(root.size() + 1);
    }
    if (rest.empty()) return false;
    std::size_t pos = 0;
    // Runs once more when pos equals the size, so "a/" yields an empty last part and is refused.
    while (pos <= rest.size()) {
        std::size_t next = rest.find('/', pos);
        if (next == std::string_view::npos) next = rest.size();
        const std::string_view part = rest.substr(pos, next - pos);
        if (part.empty() || part == "." || part == "..") return false;
        pos = next + 1;
    }
    return true;
}

}  // namespace Engine
