/*
 * Keeps a set's achieved-challenge ids in an enciphered, digest-checked text file. Reading claims
 * the path, loads the bytes, splits them, checks the digest, decrypts and parses, and stops at the
 * first step that fails. Writing claims the path too, then composes the text under a fresh key and
 * IV and saves it. The two share a refusal flag: a read that could neither use the file nor move
 * it away blocks later writes until Reset. The id helpers then turn the parsed JSON into numbers
 * or texts.
 */
#include "shared_data/challenges/AchievedChallengesFile.h"

#include <limits>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "framework/data/PersistentDataUtils.h"
#include "framework/data/StringCryptor.h"
#include "framework/utils/RandomHelper.h"

namespace SharedDataSystem {
namespace {

constexpr Engine::LogTag Tag{"[ChallengesData] "};

using Framework::PersistentDataUtils;
namespace Json = Engine::Json;

// Maps each full path to the object that holds it, for the whole process. The pointers don't own
// anything; the destructor takes its entry out, so none outlives its object.
std::unordered_map<std::string, const AchievedChallengesFile*>& Claims() {
    static std::unordered_map<std::string, const AchievedChallengesFile*> claims;
    return claims;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, which is enough for hex digits and doesn't depend on the
        // locale.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The "valueData" list of J, or null (with a warning when it has the wrong shape).
const Json::Value* IdList(const Json::Value& json) {
    if (!json.is_object()) return nullptr;
    const auto achieved = json.find("achieved");
    // An absent member gives null silently; only a member of the wrong type is worth a warning.
    if (achieved == json.end()) return nullptr;
    if (!achieved->is_object()) {
        Tag.Warning("Achieved challenges: \"achieved\" is not an object, nothing read");
        return nullptr;
    }
    const auto list = achieved->find("valueData");
    if (list == achieved->end()) return nullptr;
    if (!list->is_array()) {
        Tag.Warning("Achieved challenges: \"valueData\" is not a list, nothing read");
        return nullptr;
    }
    // Points into the caller's JSON value, so it is valid only while that value lives unchanged.
    return &*list;
}

void SkipMalformed(const Json::Value& entry) {
    Tag.Warning("Skipped a malformed achieved-challenge id: " + Json::DumpPrefix(entry));
}

}  // namespace

AchievedChallengesFile::~AchievedChallengesFile() { Release(); }

void AchievedChallengesFile::Reset() {
    // The path is free from here until the next Read or Write claims it again, so another set may
    // take it in between.
    Release();
    _writesRefused = false;
    _refusalLogged = false;
}

bool AchievedChallengesFile::Claim(const std::string& fullPath) {
    // Read and Write both come through here, so repeating a claim already held costs only this
    // comparison.
    if (_claimedPath == fullPath) return true;
    auto& claims = Claims();
    const auto it = claims.find(fullPath);
    if (it != claims.end() && it->second != this) {
        Tag.Error("Two challenge sets use the file " + fullPath +
                  "; this one is neither read nor saved. Each set needs its own storage path");
        // Refusing writes here makes Write stop as well. The error above has already told the
        // reason, so marking it as logged keeps Write from reporting it a second time.
        _writesRefused = true;
        _refusalLogged = true;
        return false;
    }
    // The old path is given up only once the new one is known to be free; a failed claim leaves
    // the earlier one in place.
    Release();
    claims[fullPath] = this;
    _claimedPath = fullPath;
    return true;
}

void AchievedChallengesFile::Release() {
    // An empty path means no claim is held, so the destructor, Reset and Claim can call this at
    // any time.
    if (_claimedPath.empty()) return;
    auto& claims = Claims();
    const auto it = claims.find(_claimedPath);
    if (it != claims.end() && it->second == this) claims.erase(it);
    _claimedPath.clear();
}

void AchievedChallengesFile::SetAside(const std::string& fullPath) {
    // What the player had is kept beside the new file; if it cannot be moved,
    // nothing is written over it.
    if (!Engine::MoveAside(fullPath).ok) _writesRefused = true;
}

std::optional<AchievedChallengesFile::Parts> AchievedChallengesFile::Split(std::string_view text) {
    // The header is 32 + 16 + 40 = 88 characters. A text of 87 is turned away; one of exactly 88
    // passes with an empty cipher part. Without this check, substr could throw on a start past the
    // end.
    if (text.size() < HeaderLength) return std::nullopt;
    // The parts are views into the given text, not copies, so the text must outlive them.
    Parts p;
    p.key = text.substr(0, KeyLength);
    p.iv = text.substr(KeyLength, IvLength);
    p.digest = text.substr(KeyLength + IvLength, DigestLength);
    p.cipher = text.substr(HeaderLength);
    return p;
}

bool AchievedChallengesFile::DigestMatches(const Parts& parts) {
    // Key first, then cipher, without the IV: the same order Compose hashes, or no file would ever
    // match.
    std::string signedText(parts.key);
    signedText.append(parts.cipher);
    return EqualIgnoringCase(Framework::Sha1::Hash(signedText), parts.digest);
}

std::string AchievedChallengesFile::Compose(std::string_view json, std::string_view key, std::string_view iv) {
    const std::string cipher = Framework::StringCryptor::ToBase64EncryptStringRijndael(json, key, iv);
    // An empty result tells the caller that enciphering failed, as a composed text has at least
    // its header.
    if (cipher.empty()) return {};
    std::string signedText(key);
    signedText += cipher;
    std::string out(key);
    out += iv;
    // The random letter case does no harm to reading, since DigestMatches ignores case.
    out += Framework::StringCryptor::RandomizeUpperLowerCase(Framework::Sha1::Hash(signedText));
    // For the empty record {"achieved":{"valueData":[]}}, 29 bytes are padded to 32, which makes
    // 44 Base64 characters and a text of 88 + 44 = 132.
    out += cipher;
    return out;
}

AchievedChallengesFile::ReadResult AchievedChallengesFile::Read(std::string_view subPath) {
    ReadResult result;
    const std::string fullPath = PersistentDataUtils::GetFullPersistentPath(subPath);
    if (!Claim(fullPath)) {
        result.status = ReadStatus::Refused;
        return result;
    }
    const Engine::FileReadResult read = PersistentDataUtils::ReadBytes(subPath);
    // The result still has its default status, Missing, and writes stay allowed, so the first save
    // can create the file.
    if (read.status == Engine::ReadStatus::Missing) return result;
    if (!read.Ok()) {
        Tag.Error("Achieved challenges not read, the file is kept as it is: " + read.Describe());
        // The bytes on disk may still be good, so the file is not moved and later writes must not
        // replace it.
        _writesRefused = true;
        result.status = ReadStatus::Unreadable;
        return result;
    }

    // Set ahead of the checks, so every early return below reports Corrupt; only passing them all
    // changes it to Read.
    result.status = ReadStatus::Corrupt;
    // This view, and the parts cut from it, refer to read.bytes, which has to stay alive until
    // decryption is done.
    std::string_view text = Engine::AsText(read.bytes);
    // An editor may add a line end or spaces; Base64 holds neither.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    const std::optional<Parts> parts = Split(text);
    if (!parts) {
        Tag.Error(Engine::Format("The achieved-challenges file {0} is too short: {1} bytes, at least {2} expected",
                                 fullPath, text.size(), HeaderLength));
        SetAside(fullPath);
        return result;
    }
    if (!DigestMatches(*parts)) {
        Tag.Error("The achieved-challenges file " + fullPath + " fails its check digest (torn or altered)");
        SetAside(fullPath);
        return result;
    }
    // Logs "Unable to decrypt string data: ..." itself.
    const std::string json =
        Framework::StringCryptor::FromBase64DecryptStringRijndael(parts->cipher, parts->key, parts->iv);
    // Empty text stands for a failed decryption; a valid record is never empty, so nothing good is
    // lost by treating both alike.
    if (json.empty()) {
        Tag.Error("The achieved-challenges file " + fullPath + " does not decrypt");
        SetAside(fullPath);
        return result;
    }
    Json::ParseResult parsed = Json::Parse(json);
    if (!parsed.ok || !parsed.value.is_object()) {
        Tag.Error("The achieved-challenges file " + fullPath + " does not hold a JSON object: " +
                  (parsed.ok ? std::string("the top level is not an object") : parsed.error));
        SetAside(fullPath);
        return result;
    }
    // Every build writes this member; text without it is a record damaged
    // past the digest (the IV is not covered), not an empty one.
    // Likewise for the id list, which every build writes, even empty: a
    // damaged IV turns {"achieved":{"valueData" into {"achieved":{"walueData",
    // and reading that as no ids would lose them all at the next write.
    const auto achieved = parsed.value.find("achieved");
    if (achieved == parsed.value.end()) {
        Tag.Error("The achieved-challenges file " + fullPath + " has no \"achieved\" record");
        SetAside(fullPath);
        return result;
    }
    if (!achieved->is_object()) {
        Tag.Error("The achieved-challenges file " + fullPath + " has an \"achieved\" record that is not an object");
        SetAside(fullPath);
        return result;
    }
    const auto list = achieved->find("valueData");
    if (list == achieved->end() || !list->is_array()) {
        Tag.Error("The achieved-challenges file " + fullPath + " has no \"valueData\" list in its \"achieved\" record");
        SetAside(fullPath);
        return result;
    }
    result.status = ReadStatus::Read;
    result.json = std::move(parsed.value);
    return result;
}

bool AchievedChallengesFile::Write(std::string_view subPath, std::string_view json) {
    const std::string fullPath = PersistentDataUtils::GetFullPersistentPath(subPath);
    // Skipped once writes are refused. A failed claim sets the flag itself, which is why its
    // result is not used and the flag is tested next.
    if (!_writesRefused) Claim(fullPath);
    if (_writesRefused) {
        if (!_refusalLogged) {
            _refusalLogged = true;
            Tag.Error("Not saving " + fullPath + ": the achieved challenges there could not be read or set aside");
        }
        return false;
    }
    using Framework::Utils::RandomHelper;
    // Both lengths must be those Split slices by, as the text carries no separators.
    const std::string key = RandomHelper::RandomString(static_cast<int>(KeyLength), KeyAlphabet);
    const std::string iv = RandomHelper::RandomString(static_cast<int>(IvLength), KeyAlphabet);
    const std::string text = Compose(json, key, iv);
    // Saving an empty text would replace the stored record with nothing, so the old file is left
    // alone.
    if (text.empty()) return false;
    return PersistentDataUtils::SaveBytesArray(subPath, Engine::AsBytes(text));
}

// Ids come back in file order with repeats kept; a missing list gives an empty vector.
std::vector<std::uint32_t> AchievedChallengesFile::NumericIds(const Json::Value& json) {
    std::vector<std::uint32_t> ids;
    const Json::Value* list = IdList(json);
    if (list == nullptr) return ids;
    ids.reserve(list->size());
    for (const Json::Value& entry : *list) {
        // The range is checked at 64 bits before narrowing: 4294967295 is accepted, while
        // 4294967296 is skipped instead of wrapping to 0.
        if (entry.is_number_unsigned() && entry.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max()) {
            ids.push_back(static_cast<std::uint32_t>(entry.get<std::uint64_t>()));
        } else if (entry.is_number_integer() && !entry.is_number_unsigned() && entry.get<std::int64_t>() >= 0 &&
                   entry.get<std::int64_t>() <= std::numeric_limits<std::uint32_t>::max()) {
            ids.push_back(static_cast<std::uint32_t>(entry.get<std::int64_t>()));
        } else {
            SkipMalformed(entry);
        }
    }
    return ids;
}

std::vector<std::string> AchievedChallengesFile::TextIds(const Json::Value& json) {
    std::vector<std::string> ids;
    const Json::Value* list = IdList(json);
    if (list == nullptr) return ids;
    ids.reserve(list->size());
    for (const Json::Value& entry : *list) {
        // Numbers are not converted to text: "7" is kept, a bare 7 is skipped with a warning.
        if (entry.is_string()) ids.push_back(entry.get<std::string>());
        else SkipMalformed(entry);
    }
    return ids;
}

}  // namespace SharedDataSystem
