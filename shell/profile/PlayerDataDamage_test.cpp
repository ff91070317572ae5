// Damaged profile files: the player's bytes are always kept, the damage is
// logged and told, and play goes on with what could be read.
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "shell/profile/PlayerDataTestSupport.h"

namespace Shell::Testing {
namespace {

using Engine::LogLevel;

// The fixture's clock is local Unix time 1,700,000,000: no day passes.
const std::string Block1 = R"({"skin":7,"numHorns":55,"playerName":"Kept","lastPlayDate":1700000000})";
// The 4 differs from the asset's default of 1, so the level alone shows whether block 2 was
// applied.
constexpr const char* LevelBlock = R"({"items":[{"id":"PlayerLevel","value":"4"}]})";
// Holds 3 where the test sets 1 before loading, so the value shows whether block 3 was applied.
constexpr const char* SharedBlock = R"({"items":[{"id":"PlayedConsecutiveDays","value":"3"}]})";

// For files too short to follow the layout: the bytes go in as they stand, with no length added.
Engine::Bytes Raw(std::initializer_list<std::uint8_t> bytes) { return Engine::Bytes(bytes); }

// Writes `a` as the length of block 1 whatever the size of `rest`. Block1 is 70 bytes long, so a
// claim of 500 runs past the end of the file.
Engine::Bytes WithLengths(std::int32_t version, std::int32_t a, std::string_view rest) {
    Engine::Bytes b;
    AppendInt32(b, version);
    AppendInt32(b, a);
    AppendText(b, rest);
    return b;
}

// Block 1 intact, then the given tail.
Engine::Bytes AfterBlock1(std::int32_t version, const Engine::Bytes& tail) {
    // ProfileBytes gives Block1 its true length, so reading gets as far as the tail and the damage
    // is met there.
    Engine::Bytes b = ProfileBytes(version, {Block1});
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

// `n` is a claim, not a measure: Length(900, LevelBlock) does not fit the file, while Length(5,
// "{\"ite") fits exactly and only its JSON is broken.
Engine::Bytes Length(std::int32_t n, std::string_view text = {}) {
    Engine::Bytes b;
    AppendInt32(b, n);
    AppendText(b, text);
    return b;
}

// Takes `a` by value, so a named block such as `lvl` stays intact for the rows that reuse it.
Engine::Bytes Join(Engine::Bytes a, const Engine::Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Where startsAfresh is true both later flags are false: blocks 2 and 3 are not applied without
// block 1, even when they are whole.
struct DamageCase {
    const char* name;
    Engine::Bytes bytes;
    LogLevel level;       // of the line naming the damage
    const char* message;  // part of it
    bool startsAfresh;    // else block 1 is in play
    bool levelRead;       // block 2 was applied
    bool sharedRead;      // block 3 was applied
};

class PlayerDataDamageTest : public PlayerDataTest {};

TEST_F(PlayerDataDamageTest, EveryDamageKeepsTheBytesLogsTellsAndPlaysOn) {
    // All rows but the last two make the load log at Error level on purpose.
    AllowErrors();
    const Engine::Bytes lvl = Length(static_cast<std::int32_t>(std::string_view(LevelBlock).size()), LevelBlock);
    const Engine::Bytes shr = Length(static_cast<std::int32_t>(std::string_view(SharedBlock).size()), SharedBlock);
    // The rows also fix the order of the checks. A four-byte file of version 0 is reported by its
    // version, so the version is judged before the missing length of block 1. A bad B loses the
    // place where block 3 starts, so the shared variables are not read; broken JSON inside a B
    // that fits leaves that place known, and block 3 is still applied.
    const std::vector<DamageCase> cases = {
        {"shorter than the version", Raw({4, 0, 0}), LogLevel::Error, "3 bytes long, too short for its version", true,
         false, false},
        {"under 8 bytes", Raw({4, 0, 0, 0, 9, 0}), LogLevel::Error, "6 bytes long, too short for its first block",
         true, false, false},
        {"a negative A", WithLengths(4, -1, Block1), LogLevel::Error, "block 1 claims -1 bytes", true, false, false},
        {"an A past the end", WithLengths(4, 500, Block1), LogLevel::Error, "block 1 claims 500 bytes", true, false,
         false},
        {"block 1 not JSON", ProfileBytes(4, {R"({"skin":7,)", LevelBlock, SharedBlock}), LogLevel::Error,
         "block 1 is not a profile record", true, false, false},
        {"block 1 not an object", ProfileBytes(4, {"[7]", LevelBlock, SharedBlock}), LogLevel::Error,
         "block 1 is not a profile record", true, false, false},
        {"version 2", Join(Raw({2, 0, 0, 0}), Length(3, "abc")), LogLevel::Error,
         "has version 2, whose binary form this game cannot read", true, false, false},
        {"version 0", Raw({0, 0, 0, 0}), LogLevel::Error, "has version 0", true, false, false},
        {"no B", AfterBlock1(4, {}), LogLevel::Error, "the file ends before the length of block 2", false, false,
         false},
        {"a B past the end", AfterBlock1(4, Length(900, LevelBlock)), LogLevel::Error, "block 2 claims 900 bytes",
         false, false, false},
        {"a negative B", AfterBlock1(4, Length(-4, LevelBlock)), LogLevel::Error, "block 2 claims -4 bytes", false,
         false, false},
        {"block 2 not JSON", Join(AfterBlock1(4, Length(5, "{\"ite")), shr), LogLevel::Error,
         "block 2 is not a variables list", false, false, true},
        {"no C", AfterBlock1(4, lvl), LogLevel::Error, "the file ends before the length of block 3", false, true,
         false},
        {"a C past the end", AfterBlock1(4, Join(lvl, Length(77, SharedBlock))), LogLevel::Error,
         "block 3 claims 77 bytes", false, true, false},
        {"block 3 not JSON", AfterBlock1(4, Join(lvl, Length(4, "nope"))), LogLevel::Error,
         "block 3 is not a variables list", false, true, false},
        {"bytes after block 3", Join(AfterBlock1(4, Join(lvl, shr)), Raw({1, 2, 3})), LogLevel::Warning,
         "3 bytes after its last block", false, true, true},
        {"bytes after a version-3 block 2", Join(AfterBlock1(3, lvl), Raw({0})), LogLevel::Warning,
         "1 bytes after its last block", false, true, false},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Two rows expect the same message, so a line left from the row before could pass for this
        // one's.
        log.Clear();
        // Seventeen steps of 5 seconds make 85 in all, far from a day after Block1's lastPlayDate,
        // so the day count leaves the 1 or 3 checked below alone.
        wallClock.AdvanceSeconds(5.0);  // each kept copy gets its own name
        WriteFile(c.bytes);
        PlayerData& p = Start();
        // Must stand between Start(), which does not load, and the first Data(), which does: the 1
        // is then in place for block 3 to overwrite, or to survive when block 3 is not read.
        SharedVars::Persistent::PlayedConsecutiveDays.SetValue(1);
        const PlayerData::PlayerInfoData& d = p.Data();

        // The damage is logged ...
        EXPECT_TRUE(log.HasContaining(c.level, c.message)) << c.message;
        // ... the player is told, naming the copy that keeps the original bytes ...
        ASSERT_TRUE(p.Notice().Pending());
        // A copy, so the kept file's name does not depend on what the slot holds after the save
        // below.
        const DataFileNotice notice = *p.Notice().Pending();
        EXPECT_EQ(notice.file, "profile.dat");
        EXPECT_EQ(notice.startedAfresh, c.startsAfresh);
        // The box names the copy, which lies beside the file.
        EXPECT_NE(notice.Text().find(std::filesystem::path(notice.keptFile).filename().string()), std::string::npos)
            << notice.Text();
        EXPECT_EQ(std::filesystem::path(notice.keptFile).parent_path(), std::filesystem::path(File()).parent_path());
        EXPECT_EQ(Engine::ReadFile(notice.keptFile).bytes, c.bytes);
        EXPECT_TRUE(log.HasContaining(LogLevel::Warning, notice.keptFile)) << "the log names the kept file";
        // ... and play goes on.
        if (c.startsAfresh) {
            EXPECT_EQ(d.skin, 32);
            EXPECT_EQ(d.NumHorns(), 0);
            // A search that may only match at position 0 is a prefix test; the number after the
            // prefix varies.
            EXPECT_EQ(d.playerName.rfind("Player ", 0), 0u);
            EXPECT_GT(d.nextDailyReward, 0) << "the first-start rules, not a bare record";
            EXPECT_NE(FileBytes(), c.bytes) << "the new profile is saved";
        } else {
            EXPECT_EQ(d.skin, 7);
            EXPECT_EQ(d.NumHorns(), 55);
            EXPECT_EQ(d.playerName, "Kept");
            EXPECT_EQ(FileBytes(), c.bytes) << "left in place until the next save";
        }
        // Start() builds the asset with 1, so 1 means that nothing from block 2 reached it.
        EXPECT_EQ(levelAsset->Value(), c.levelRead ? 4 : 1);
        EXPECT_EQ(SharedVars::Persistent::PlayedConsecutiveDays.Value(), c.sharedRead ? 3 : 1);

        // The next save replaces the file and never the kept copy.
        ASSERT_TRUE(p.TrySave());
        EXPECT_EQ(Engine::ReadFile(notice.keptFile).bytes, c.bytes);
        EXPECT_TRUE(p.Notice().Take());
        EXPECT_FALSE(p.Notice().Pending()) << "the menu takes it once";
        // Start() destroys the profile before making the next, so `p` and `d` dangle from here on.
        PlayerData& next = Start();
        EXPECT_EQ(next.Data().skin, c.startsAfresh ? 32 : 7);
        EXPECT_FALSE(next.Notice().Pending()) << "the saved file reads cleanly";
    }
}

}  // namespace
}  // namespace Shell::Testing
