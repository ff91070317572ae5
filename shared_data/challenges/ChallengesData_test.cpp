// Challenge sets and the achieved-challenges file: the round trip across a
// restart, the layout checked against openssl, damaged and altered files, and
// the set's tag and id operations.
#include "shared_data/challenges/ChallengesData.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/testing/TempFolder.h"
#include "framework/data/StringCryptor.h"
#include "shared_data/challenges/AchievedChallengesFile.h"
#include "shared_data/challenges/ChallengesTestSupport.h"
#include "shared_data/challenges/GeneratedChallenges.h"
#include "shared_data/variables/SharedVarsTestSupport.h"

namespace SharedDataSystem::SharedVariablesChallenges::Testing {
namespace {

using Engine::LogLevel;
using Generated = SharedDataSystem::Challenges::Generated::Challenge2;
namespace fs = std::filesystem;

// The JSON texts below spell these ids out as numbers: EatId is 1440244082, SessionEatId is
// 2220037060 and KillId is 3158182792. If a generated constant changes, those texts must change
// with it.
constexpr std::uint32_t EatId = Generated::ch1CollectNFoodsTotal;
constexpr std::uint32_t KillId = Generated::ch3KillNEnemies;
constexpr std::uint32_t SessionEatId = Generated::ch5CollectNFoodsIn1Game;
constexpr std::uint32_t DisabledId = Generated::crawlNMeters;

// Gives each test its own folder as the persistent-data path and a fixed file clock, then models a
// restart of the game by destroying one set and calling Start() again on the same path. What has
// to survive goes through the file alone.
class ChallengesDataTest : public SharedDataSystem::Testing::SharedVarsTest {
protected:
    // The path is set here, before a test can build a set. The folder member already exists, since
    // members are constructed before the constructor body runs.
    ChallengesDataTest() { Engine::Folders::SetPersistentDataPath(folder.Path()); }
    // The fault, the clock and the folder path are process-wide and would leak into the next test.
    // This body runs before the folder member is destroyed.
    ~ChallengesDataTest() override {
        Engine::FileFaults::Clear();
        Engine::FileClock::Set({});
        Engine::Folders::ResetForTests();
    }
    void SetUp() override {
        SharedVarsTest::SetUp();
        SharedVars::_InitVars();
        // A fixed time gives a damaged file's new name a known stamp, so a test can compare the
        // whole name.
        Engine::FileClock::Set([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)); });
    }

    // The asset as edited: three enabled challenges and a disabled one.
    static std::unique_ptr<TestChallengesData> MakeSet(std::string path = LevelChallengesStoragePath) {
        // The order of this list matters: ids are stored and listed in it, so expected results
        // read Eat, Kill, Eat now, Off.
        auto set = std::make_unique<TestChallengesData>();
        set->challengesDataStoragePath = std::move(path);
        auto& list = set->EditorChallenges();
        list.push_back(MakeChallenge(EatId, "Eat", {AtLeast(SharedVars::Persistent::CollectedFood, 3)}, {FoodTag}));
        list.push_back(MakeChallenge(KillId, "Kill", {AtLeast(SharedVars::Persistent::KilledEnemies, 2)}, {KillTag}));
        list.push_back(MakeChallenge(SessionEatId, "Eat now", {AtLeast(SharedVars::Session::CollectedFood, 5)},
                                     {FoodTag}));
        auto disabled = MakeChallenge(DisabledId, "Off", {AtLeast(SharedVars::Session::CrawlDistance, 1)});
        // Writing, marking and resetting by the set all skip a disabled challenge, yet it stays in
        // the list and keeps its id.
        disabled->enabled = false;
        list.push_back(std::move(disabled));
        MetricDefinition persistent;
        persistent.metric = RefTo(SharedVars::Persistent::CollectedFood);
        persistent.tags = {FoodTag};
        MetricDefinition session;
        session.metric = RefTo(SharedVars::Session::CollectedFood);
        // The session variable carries both tags, so a query for KillTag and FoodTag finds it
        // twice.
        session.tags = {FoodTag, KillTag};
        set->EditorMetrics() = {persistent, session};
        return set;
    }

