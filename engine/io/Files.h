#pragma once
// Whole-file access for the game's data. Nothing here creates folders: a
// write into a missing folder fails and says so. Results are returned, not
// logged, so callers can log them after their own prefixes; only MoveAside
// logs, because setting a player's file aside must always leave a trace.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

using Bytes = std::vector<std::uint8_t>;

inline std::span<const std::uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}
inline std::string_view AsText(std::span<const std::uint8_t> b) {
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

// Reads larger than this are refused unless the caller asks for more.
inline constexpr std::size_t DefaultReadCap = 64u * 1024u * 1024u;

enum class ReadStatus : std::uint8_t { Ok, Missing, Unreadable };
const char* ReadStatusName(ReadStatus status);

struct FileReadResult {
    ReadStatus status = ReadStatus::Missing;
    Bytes bytes;
    std::string osMessage;  // the system's text of the failure; empty on Ok
    std::string path;

    bool Ok() const { return status == ReadStatus::Ok; }
    // "<kind>: <OS message> (<path>)", e.g. "Unreadable: Is a directory (/d/x)".
    std::string Describe() const;
};

struct TextReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string text;
    std::string osMessage;
    std::string path;

    bool Ok() const { return status == ReadStatus::Ok; }
    std::string Describe() const;
};

enum class WriteStatus : std::uint8_t { Ok, FolderMissing, PermissionDenied, NoSpace, IoError };
const char* WriteStatusName(WriteStatus status);

struct FileWriteResult {
    WriteStatus status = WriteStatus::Ok;
    std::string osMessage;
    std::string path;

    bool Ok() const { return status == WriteStatus::Ok; }
    std::string Describe() const;
    static FileWriteResult Success(std::string path) { return {WriteStatus::Ok, {}, std::move(path)}; }
    static FileWriteResult FromErrno(int error, std::string path);
};

// The whole file. Missing when it does not exist; Unreadable for every other
// failure (permission, I/O, a folder, larger than `cap`).
[[nodiscard]] FileReadResult ReadFile(const std::string& path, std::size_t cap = DefaultReadCap);
// The whole file as UTF-8 (see Utf8::DecodeText for byte-order marks).
[[nodiscard]] TextReadResult ReadText(const std::string& path, std::size_t cap = DefaultReadCap);

// Creates or truncates the file and writes everything. Prefer WriteFileAtomic
// for data a player would miss.
[[nodiscard]] FileWriteResult WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);
// UTF-8 without a byte-order mark.
[[nodiscard]] FileWriteResult WriteText(const std::string& path, std::string_view text);
// Appends to the file, creating it when missing.
[[nodiscard]] FileWriteResult Append(const std::string& path, std::span<const std::uint8_t> bytes);
[[nodiscard]] FileWriteResult AppendText(const std::string& path, std::string_view text);

// Replaces the file so that a reader sees either the old or the new content,
// never a mix, also after a crash: a temporary "<name>.tmp-<pid>-<random>" in
// the same folder, fsync, rename over the target, fsync of the folder. On
// failure the temporary file is removed and the target is left as it was.
// Temporaries that a killed run left (changed before this process started,
// or of a writer that is gone) are removed at the first write of the file in
// a run and after every good one.
[[nodiscard]] FileWriteResult WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes);
[[nodiscard]] FileWriteResult WriteTextAtomic(const std::string& path, std::string_view text);
// Told the path after every good atomic write (main thread or not): the web
// build copies its save folder to the browser's storage then. Null: nobody.
using AtomicWriteListener = void (*)(const std::string& path);
void SetAtomicWriteListener(AtomicWriteListener listener);

// A file (not a folder) exists at the path.
bool Exists(const std::string& path);
// Removes the file; a missing file counts as removed.
[[nodiscard]] FileWriteResult Delete(const std::string& path);

struct MoveAsideResult {
    bool ok = false;
    std::string newPath;    // where the file went, on success
    std::string osMessage;  // on failure
};
// Renames a file that failed to decode to "<name>.corrupt-<UTC
// yyyyMMddTHHmmssZ>" ("-2", "-3", ... when that is taken) and logs it, so that
// the defaults written next never overwrite what the player had.
MoveAsideResult MoveAside(const std::string& path);
// Writes `bytes`, the file as it was read, to a new file named as MoveAside
// names it and logs it, leaving the file in place: for a file that still
// reads but will lose a part at the next write (an entry that was dropped).
MoveAsideResult CopyAside(const std::string& path, std::span<const std::uint8_t> bytes);

namespace FileClock {
using Source = std::function<std::chrono::system_clock::time_point()>;
// The wall clock that names set-aside files; empty restores the system clock.
void Set(Source source);
std::chrono::system_clock::time_point Now();
}  // namespace FileClock

// Fault injection for tests of the write paths.
namespace FileFaults {
enum class Stage : std::uint8_t { None, Open, Write, Sync, Close, Rename };
// The points an atomic write passes, in order: the temporary exists, half of
// the bytes are in it, it is synced and closed, it is renamed over the
// target, the folder is synced.
enum class Checkpoint : std::uint8_t { TempCreated, HalfWritten, Flushed, Renamed, FolderFlushed };
struct Plan {
    std::string pathPrefix;                          // only writes to paths starting with this
    std::size_t failAfterBytes = SIZE_MAX;           // data writes stop after this many bytes ...
    int writeError = 28;                             // ... with this errno (ENOSPC)
    Stage failStage = Stage::None;                   // and/or this step fails ...
    int stageError = 5;                              // ... with this errno (EIO)
    // Called at each checkpoint of an atomic write to a matching path, on the
    // writing thread and outside every lock: a kill test ends the process
    // there (_exit) to see what a crash at that point leaves.
    std::function<void(Checkpoint)> onCheckpoint = {};
};
void Set(Plan plan);
void Clear();
}  // namespace FileFaults

}  // namespace Engine
