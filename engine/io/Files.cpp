#include "engine/io/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>
#include <random>
#include <unordered_set>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/Utf8.h"

namespace Engine {
namespace {

const LogTag Tag{"[Files] "};

std::string ErrnoText(int error) {
    char buf[256] = {};
#if defined(__GLIBC__) && defined(_GNU_SOURCE)
    // GNU strerror_r returns the text, which may or may not be in buf.
    const char* text = strerror_r(error, buf, sizeof buf);
    return text != nullptr ? std::string(text) : Format("Error {0}", error);
#else
    // The standard one (the web build's libc) fills buf.
    return strerror_r(error, buf, sizeof buf) == 0 ? std::string(buf) : Format("Error {0}", error);
#endif
}

// --- fault injection -------------------------------------------------------

std::mutex g_faultMutex;
std::optional<FileFaults::Plan> g_faults;

bool FaultApplies(const std::string& path, const FileFaults::Plan& plan) {
    return path.compare(0, plan.pathPrefix.size(), plan.pathPrefix) == 0;
}

// errno to inject at this step, or 0.
int StageFault(const std::string& path, FileFaults::Stage stage) {
    std::lock_guard lock(g_faultMutex);
    if (!g_faults || g_faults->failStage != stage || !FaultApplies(path, *g_faults)) return 0;
    return g_faults->stageError;
}

// Runs the plan's checkpoint hook for a write to this path, if any.
void PassCheckpoint(const std::string& path, FileFaults::Checkpoint point) {
    std::function<void(FileFaults::Checkpoint)> hook;
    {
        std::lock_guard lock(g_faultMutex);
        if (!g_faults || !g_faults->onCheckpoint || !FaultApplies(path, *g_faults)) return;
        hook = g_faults->onCheckpoint;
    }
    hook(point);
}

bool HasCheckpointHook(const std::string& path) {
    std::lock_guard lock(g_faultMutex);
    return g_faults && g_faults->onCheckpoint && FaultApplies(path, *g_faults);
}

// How many of `wanted` bytes may be written at `offset` before the injected
// failure; sets `error` when the limit is reached.
std::size_t WriteAllowance(const std::string& path, std::size_t offset, std::size_t wanted, int& error) {
    error = 0;
    std::lock_guard lock(g_faultMutex);
    if (!g_faults || g_faults->failAfterBytes == SIZE_MAX || !FaultApplies(path, *g_faults)) return wanted;
    if (offset >= g_faults->failAfterBytes) {
        error = g_faults->writeError;
        return 0;
    }
    const std::size_t left = g_faults->failAfterBytes - offset;
    return wanted < left ? wanted : left;
}

// --- low-level steps -------------------------------------------------------

// Writes everything; returns 0 or an errno. `faultPath` names the file for
// the fault plan (the target, also when writing its temporary file).
// `base` is where `data` starts in the file.
int WriteAll(int fd, std::span<const std::uint8_t> data, const std::string& faultPath, std::size_t base = 0) {
    std::size_t done = 0;
    while (done < data.size()) {
        int injected = 0;
        const std::size_t chunk = WriteAllowance(faultPath, base + done, data.size() - done, injected);
        if (chunk == 0) return injected;
        const ssize_t n = ::write(fd, data.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int CloseChecked(int fd, const std::string& faultPath) {
    const int rc = ::close(fd);
    if (rc != 0 && errno != EINTR) return errno;
    return StageFault(faultPath, FileFaults::Stage::Close);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ProcessIsGone(long pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// When this process started, near enough: taken while the program's statics
// are set up, before any file is written.
const std::chrono::system_clock::time_point g_processStart = std::chrono::system_clock::now();

// The temporary files this process is writing now, which no clean-up touches,
// and the targets whose leftovers were already cleared once.
std::mutex g_tempMutex;
std::unordered_set<std::string> g_liveTemps;
std::unordered_set<std::string> g_clearedTargets;

bool IsLiveTemp(const std::string& path) {
    std::lock_guard lock(g_tempMutex);
    return g_liveTemps.contains(path);
}

// 16 hex digits from the system's random source, so that no two writers, in
// this run or in one that reused our pid, pick the same name.
std::string RandomSuffix() {
    std::uint64_t bits = 0;
    if (::getentropy(&bits, sizeof bits) != 0) {
        static std::atomic<std::uint64_t> fallback{0};
        std::random_device device;
        bits = (static_cast<std::uint64_t>(device()) << 32) ^ device() ^ ++fallback;
    }
    char text[17] = {};
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

// Temporary files "<name>.tmp-<pid>-..." of earlier writes of this target
// that no writer will finish: those last changed before this process
// started (a killed run, whatever its pid was), and those of a writer that
// is gone. Our own pid says nothing: in a container every run has the same.
void RemoveStaleTemps(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const std::string prefix = name + ".tmp-";
    const long ownPid = static_cast<long>(::getpid());
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName(entry->d_name);
        if (entryName.size() <= prefix.size() || entryName.substr(0, prefix.size()) != prefix) continue;
        const std::string full = folder + "/" + std::string(entryName);
        if (IsLiveTemp(full)) continue;
        struct stat st{};
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const auto changed = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
        bool stale = changed < g_processStart;
        if (!stale) {
            const std::string_view rest = entryName.substr(prefix.size());
            long pid = 0;
            const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
            stale = ec == std::errc{} && end != rest.data() && end != rest.data() + rest.size() && *end == '-' &&
                    pid != ownPid && ProcessIsGone(pid);
        }
        if (stale) ::unlink(full.c_str());
    }
    ::closedir(dir);
}

// The first write of a target in this run clears what killed runs left.
void RemoveStaleTempsOnce(const std::string& path, const std::string& folder, const std::string& name) {
    {
        std::lock_guard lock(g_tempMutex);
        if (!g_clearedTargets.insert(path).second) return;
    }
    RemoveStaleTemps(folder, name);
}

// Creates a temporary file beside `path` that no one else has, named
// "<name>.tmp-<pid>-<random>"; -1 with errno on failure.
int CreateTemp(const std::string& path, std::string& temp) {
    const std::string stem = Format("{0}.tmp-{1}-", path, static_cast<long>(::getpid()));
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = stem + RandomSuffix();
        {
            std::lock_guard lock(g_tempMutex);
            if (!g_liveTemps.insert(temp).second) continue;
        }
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        const int e = errno;
        {
            std::lock_guard lock(g_tempMutex);
            g_liveTemps.erase(temp);
        }
        if (e != EEXIST) {
            errno = e;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

void ForgetTemp(const std::string& temp) {
    std::lock_guard lock(g_tempMutex);
    g_liveTemps.erase(temp);
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Some file systems cannot sync a folder (EINVAL); the rename itself is done.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        Tag.Warning(Format("Could not sync folder {0}: {1}", folder, ErrnoText(errno)));
    }
    ::close(fd);
}

FileWriteResult WriteWithFlags(const std::string& path, std::span<const std::uint8_t> bytes, int flags) {
    if (const int e = StageFault(path, FileFaults::Stage::Open)) return FileWriteResult::FromErrno(e, path);
    const int fd = ::open(path.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return FileWriteResult::FromErrno(errno, path);
    if (const int e = WriteAll(fd, bytes, path)) {
        ::close(fd);
        return FileWriteResult::FromErrno(e, path);
    }
    if (const int e = CloseChecked(fd, path)) return FileWriteResult::FromErrno(e, path);
    return FileWriteResult::Success(path);
}

std::string DescribeRead(ReadStatus status, const std::string& osMessage, const std::string& path) {
    return Format("{0}: {1} ({2})", ReadStatusName(status), osMessage, path);
}

std::mutex g_clockMutex;
FileClock::Source g_clock;

}  // namespace

const char* ReadStatusName(ReadStatus status) {
    switch (status) {
        case ReadStatus::Ok: return "Ok";
        case ReadStatus::Missing: return "Missing";
        case ReadStatus::Unreadable: return "Unreadable";
    }
    return "Unreadable";
}

const char* WriteStatusName(WriteStatus status) {
    switch (status) {
        case WriteStatus::Ok: return "Ok";
        case WriteStatus::FolderMissing: return "FolderMissing";
        case WriteStatus::PermissionDenied: return "PermissionDenied";
        case WriteStatus::NoSpace: return "NoSpace";
        case WriteStatus::IoError: return "IoError";
    }
    return "IoError";
}

std::string FileReadResult::Describe() const {
    if (Ok()) return Format("Ok ({0})", path);
    return DescribeRead(status, osMessage, path);
}

std::string TextReadResult::Describe() const {
    if (Ok()) return Format("Ok ({0})", path);
    return DescribeRead(status, osMessage, path);
}

std::string FileWriteResult::Describe() const {
    if (Ok()) return Format("Ok ({0})", path);
    return Format("Write failed: {0} ({1})", osMessage, path);
}

FileWriteResult FileWriteResult::FromErrno(int error, std::string path) {
    WriteStatus status = WriteStatus::IoError;
    switch (error) {
        case ENOENT:
        case ENOTDIR: status = WriteStatus::FolderMissing; break;
        case EACCES:
        case EPERM:
        case EROFS: status = WriteStatus::PermissionDenied; break;
        case ENOSPC:
        case EDQUOT: status = WriteStatus::NoSpace; break;
        default: break;
    }
    return {status, ErrnoText(error), std::move(path)};
}

FileReadResult ReadFile(const std::string& path, std::size_t cap) {
    FileReadResult r;
    r.path = path;
    auto fail = [&](ReadStatus status, std::string message) {
        r.status = status;
        r.osMessage = std::move(message);
        r.bytes.clear();
        return r;
    };
    // Non-blocking open so that a FIFO or device in the way cannot hang the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int e = errno;
        return fail(e == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable, ErrnoText(e));
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return fail(ReadStatus::Unreadable, ErrnoText(e));
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail(ReadStatus::Unreadable, ErrnoText(EISDIR));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(ReadStatus::Unreadable, "Not a regular file");
    }
    if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) > cap) {
        ::close(fd);
        return fail(ReadStatus::Unreadable, Format("File is larger than {0} bytes", cap));
    }
    // The size is a hint only: the file may change while it is read.
    r.bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return fail(ReadStatus::Unreadable, ErrnoText(e));
        }
        if (n == 0) break;
        if (r.bytes.size() + static_cast<std::size_t>(n) > cap) {
            ::close(fd);
            return fail(ReadStatus::Unreadable, Format("File is larger than {0} bytes", cap));
        }
        r.bytes.insert(r.bytes.end(), buf, buf + n);
    }
    ::close(fd);
    r.status = ReadStatus::Ok;
    return r;
}

TextReadResult ReadText(const std::string& path, std::size_t cap) {
    FileReadResult raw = ReadFile(path, cap);
    TextReadResult r;
    r.status = raw.status;
    r.osMessage = std::move(raw.osMessage);
    r.path = std::move(raw.path);
    if (raw.Ok()) r.text = Utf8::DecodeText(std::span<const std::uint8_t>(raw.bytes));
    return r;
}

FileWriteResult WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    return WriteWithFlags(path, bytes, O_TRUNC);
}

FileWriteResult WriteText(const std::string& path, std::string_view text) { return WriteFile(path, AsBytes(text)); }

FileWriteResult Append(const std::string& path, std::span<const std::uint8_t> bytes) {
    return WriteWithFlags(path, bytes, O_APPEND);
}

FileWriteResult AppendText(const std::string& path, std::string_view text) { return Append(path, AsBytes(text)); }

namespace {

std::atomic<AtomicWriteListener> g_atomicWriteListener{nullptr};

}  // namespace

void SetAtomicWriteListener(AtomicWriteListener listener) { g_atomicWriteListener = listener; }

FileWriteResult WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string folder = FolderOf(path);
    const std::string name = NameOf(path);
    if (name.empty()) return FileWriteResult::FromErrno(EISDIR, path);
    std::string temp;