    // A start of the game: the engine enables the asset, a manager makes the
    // runtime copy and reads the file.
    static std::unique_ptr<TestChallengesData> Start(std::string path = LevelChallengesStoragePath) {
        auto set = MakeSet(std::move(path));
        // Enabling must come first: it runs OnInit, which forgets a runtime copy and resets the
        // file state. The read must come last, because it marks the challenges of
        // ChallengesList(), and before InitRuntimeMode those are the edited asset's own.
        set->OnEnable();
        set->InitRuntimeMode();
        set->ReadChallengesDataFromStorage();
        return set;
    }

    // Searches the runtime copy's list once there is one, so the reference lasts until the next
    // InitRuntimeMode or the end of the set. With a duplicated id the first in the list is
    // returned. An unknown id throws, which fails the test at once.
    static TestChallenge& ById(TestChallengesData& set, std::uint32_t id) {
        for (const auto& c : set.ChallengesList()) {
            if (c->UniqueId() == id) return *c;
        }
        throw std::runtime_error("no challenge " + std::to_string(id));
    }
    // Follows list order and looks at the achieved flag alone, so a disabled challenge whose flag
    // is set is listed too, although it would not be stored.
    static std::vector<std::uint32_t> AchievedIds(TestChallengesData& set) {
        std::vector<std::uint32_t> ids;
        for (const auto& c : set.ChallengesList()) {
            if (c->Achieved()) ids.push_back(c->UniqueId());
        }
        return ids;
    }

    std::string FileText(const std::string& name = LevelChallengesStoragePath) const {
        return Engine::ReadText(folder.File(name)).text;
    }
    void WriteFileText(const std::string& text, const std::string& name = LevelChallengesStoragePath) const {
        // A failed ASSERT leaves this helper only; the calling test runs on, already marked as
        // failed.
        ASSERT_TRUE(Engine::WriteText(folder.File(name), text).Ok());
    }
    // Returns bare file names, so callers add the folder again before they open or remove one.
    std::vector<std::string> SetAside() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.Path())) {
            const std::string name = e.path().filename().string();
            if (name.find(".corrupt-") != std::string::npos) names.push_back(name);
        }
        return names;
    }
    // A file with the digest over K + C right, whatever J is.
    static std::string Composed(const std::string& json) {
        // 32 and 16 characters are the key and block sizes of AES-256 in CBC mode. With the digest
        // right, reading gets past the digest check and reaches the decrypted JSON, which is what
        // these cases are about.
        return AchievedChallengesFile::Compose(json, std::string(32, 'k'), std::string(16, 'v'));
    }

    // A file holding Eat and Eat-now achieved.
    std::string WriteTwoAchieved() {
        // The set is destroyed on return, after the file text has been read. That frees the path;
        // a set still alive would make the caller's next Start() a refused second set on the same
        // file.
        auto set = Start();
        ById(*set, EatId).SetAchievedFlag(true);
        ById(*set, SessionEatId).SetAchievedFlag(true);
        set->WriteChallengesDataToStorage();
        return FileText();
    }

    // Destroyed after the fixture's destructor body, so the global path is reset while the folder
    // still exists.
    Engine::Testing::TempFolder folder;
};

// The openssl options -K and -iv take hexadecimal digits, not raw characters.
std::string Hex(std::string_view text) { return Engine::Crypto::ToHex(Engine::AsBytes(text)); }

// Decrypts C with the openssl command line, as a player or a support tool would.
std::string OpensslDecrypt(const AchievedChallengesFile::Parts& parts, const std::string& folder) {
    // Failures come back as texts in angle brackets, so the comparison in the test fails and
    // prints the reason. The input file stays in the folder, but its name has no ".corrupt-" and
    // SetAside() does not count it.
    const std::string input = folder + "/cipher.b64";
    if (!Engine::WriteText(input, parts.cipher).Ok()) return "<no input>";
    // -K gives the raw key, so openssl derives nothing from a password and expects no salt; -a -A
    // reads Base64 on a single line. Error output is merged in so that it shows up in the failure
    // text.
    const std::string command = "openssl enc -d -aes-256-cbc -K " + Hex(parts.key) + " -iv " + Hex(parts.iv) +
                                " -a -A -in '" + input + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    // popen starts a shell, so a missing openssl program does not give null here; it shows as a
    // non-zero status from pclose.
    if (pipe == nullptr) return "<no openssl>";
    std::string out;
    std::array<char, 256> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    return status == 0 ? out : "<openssl failed: " + out + ">";
}

