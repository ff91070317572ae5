/*
 * Checks the nickname format byte by byte, the committed resource against its text source, and the
 * random choice of names. Each test starts from cleared statics and a fixed seed. The resource
 * tests write a file into the temporary assets folder and then call LoadFakeNames, so they take
 * the same path as the game.
 */
#include "shell/FakeNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/io/Files.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "framework/utils/RandomHelper.h"

namespace Shell {
namespace {

using Engine::LogLevel;

class FakeNamesTest : public Engine::Testing::EngineFixture {
protected:
    // Installs the framework's start-up hooks in the runtime the fixture builds.
    void Register(Engine::Runtime& rt) override { Framework::RegisterStartupHooks(rt); }
    void SetUp() override {
        EngineFixture::SetUp();
        // The list and the warning flag are static and outlive the fixture, so they are cleared on
        // both sides of a test.
        FakeNames::ResetStatics();
        // A fixed seed makes the draws repeatable, which the range and percentage checks below
        // rely on.
        Framework::Utils::RandomHelper::SetSeed(11);
    }
    void TearDown() override {
        FakeNames::ResetStatics();
        EngineFixture::TearDown();
    }
};

// One row of the decoding table; error doubles as the switch, since null means the bytes must
// decode.
struct DecodeCase {
    const char* name;
    Engine::Bytes bytes;
    std::vector<std::string> names;  // when it decodes
    const char* error;               // part of the reason, or null when it decodes
    bool shortest = true;            // the lengths in their shortest form: Encode gives the bytes back
};

TEST_F(FakeNamesTest, DecodingChecksEveryLengthAgainstWhatIsLeft) {
    // 0xC8 without its high bit is 72, and the second byte adds 1 x 128, which makes 200.
    Engine::Bytes long200 = {1, 0, 0, 0, 0xC8, 0x01};  // 200 as two length bytes
    long200.insert(long200.end(), 200, 'x');
    const std::vector<DecodeCase> cases = {
        {"two names", {2, 0, 0, 0, 2, 'A', 'b', 1, 'C'}, {"Ab", "C"}, nullptr},
        {"count 0 is an empty list", {0, 0, 0, 0}, {}, nullptr},
        {"an empty name", {1, 0, 0, 0, 0}, {""}, nullptr},
        {"a two-byte length", long200, {std::string(200, 'x')}, nullptr},
        {"a five-byte length is read", {1, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x00}, {""}, nullptr, false},
        {"a sixth length byte", {1, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, {}, "runs over 5 bytes"},
        {"too short for the count", {1, 0}, {}, "too short for the count"},
        {"a negative count", {0xFF, 0xFF, 0xFF, 0xFF}, {}, "a count of -1"},
        {"a count beyond the bytes", {0xFF, 0xFF, 0xFF, 0x7F, 1, 'a'}, {}, "does not fit"},
        {"a length past the end", {1, 0, 0, 0, 9, 'a', 'b'}, {}, "a length of 9 runs past the end"},
        {"the end inside a length", {1, 0, 0, 0, 0x85}, {}, "ends inside its length"},
        {"fewer names than counted", {2, 0, 0, 0, 1, 'a'}, {}, "name 1: the file ends inside its length"},
        {"bytes after the last name", {1, 0, 0, 0, 1, 'a', 'b'}, {}, "1 bytes after the last name"},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with an entry so that a refusal which left old contents in place would fail the
        // comparison.
        std::vector<std::string> out{"stale"};
        std::string error;
        const bool ok = FakeNames::Decode(c.bytes, out, error);
        EXPECT_EQ(ok, c.error == nullptr) << error;
        EXPECT_EQ(out, c.names);
        if (c.error != nullptr) {
            // Only part of the reason is matched, so a row need not repeat the whole message.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
        // The five-byte form of length 0 is left out: Encode writes that length as one byte, so
        // the bytes would differ although the names agree.
        if (ok && c.shortest) {
            EXPECT_EQ(FakeNames::Encode(out), c.bytes) << "the shortest length form comes back";
        }
    }
}

TEST_F(FakeNamesTest, TheCommittedListMatchesItsNames) {
    // The paths below start at the source tree, so the test needs this variable whatever directory
    // it runs in.
    const char* root = std::getenv("SA_SOURCE_DIR");
    ASSERT_NE(root, nullptr) << "SA_SOURCE_DIR is set by ctest";
    const Engine::TextReadResult source = Engine::ReadText(std::string(root) + "/tools/nicknames/Nicknames.txt");
    ASSERT_TRUE(source.Ok()) << source.Describe();
    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(FakeNames::ParseNameList(source.text, names, error)) << error;
    // Pins the size of the list: adding or removing a name means changing this number as well.
    EXPECT_EQ(names.size(), 300u);
    const Engine::FileReadResult committed = Engine::ReadFile(std::string(root) + "/content/text/nicknames_bin");
    ASSERT_TRUE(committed.Ok()) << committed.Describe();
    // Compares whole files, so an edited text list with an old binary fails here.
    EXPECT_EQ(committed.bytes, FakeNames::Encode(names))
        << "run tools/nicknames after changing tools/nicknames/Nicknames.txt";

    // The game reads it as the resource.
    ASSERT_TRUE(Engine::WriteFile(TempDir() + "/assets/nicknames_bin", committed.bytes).Ok());
    FakeNames::LoadFakeNames();
    EXPECT_EQ(FakeNames::Nicknames(), names);
}

TEST_F(FakeNamesTest, ParsingTheSourceListRefusesRepeats) {
    std::vector<std::string> names;
    std::string error;
    // Covers leading and trailing spaces, a CRLF ending and an empty line in one text.
    EXPECT_TRUE(FakeNames::ParseNameList("  Ann \r\n\nBo\n", names, error));
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bo"}));
    EXPECT_FALSE(FakeNames::ParseNameList("Ann\nBo\nAnn\n", names, error));
    // The message must name the line of the repeat, 3, and not that of the first Ann.
    EXPECT_NE(error.find("line 3: \"Ann\" is listed twice"), std::string::npos) << error;
}

TEST_F(FakeNamesTest, NamesAreGeneratedOrPickedAndFallBackWithoutAList) {
    std::set<int> numbers;
    // There are 989 possible numbers, so 2000 draws could miss an end of the range; the fixed seed
    // settles whether both 10 and 998 turn up.
    for (int i = 0; i < 2000; ++i) {
        const std::string name = FakeNames::GetRandomPlayerName();
        ASSERT_EQ(name.rfind("Player ", 0), 0u) << name;
        numbers.insert(std::stoi(name.substr(7)));
    }
    EXPECT_EQ(*numbers.begin(), 10);
    EXPECT_EQ(*numbers.rbegin(), 998);

    // No list (missing resource): always the generated form, said once.
    ExpectError("[FakeNames] The nickname list \"nicknames_bin\" is missing");
    FakeNames::LoadFakeNames();
    // About 37 % of these calls return before looking at the list; 50 calls make it practically
    // certain that the empty-list branch runs more than once.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(FakeNames::GetRandom().rfind("Player ", 0), 0u);
    std::size_t said = 0;
    // Each matching log entry adds 1, so said counts the warnings.
    for (const auto& e : log.Entries()) said += e.text.find("every name is a generated") != std::string::npos;
    EXPECT_EQ(said, 1u);

    // With a list: about 37 % generated, the rest from the list.
    FakeNames::SetNicknames({"Ann", "Bo"});
    int generated = 0;
    std::set<std::string> picked;
    for (int i = 0; i < 4000; ++i) {
        const std::string name = FakeNames::GetRandom();
        if (name.rfind("Player ", 0) == 0) ++generated;
        else picked.insert(name);
    }
    // Over 4000 draws the standard deviation is about 0.008, so 0.03 leaves nearly four of them on
    // either side.
    EXPECT_NEAR(generated / 4000.0, 0.37, 0.03);
    // The set equality also shows that both ends of the list can be picked.
    EXPECT_EQ(picked, (std::set<std::string>{"Ann", "Bo"}));
}

TEST_F(FakeNamesTest, ADamagedResourceLeavesAnEmptyList) {
    // The four count bytes say 5 but only one byte follows, too few for five length bytes.
    ExpectError("[FakeNames] The nickname list \"nicknames_bin\" is damaged: a count of 5 does not fit 5 bytes");
    // An earlier list shows that a damaged load empties it instead of keeping the old names.
    FakeNames::SetNicknames({"Old"});
    ASSERT_TRUE(Engine::WriteFile(TempDir() + "/assets/nicknames_bin", Engine::Bytes{5, 0, 0, 0, 1}).Ok());
    FakeNames::LoadFakeNames();
    EXPECT_TRUE(FakeNames::Nicknames().empty());
}

}  // namespace
}  // namespace Shell
