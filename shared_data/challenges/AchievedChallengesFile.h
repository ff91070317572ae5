#pragma once
// The achieved-challenges file: one line of text
//
//   offset  0, 32 chars  K, the key (A-Z a-z 0-9 /, drawn anew for every write)
//   offset 32, 16 chars  V, the IV (same alphabet)
//   offset 48, 40 chars  SHA-1 of K + C in hex, each letter's case flipped at random
//   offset 88, the rest  C, Base64 of AES-256-CBC (PKCS#7) of J under K and V
//
// where J is the compact JSON {"achieved":{"valueData":[ids...]}}. The
// digest covers K and C, not V.
//
// A player must not lose their achievements to a damaged file, so reading
// tells three cases apart: a missing file (nothing to read), an unreadable one
// (kept as it is, and this file's writes are refused until the set is enabled
// again) and a corrupt one (torn, tampered, undecryptable, not the record's
// JSON, or without its "achieved"."valueData" list, which every build writes
// and which a damaged IV can misspell), which is logged and moved aside to
// "<name>.corrupt-<time>" before anything can be written in its place. Files
// written by other builds in this layout read as before: the digest compares without regard to case, unknown members are
// ignored, ids that are malformed are skipped one by one, and line ends or
// spaces after the Base64 (an editor's) are no damage.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

namespace SharedDataSystem {

class AchievedChallengesFile {
public:
    static constexpr std::size_t KeyLength = 32;
    static constexpr std::size_t IvLength = 16;
    static constexpr std::size_t DigestLength = 40;
    static constexpr std::size_t HeaderLength = KeyLength + IvLength + DigestLength;
    static constexpr std::string_view KeyAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/";

    struct Parts {
        std::string_view key;
        std::string_view iv;
        std::string_view digest;
        std::string_view cipher;
    };

    enum class ReadStatus : std::uint8_t {
        Missing,     // no file: nothing marked, nothing logged
        Read,        // the JSON parsed; see `json`
        Corrupt,     // logged and moved aside (or, when that failed, writes refused)
        Unreadable,  // logged, kept, writes refused
        Refused,     // another set claims the path: logged, neither read nor written
    };

    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        Engine::Json::Value json;  // the parsed J when Read
    };

    AchievedChallengesFile() = default;
    ~AchievedChallengesFile();
    AchievedChallengesFile(const AchievedChallengesFile&) = delete;
    AchievedChallengesFile& operator=(const AchievedChallengesFile&) = delete;

    // Forgets the refusal and the path claim, as a fresh enable of the set.
    void Reset();

    // Reads and checks the file under the persistent-data folder.
    ReadResult Read(std::string_view subPath);
    // Enciphers J and replaces the file atomically. False (logged) when the
    // write is refused or fails; the old file then stays as it was.
    bool Write(std::string_view subPath, std::string_view json);

    bool WritesRefused() const { return _writesRefused; }

    // The layout, for tools and tests. Split checks the length before slicing.
    static std::optional<Parts> Split(std::string_view text);
    static bool DigestMatches(const Parts& parts);
    // K + V + D + C for J under the given key and IV; empty when enciphering fails.
    static std::string Compose(std::string_view json, std::string_view key, std::string_view iv);

    // The ids of J's "achieved"."valueData" list: unsigned 32-bit numbers, or
    // texts for the string-id model. Other entries are skipped with a warning.
    static std::vector<std::uint32_t> NumericIds(const Engine::Json::Value& json);
    static std::vector<std::string> TextIds(const Engine::Json::Value& json);

private:
    // One set per file: two sets on one path would erase each other's record.
    bool Claim(const std::string& fullPath);
    void Release();
    void SetAside(const std::string& fullPath);

    bool _writesRefused = false;
    bool _refusalLogged = false;
    std::string _claimedPath;
};

}  // namespace SharedDataSystem