TEST_F(ChallengesDataTest, AchievedChallengesSurviveARestartWithoutRaisingCallbacks) {
    const std::string first = WriteTwoAchieved();
    ASSERT_FALSE(first.empty());

    auto next = Start();
    int raised = 0;
    for (const auto& c : next->ChallengesList()) {
        c->OnAchieved().Add(Engine::Delegate::Of(this, [&raised](IChallenge&) { ++raised; }, c->UniqueId()));
    }
    // Start() has already read the file once, before a listener could be attached. This second
    // read marks the same challenges again, now with listeners in place to notice a callback.
    next->ReadChallengesDataFromStorage();
    EXPECT_EQ(AchievedIds(*next), (std::vector<std::uint32_t>{EatId, SessionEatId}));
    EXPECT_EQ(raised, 0);

    // The same record written again is a different file that reads the same.
    next->WriteChallengesDataToStorage();
    const std::string second = FileText();
    EXPECT_NE(first, second);
    // A set holds its path while it lives. Without this the third set would be refused as a second
    // user of the file and would read nothing.
    next.reset();  // the game ends
    auto third = Start();
    EXPECT_EQ(AchievedIds(*third), (std::vector<std::uint32_t>{EatId, SessionEatId}));
    EXPECT_TRUE(SetAside().empty());
}