    auto failed = [&](int error) {
        ::unlink(temp.c_str());
        ForgetTemp(temp);
        return FileWriteResult::FromErrno(error, path);
    };

    if (const int e = StageFault(path, FileFaults::Stage::Open)) return FileWriteResult::FromErrno(e, path);
    RemoveStaleTempsOnce(path, folder, name);
    const int fd = CreateTemp(path, temp);
    if (fd < 0) return FileWriteResult::FromErrno(errno, path);  // nothing was created
    PassCheckpoint(path, FileFaults::Checkpoint::TempCreated);
    // In two halves only for a checkpoint hook, which sees the middle.
    const std::size_t half = HasCheckpointHook(path) ? bytes.size() / 2 : bytes.size();
    int e = WriteAll(fd, bytes.first(half), path);
    if (e == 0) {
        PassCheckpoint(path, FileFaults::Checkpoint::HalfWritten);
        e = WriteAll(fd, bytes.subspan(half), path, half);
    }
    if (e != 0) {
        ::close(fd);
        return failed(e);
    }
    e = StageFault(path, FileFaults::Stage::Sync);
    if (e == 0 && ::fsync(fd) != 0) e = errno;
    if (e != 0) {
        ::close(fd);
        return failed(e);
    }
    if ((e = CloseChecked(fd, path)) != 0) return failed(e);
    PassCheckpoint(path, FileFaults::Checkpoint::Flushed);
    e = StageFault(path, FileFaults::Stage::Rename);
    if (e == 0 && ::rename(temp.c_str(), path.c_str()) != 0) e = errno;
    if (e != 0) return failed(e);
    ForgetTemp(temp);
    PassCheckpoint(path, FileFaults::Checkpoint::Renamed);
    SyncFolder(folder);
    PassCheckpoint(path, FileFaults::Checkpoint::FolderFlushed);
    RemoveStaleTemps(folder, name);
    if (const AtomicWriteListener listener = g_atomicWriteListener.load()) listener(path);
    return FileWriteResult::Success(path);
}

FileWriteResult WriteTextAtomic(const std::string& path, std::string_view text) {
    return WriteFileAtomic(path, AsBytes(text));
}

bool Exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

FileWriteResult Delete(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return FileWriteResult::Success(path);
    return FileWriteResult::FromErrno(errno, path);
}

namespace FileClock {
void Set(Source source) {
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(source);
}
std::chrono::system_clock::time_point Now() {
    std::lock_guard lock(g_clockMutex);
    return g_clock ? g_clock() : std::chrono::system_clock::now();
}
}  // namespace FileClock

namespace FileFaults {
void Set(Plan plan) {
    std::lock_guard lock(g_faultMutex);
    g_faults = std::move(plan);
}
void Clear() {
    std::lock_guard lock(g_faultMutex);
    g_faults.reset();
}
}  // namespace FileFaults

namespace {

// 0 on success, else errno; EEXIST when the target is taken.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // No atomic no-replace here: a hard link fails on a taken name as well.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    struct stat st{};
    if (::stat(to.c_str(), &st) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Renames `from` to the first free "<path>.corrupt-<UTC time>[-n]"; 0 or errno.
int RenameAside(const std::string& from, const std::string& path, std::string& newPath) {
    const std::time_t t = std::chrono::system_clock::to_time_t(FileClock::Now());
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = path + ".corrupt-" + stamp;
    int error = EEXIST;
    for (int n = 1; n <= 1000 && error == EEXIST; ++n) {
        const std::string candidate = n == 1 ? base : Format("{0}-{1}", base, n);
        error = RenameNoReplace(from, candidate);
        if (error == 0) newPath = candidate;
    }
    return error;
}

}  // namespace

MoveAsideResult MoveAside(const std::string& path) {
    MoveAsideResult r;
    const int error = RenameAside(path, path, r.newPath);
    if (error == 0) {
        r.ok = true;
        Tag.Warning(Format("Moved {0} aside to {1}", path, r.newPath));
        return r;
    }
    r.osMessage = ErrnoText(error);
    Tag.Error(Format("Could not move {0} aside: {1}", path, r.osMessage));
    return r;
}

MoveAsideResult CopyAside(const std::string& path, std::span<const std::uint8_t> bytes) {
    MoveAsideResult r;
    // Whole or not at all: a temporary, synced, then renamed to the free name.
    std::string temp;
    int error = 0;
    const int fd = CreateTemp(path, temp);
    if (fd < 0) {
        error = errno;
    } else {
        error = WriteAll(fd, bytes, path);
        if (error == 0 && ::fsync(fd) != 0) error = errno;
        const int closed = CloseChecked(fd, path);
        if (error == 0) error = closed;
        if (error == 0) error = RenameAside(temp, path, r.newPath);
        if (error != 0) ::unlink(temp.c_str());
        ForgetTemp(temp);
    }
    if (error == 0) {
        r.ok = true;
        SyncFolder(FolderOf(path));
        Tag.Warning(Format("Kept a copy of {0} as {1}", path, r.newPath));
        return r;
    }
    r.osMessage = ErrnoText(error);
    Tag.Error(Format("Could not keep a copy of {0}: {1}", path, r.osMessage));
    return r;
}

}  // namespace Engine