TEST_F(ChallengesDataTest, TheFileDecryptsWithOpensslToTheExactJson) {
    auto set = Start();
    set->WriteChallengesDataToStorage();
    const std::string empty = FileText();
    const auto emptyParts = AchievedChallengesFile::Split(empty);
    ASSERT_TRUE(emptyParts);
    // An empty record still writes its empty list. A file without "valueData" counts as damaged,
    // so leaving the list out would get the file set aside at the next start.
    EXPECT_EQ(OpensslDecrypt(*emptyParts, folder.Path()), R"({"achieved":{"valueData":[]}})");

    ById(*set, SessionEatId).SetAchievedFlag(true);
    ById(*set, EatId).SetAchievedFlag(true);
    ById(*set, DisabledId).SetAchievedFlag(true);  // disabled ones are never stored
    set->WriteChallengesDataToStorage();
    const std::string text = FileText();
    const auto parts = AchievedChallengesFile::Split(text);
    ASSERT_TRUE(parts);
    // Listed in the set's order, not in the order they were achieved.
    EXPECT_EQ(OpensslDecrypt(*parts, folder.Path()), R"({"achieved":{"valueData":[1440244082,2220037060]}})");

    // The layout, byte for byte.
    EXPECT_EQ(text.substr(0, 48).find_first_not_of(AchievedChallengesFile::KeyAlphabet), std::string::npos);
    // Characters 0 to 31 are the key, 32 to 47 the IV and 48 to 87 the SHA-1 digest as 40 hex
    // digits; the Base64 ciphertext starts at 88. The offsets in the damage test below rely on
    // this.
    EXPECT_EQ(text.substr(48, 40).find_first_not_of("0123456789abcdefABCDEF"), std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    std::string upper(parts->digest);
    // The digest is compared in upper case, the form Hash returns, because a reader accepts its
    // letters in either case. The cast matters since toupper is undefined for negative char
    // values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(upper, Framework::Sha1::Hash(std::string(parts->key) + std::string(parts->cipher)));
    EXPECT_TRUE(Engine::Crypto::Base64Decode(parts->cipher).has_value());
}

TEST_F(ChallengesDataTest, DamagedOrAlteredFilesAreLoggedAndSetAsideBeforeTheNextWrite) {
    const std::string good = WriteTwoAchieved();
    // Digits have no case and pass through unchanged, so flipping the whole digest keeps its
    // value.
    const auto flipCase = [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                          : static_cast<char>(std::toupper(c));
    };
    // The result always differs from the input, even when the character was 'A' already. Both
    // letters are valid Base64, so a changed ciphertext is caught by the digest and not by
    // decoding.
    const auto change = [](std::string s, std::size_t at) {
        s[at] = s[at] == 'A' ? 'B' : 'A';
        return s;
    };
    // Turns J's "achieved" into "achievdd": still JSON, but not the record.
    const auto flipLowBit = [](std::string s, std::size_t at) {
        // In CBC the first plaintext block is XORed with the IV, so one flipped IV bit flips the
        // same bit of the same JSON character and nothing after the block. Offset 40 is IV byte 8,
        // the second 'e' of "achieved", which becomes 'd'.
        s[at] = static_cast<char>(s[at] ^ 1);
        return s;
    };
    std::string allDigestFlipped = good;
    for (std::size_t i = 48; i < 88; ++i) allDigestFlipped[i] = flipCase(allDigestFlipped[i]);
    std::string digestDigit = good;
    const std::size_t digit = good.find_first_of("0123456789", 48);
    // A digest made of letters alone would put the search into the ciphertext or at npos, and the
    // case would then change the wrong character. The replacement is still a hex digit, so the
    // digest is wrong in value, not in form.
    ASSERT_LT(digit, 88u);
    digestDigit[digit] = digestDigit[digit] == '0' ? '1' : '0';

    struct Case {
        const char* what;
        std::string text;
        bool read;               // the achievements are marked
        const char* error;       // part of the error logged, or null for none
    };
    // The errors show the order of the checks: length, digest over key and ciphertext, decryption,
    // JSON, then the shape of the record. A case aimed at a late check must pass the earlier ones,
    // which is why some use Composed() and the last one computes a matching digest by hand.
    const Case cases[] = {
        {"digest letters in another case", allDigestFlipped, true, nullptr},
        {"one key character", change(good, 3), false, "fails its check digest"},
        {"one ciphertext character", change(good, 100), false, "fails its check digest"},
        {"one digest digit", digestDigit, false, "fails its check digest"},
        {"another IV", change(good, 32), false, "does not hold a JSON object"},
        {"another IV that leaves valid JSON", flipLowBit(good, 40), false, "has no \"achieved\" record"},
        // The IV is outside the digest and changes only {"achieved":{"va.
        {"an IV bit that spells \"walueData\"", flipLowBit(good, 32 + 14), false, "has no \"valueData\" list"},
        {"an IV bit that spells \"v`lueData\"", flipLowBit(good, 32 + 15), false, "has no \"valueData\" list"},
        {"an empty record", Composed(R"({"achieved":{}})"), false, "has no \"valueData\" list"},
        {"a misspelt list", Composed(R"({"achieved":{"valuedata":[1440244082]}})"), false,
         "has no \"valueData\" list"},
        {"a list that is not one", Composed(R"({"achieved":{"valueData":1440244082}})"), false,
         "has no \"valueData\" list"},
        {"a record that is not an object", Composed(R"({"achieved":[1440244082]})"), false,
         "\"achieved\" record that is not an object"},
        {"an id list nested 100,000 deep",
         Composed(R"({"achieved":{"valueData":[)" + std::string(100000, '[') + std::string(100000, ']') + "]}}"),
         false, "The JSON nests deeper than 512 arrays and objects"},
        // An editor's line end or spaces after the Base64 are no damage.
        {"a line end after the Base64", good + "\n", true, nullptr},
        {"spaces and a Windows line end", good + "  \r\n", true, nullptr},
        {"torn inside the header", good.substr(0, 50), false, "is too short: 50 bytes"},
        {"torn inside the ciphertext", good.substr(0, good.size() - 5), false, "fails its check digest"},
        {"empty", "", false, "is too short: 0 bytes"},
        {"right digest, not Base64", std::string(32, 'k') + std::string(16, 'v') +
                                         Framework::Sha1::Hash(std::string(32, 'k') + "!!!!") + "!!!!",
         false, "does not decrypt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock stands still, so each case would set its file aside under the same name.
        // Removing the old one keeps the count at one and ties the name to this case.
        for (const std::string& name : SetAside()) fs::remove(folder.File(name));
        // The log counts below must cover this case alone.
        log.Clear();
        WriteFileText(c.text);

        auto set = Start();
        if (c.read) {
            EXPECT_EQ(AchievedIds(*set), (std::vector<std::uint32_t>{EatId, SessionEatId}));
            EXPECT_EQ(log.CountLevel(LogLevel::Error), 0u);
            EXPECT_TRUE(SetAside().empty());
            continue;
        }
        EXPECT_TRUE(AchievedIds(*set).empty());
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, c.error));
        const std::vector<std::string> aside = SetAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(aside[0], "Challenges.data.corrupt-20231114T221320Z");
        EXPECT_EQ(Engine::ReadText(folder.File(aside[0])).text, c.text) << "kept as it was";

        // The next write starts a new file and leaves the damaged one alone.
        ById(*set, KillId).SetAchievedFlag(true);
        // The damaged file was moved away during the read, so its path is free and the write is
        // not refused.
        set->WriteChallengesDataToStorage();
        EXPECT_EQ(Engine::ReadText(folder.File(aside[0])).text, c.text);
        // Releases the path so that the Start() on the next line can read what was just written.
        // Kill alone comes back: nothing from the damaged file was carried over.
        set.reset();
        EXPECT_EQ(AchievedIds(*Start()), (std::vector<std::uint32_t>{KillId}));
    }
    AllowErrors();
}

TEST_F(ChallengesDataTest, FilesOfOtherBuildsKeepTheirKnownIdsAndSkipTheRest) {
    // Of the seven entries two are known ids. "x", -1, 4294967296 (one more than 32 bits can hold)
    // and 1.5 are malformed, and 123 is well formed but belongs to no challenge: four warnings and
    // one make the five below. The extra "version" member is ignored.
    WriteFileText(Composed(
        R"({"achieved":{"valueData":[1440244082,"x",-1,4294967296,1.5,123,3158182792]},"version":2})"));
    EXPECT_EQ(AchievedIds(*Start()), (std::vector<std::uint32_t>{EatId, KillId}));
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 5u);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[ChallengesData] Skipped a malformed achieved-challenge id: \"x\""));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[ChallengesData] Skipped a malformed achieved-challenge id: 4294967296"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Found achieved challenge which is not supported by current game version"),
              1u);
    EXPECT_TRUE(SetAside().empty()) << "a readable file is not set aside";

    // A bad id is named by the start of its text only, however large it is.
    log.Clear();
    // 400 nested arrays stay under the parser's limit of 512 levels even with the three levels
    // around them, so this is a bad id in a readable file. The 100,000 levels of the damage test
    // make the whole file unreadable instead.
    WriteFileText(Composed(R"({"achieved":{"valueData":[)" + std::string(400, '[') + std::string(400, ']') + ",\"" +
                           std::string(100000, 'x') + "\",1440244082]}}"));
    EXPECT_EQ(AchievedIds(*Start()), (std::vector<std::uint32_t>{EatId}));
    // The quoted text is cut at 80 characters: 80 brackets here, and below an opening quote
    // followed by 79 letters.
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "[ChallengesData] Skipped a malformed achieved-challenge id: " + std::string(80, '[') + "..."));
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "[ChallengesData] Skipped a malformed achieved-challenge id: \"" + std::string(79, 'x') + "..."));
    EXPECT_TRUE(SetAside().empty());
}

TEST_F(ChallengesDataTest, AnUnreadableFileIsKeptAndNeverWrittenOver) {
    // A directory in the file's place fails to read as a file whatever rights the test runs with,
    // which permission bits would not ensure for an administrator.
    fs::create_directory(folder.File(LevelChallengesStoragePath));
    auto set = Start();
    ExpectError("[ChallengesData] Achieved challenges not read, the file is kept as it is: Unreadable: Is a directory (" +
                folder.File(LevelChallengesStoragePath) + ")");
    // The file state belongs to the set itself, not to its runtime copy; the copy supplies only
    // the challenges.
    EXPECT_TRUE(set->StorageFile().WritesRefused());
    ById(*set, EatId).SetAchievedFlag(true);
    set->WriteChallengesDataToStorage();
    // The second write checks that the refusal is not logged again. The total of two errors is one
    // for the read and one for the refusal.
    set->WriteChallengesDataToStorage();
    ExpectError("[ChallengesData] Not saving " + folder.File(LevelChallengesStoragePath) +
                ": the achieved challenges there could not be read or set aside");
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2u) << "the refusal is logged once";
    EXPECT_TRUE(fs::is_directory(folder.File(LevelChallengesStoragePath)));
}

TEST_F(ChallengesDataTest, AFailedWriteLeavesTheOldFile) {
    const std::string old = WriteTwoAchieved();
    auto set = Start();
    ById(*set, KillId).SetAchievedFlag(true);
    // Set after Start(), so that only the write meets the fault. Failing at the rename means the
    // new content never takes the place of the old file.
    Engine::FileFaults::Set({.pathPrefix = folder.Path(), .failStage = Engine::FileFaults::Stage::Rename});
    set->WriteChallengesDataToStorage();
    AllowErrors();
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1u);
    Engine::FileFaults::Clear();
    EXPECT_EQ(FileText(), old);
    EXPECT_EQ(fs::directory_iterator(folder.Path())->path().filename(), LevelChallengesStoragePath)
        << "no temporary file left";
}

TEST_F(ChallengesDataTest, LevelAndHatSetsKeepSeparateFilesAndTwoSetsOnOnePathAreRefused) {
    EXPECT_NE(std::string(LevelChallengesStoragePath), std::string(HatChallengesStoragePath));
    {
        auto level = Start(LevelChallengesStoragePath);
        // Both sets are alive at once here, so it is the different paths that keep them from
        // refusing each other. Both are destroyed at the end of the block, which frees the paths
        // for the next one.
        auto hats = Start(HatChallengesStoragePath);
        ById(*level, EatId).SetAchievedFlag(true);
        ById(*hats, KillId).SetAchievedFlag(true);
        level->WriteChallengesDataToStorage();
        hats->WriteChallengesDataToStorage();
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0u);
    }
    {
        auto level = Start(LevelChallengesStoragePath);
        EXPECT_EQ(AchievedIds(*level), (std::vector<std::uint32_t>{EatId}));
        EXPECT_EQ(AchievedIds(*Start(HatChallengesStoragePath)), (std::vector<std::uint32_t>{KillId}));

        // A second set on the level file: refused, and the level file is kept.
        const std::string before = FileText();
        // The level set is still alive and holds the path, so this set is turned away when it
        // reads, before it has tried to save anything.
        auto clash = Start(LevelChallengesStoragePath);
        ExpectError("[ChallengesData] Two challenge sets use the file " + folder.File(LevelChallengesStoragePath) +
                    "; this one is neither read nor saved. Each set needs its own storage path");
        EXPECT_TRUE(AchievedIds(*clash).empty());
        // This flag must not reach the file. The last check of the test would otherwise list
        // SessionEatId as well.
        ById(*clash, SessionEatId).SetAchievedFlag(true);
        clash->WriteChallengesDataToStorage();
        EXPECT_EQ(FileText(), before);

        // The first set still saves.
        ById(*level, KillId).SetAchievedFlag(true);
        level->WriteChallengesDataToStorage();
        EXPECT_NE(FileText(), before);
    }
    // Once the first set is gone, its path is free again.
    EXPECT_EQ(AchievedIds(*Start()), (std::vector<std::uint32_t>{EatId, KillId}));
}

TEST_F(ChallengesDataTest, DuplicatedIdsAreLoggedAndTheLaterOneIsNotMarked) {
    WriteTwoAchieved();
    // MakeSet instead of Start(), because the duplicate has to be in the asset before the runtime
    // copy is made.
    auto set = MakeSet();
    set->EditorChallenges().push_back(MakeChallenge(EatId, "Eat again", {}));
    set->OnEnable();
    set->InitRuntimeMode();
    set->ReadChallengesDataFromStorage();
    ExpectError("Found duplicated challenge id '1440244082' name 'Eat again'");
    // The stored id goes to the first challenge that has it. "Eat again" is passed over before the
    // reset and the marking, so EatId appears once.
    EXPECT_EQ(AchievedIds(*set), (std::vector<std::uint32_t>{EatId, SessionEatId}));
}

TEST_F(ChallengesDataTest, RuntimeCopyIsDeepAndASecondCopyDeactivatesTheFirst) {
    auto set = MakeSet();
    set->OnEnable();
    // This reference stays valid throughout, since InitRuntimeMode replaces the copy and leaves
    // the asset's own list alone.
    TestChallenge& edited = *set->EditorChallenges()[0];
    set->InitRuntimeMode();
    TestChallenge& first = ById(*set, EatId);
    EXPECT_NE(&first, &edited);
    EXPECT_EQ(first.Owner(), &set->Runtime());
    EXPECT_TRUE(set->Runtime().IsRuntimeInstance());
    // The reference objects are separate, yet both lead to the one shared variable, which is why
    // its listener count is used below.
    EXPECT_NE(first.AchieveConditions()[0].metric, edited.AchieveConditions()[0].metric);

    first.SetActive(true);
    const std::size_t listening = SharedVars::Persistent::CollectedFood.ListenerCount();
    // Switches the first copy's challenges off and then frees them, so `first` must not be used
    // from here on. The count drops by one because the new copy's challenges are not active yet.
    set->InitRuntimeMode();
    EXPECT_EQ(SharedVars::Persistent::CollectedFood.ListenerCount(), listening - 1);
    // 10 is past the target of 3, so a challenge still listening would be achieved by this.
    SharedVars::Persistent::CollectedFood.SetValue(10);
    EXPECT_FALSE(edited.Achieved());
    EXPECT_FALSE(ById(*set, EatId).Achieved());
}

TEST_F(ChallengesDataTest, MetricsByTagAndResetsByTag) {
    auto set = Start();
    // Values other than the default of 0, so that the later call with no tag has something to set
    // back.
    SharedVars::Persistent::CollectedFood.SetValue(4);
    SharedVars::Session::CollectedFood.SetValue(6);

    // Same id under another name: tags are matched by id, so a renamed tag still finds its
    // variables.
    const Tag food[] = {Tag{"renamed", FoodTag.id}};
    const Tag both[] = {KillTag, FoodTag};
    std::vector<SharedVarNumericRef*> refs = set->GetAllMetrics(food);
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0]->ID(), SharedVars::Persistent::CollectedFood.ID());
    EXPECT_EQ(refs[1]->ID(), SharedVars::Session::CollectedFood.ID());
    refs = set->GetAllMetrics(both);
    ASSERT_EQ(refs.size(), 3u) << "a variable under two given tags is listed twice";
    // KillTag is given first and leads to the session variable alone; FoodTag then adds the
    // persistent and the session one.
    EXPECT_EQ(refs[0]->ID(), SharedVars::Session::CollectedFood.ID());

    SharedDataSystem::Testing::Heard<int> heard;
    SharedVars::Session::CollectedFood.AddListener(heard.Listener(), false);
    EXPECT_TRUE(set->GetAllMetrics({}).empty());
    EXPECT_EQ(SharedVars::Persistent::CollectedFood.Value(), 0);
    EXPECT_EQ(SharedVars::Session::CollectedFood.Value(), 0);
    EXPECT_TRUE(heard.values.empty()) << "set back silently";

    // Sets the disabled challenge's flag too, so the resets below can show that they leave it
    // alone.
    for (const auto& c : set->ChallengesList()) c->SetAchievedFlag(true);
    const Tag kill[] = {KillTag};
    set->ResetChallenges(kill);
    EXPECT_EQ(AchievedIds(*set), (std::vector<std::uint32_t>{EatId, SessionEatId, DisabledId}));
    set->ResetChallenges({});
    EXPECT_EQ(AchievedIds(*set), (std::vector<std::uint32_t>{DisabledId})) << "disabled ones are left as they are";
}

TEST_F(ChallengesDataTest, RuntimeChallengesGetFreshIdsAndJoinTheFile) {
    auto set = Start();
    // Ids are drawn at random, so a single draw would show little.
    for (int i = 0; i < 200; ++i) {
        const std::uint32_t id = set->GetUniqueChallengeID();
        ASSERT_NE(id, 0u);
        ASSERT_FALSE(set->HasChallengeWithId(id));
        // HasChallengeWithId skips disabled challenges, so their id needs a check of its own;
        // GetUniqueChallengeID avoids it as well.
        ASSERT_NE(id, DisabledId);
    }
    const std::uint32_t id = set->GetUniqueChallengeID();
    // The id 0 given here is replaced by the one passed in. The set owns the challenge from now
    // on, and the reference stays valid while the list grows because the list holds pointers.
    IChallenge& added = set->AddRuntimeChallenge(MakeChallenge(0u, "Clone", {}), id);
    EXPECT_EQ(added.UniqueId(), id);
    EXPECT_TRUE(set->HasChallengeWithId(id));
    EXPECT_FALSE(set->HasChallengeWithId(DisabledId)) << "disabled";
    added.SetActive(true);
    added.ForceAchieve();
    set->WriteChallengesDataToStorage();
    // Frees the path for the next start and destroys the added challenge, so `added` ends here
    // too.
    set.reset();

    // At the next start the clone does not exist yet: its id is only warned about.
    auto next = Start();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Found achieved challenge which is not supported by current game version"));
    EXPECT_TRUE(AchievedIds(*next).empty());
}

}  // namespace
}  // namespace SharedDataSystem::SharedVariablesChallenges::Testing
