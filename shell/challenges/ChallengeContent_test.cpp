// The challenge content files: the shipped ones pass and use terms the
// tables have; each kind of fault refuses the file naming asset and field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/EngineTest.h"
#include "shared_data/variables/SharedVars.h"
#include "shell/challenges/ChallengeContent.h"
#include "shell/challenges/ShellChallengesTestSupport.h"
#include "shell/terms/TermService.h"

namespace Shell::Testing {
namespace {

// Gives each test freshly set up shared variables, because the content under test names them and a
// name that isn't found refuses the file.
class ChallengeContentTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Reset comes before the set-up so that nothing an earlier test left in the variables
        // carries over.
        SharedVars::ResetStatics();
        SharedVars::_InitVars();
    }
    void TearDown() override {
        SharedVars::ResetStatics();
        // The shipped-files test loads a term folder into static state, which would otherwise be
        // seen by later tests.
        TermService::ResetStatic();
        EngineTest::TearDown();
    }
};

// Ties the shipped files to fixed numbers: ten levels, two of them timed, and ten hats, two of
// them glasses. Adding or removing content means changing these counts as well.
TEST_F(ChallengeContentTest, TheShippedFilesPassAndTheirTermsExist) {
    // SA_SOURCE_DIR must be set in the environment, since the terms are read from the source tree.
    ASSERT_TRUE(TermService::LoadFolder(std::string(std::getenv("SA_SOURCE_DIR")) + "/content/terms"));
    auto levels = ChallengeContent::ReadLevelChallenges(ShippedContent("LevelChallenges"));
    // ASSERT rather than EXPECT, as the lines below dereference the set; the error text tells
    // which field was refused.
    ASSERT_TRUE(levels.set) << levels.error;
    EXPECT_EQ(levels.set->challengesDataStoragePath, "Challenges.data");
    EXPECT_EQ(levels.set->ChallengesList().size(), 10u);
    int timed = 0;
    for (const auto& c : levels.set->ChallengesList()) {
        std::string text;
        // The content check only asks for a description that isn't empty, so a misspelt term id
        // would pass it and is caught here.
        EXPECT_TRUE(TermService::TryGetTranslation(c->Description(), text)) << c->Description();
        timed += c->basedOnTime ? 1 : 0;
    }
    EXPECT_EQ(timed, 2);
    // No atlas is passed, so this doesn't show that the sprite names exist in one.
    auto hats = ChallengeContent::ReadHatChallenges(ShippedContent("HatChallenges"));
    ASSERT_TRUE(hats.set) << hats.error;
    EXPECT_EQ(hats.set->challengesDataStoragePath, "HatChallenges.data");
    int glasses = 0;
    for (const auto& h : hats.set->ChallengesList()) {
        std::string text;
        EXPECT_TRUE(TermService::TryGetTranslation(h->localizedDescription, text)) << h->localizedDescription;
        glasses += h->type == ItemType::Glasses ? 1 : 0;
    }
    EXPECT_EQ(hats.set->ChallengesList().size(), 10u);
    EXPECT_EQ(glasses, 2);
}

// The closing brace is left off on purpose, so that a test can append more fields to the object
// before closing it.
const char* const kGoodLevel =
    R"({"id": 7, "description": "D", "conditions": [{"variable": "Session/CollectedFood", "condition": "GreaterEqual", "reference": 5}])";

// Level(", \"numReward\": -1") gives a file with one level that is valid but for its reward;
// Level("") gives a valid one.
std::string Level(const std::string& extra) { return std::string(R"({"challenges": [)") + kGoodLevel + extra + "}]}"; }

// Where a row has more than one fault, the expected text is the one checked first: the level with
// id 0 also lacks conditions, yet its id is named.
TEST_F(ChallengeContentTest, FaultsInALevelFileAreNamed) {
    // Each row: the text and the start of its error.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"{", "LevelChallenges: "},
        {R"({"challenges": 3})", "LevelChallenges: challenges: "},
        {R"({"storagePath": "../profile.dat"})", "LevelChallenges: storagePath: \"../profile.dat\" is not a plain file name"},
        {R"({"storagePath": ""})", "LevelChallenges: storagePath: \"\" is not a plain file name"},
        {R"({"metrics": [{"variable": "Session/Nope"}]})", "LevelChallenges: metrics[0].variable: no shared variable \"Session/Nope\""},
        {R"({"metrics": [{"variable": "Session/CollectedFood", "tags": ["Daily"]}]})", "LevelChallenges: metrics[0].tags[0]: no metric tag \"Daily\""},
        {R"({"challenges": [{"id": 0, "description": "D"}]})", "LevelChallenges: challenges[0].id: 0 is not an id"},
        {R"({"challenges": [{"id": 3}]})", "LevelChallenges: challenges[0].description: empty (a term id is needed)"},
        {R"({"challenges": [{"id": 3, "description": "D"}]})", "LevelChallenges: challenges[0].conditions: a challenge needs at least one condition"},
        {R"({"challenges": [{"id": 3, "description": "D", "conditions": [{"variable": "Session/CollectedFood", "condition": "Equal"}]}]})",
         "LevelChallenges: challenges[0].conditions[0].condition: \"Equal\" is neither GreaterEqual nor LessEqual"},
        {R"({"challenges": [{"id": 3, "description": "D", "conditions": [{"variable": "Session/CollectedFood", "condition": "LessEqual", "reference": 3000000000}]}]})",
         "LevelChallenges: challenges[0].conditions[0].reference: outside the int range"},
        {R"({"challenges": [)" + std::string(kGoodLevel) + "}, " + kGoodLevel + "}]}", "LevelChallenges: challenges[1].id: 7 is used twice"},
    };
    // Each row adds one bad field to a good level. The last one, a text in place of a number, is
    // already refused by the JSON reader.
    const std::vector<std::pair<std::string, std::string>> fieldRows = {
        {Level(R"(, "numReward": -1)"), "LevelChallenges: challenges[0].numReward: must be 0 or more"},
        {Level(R"(, "maxReward": -5)"), "LevelChallenges: challenges[0].maxReward: must be 0 or more"},
        {Level(R"(, "metricIncrease": 0)"), "LevelChallenges: challenges[0].metricIncrease: must be a finite number above 0"},
        {Level(R"(, "rewardIncrease": -1)"), "LevelChallenges: challenges[0].rewardIncrease: must be a finite number of 0 or more"},
        {Level(R"(, "inverseTime": true)"), "LevelChallenges: challenges[0].inverseTime: needs basedOnTime"},
        {Level(R"(, "numReward": "five")"), "LevelChallenges: challenges[0].numReward"},
    };
    for (const auto& [text, error] : rows) {
        SCOPED_TRACE(text);
        auto r = ChallengeContent::ReadLevelChallenges(text);
        EXPECT_FALSE(r.set);
        // rfind with position 0 only tries the start of the string, so 0 means "begins with". A
        // prefix is enough because the rest of a reader error, as in the first row, is the
        // reader's own wording.
        EXPECT_EQ(r.error.rfind(error, 0), 0u) << r.error;
    }
    for (const auto& [text, error] : fieldRows) {
        SCOPED_TRACE(text);
        auto r = ChallengeContent::ReadLevelChallenges(text);
        EXPECT_FALSE(r.set);
        // Looser than above: the expected text may stand anywhere in the error.
        EXPECT_NE(r.error.find(error), std::string::npos) << r.error;
    }
    // The counter-check: the same level with nothing added is accepted, so the refusals above come
    // from the added field.
    auto fine = ChallengeContent::ReadLevelChallenges(Level(""));
    EXPECT_TRUE(fine.set) << fine.error;
}

// As with the levels, but the whole error has to match, since each of these faults is worded by
// the content check and not by the JSON reader.
TEST_F(ChallengeContentTest, FaultsInAHatFileAreNamed) {
    // Also left open at the end, so that each row can add its field. The sprite name isn't looked
    // up, because no atlas is given.
    const std::string hat =
        R"({"id": 9, "description": "D", "sprite": "hat_0", "conditions": [{"variable": "Persistent/NumNameChanges", "condition": "GreaterEqual", "reference": 1}])";
    const std::vector<std::pair<std::string, std::string>> rows = {
        {R"({"hats": []})", "HatChallenges: hats: no enabled hat"},
        {R"({"hats": [)" + hat + R"(, "enabled": false}]})", "HatChallenges: hats: no enabled hat"},
        {R"({"hats": [)" + hat + R"(, "type": "Scarf"}]})", "HatChallenges: hats[0].type: \"Scarf\" is neither Hat nor Glasses"},
        {R"({"hats": [)" + hat + R"(, "scale": 0}]})", "HatChallenges: hats[0].scale: must be a finite number above 0"},
        {R"({"hats": [)" + hat + R"(, "sprite": ""}]})", "HatChallenges: hats[0].sprite: empty"},
        {R"({"storagePath": "a/b", "hats": []})", "HatChallenges: storagePath: \"a/b\" is not a plain file name"},
    };
    for (const auto& [text, error] : rows) {
        SCOPED_TRACE(text);
        auto r = ChallengeContent::ReadHatChallenges(text);
        EXPECT_FALSE(r.set);
        EXPECT_EQ(r.error, error);
    }
    // The bare hat passes on the defaults alone: enabled, of type Hat and at scale 1.
    auto fine = ChallengeContent::ReadHatChallenges(R"({"hats": [)" + hat + "}]}");
    ASSERT_TRUE(fine.set) << fine.error;
    // The hat's own text field must carry the description from the file.
    EXPECT_EQ(fine.set->ChallengesList().at(0)->localizedDescription, "D");
}

}  // namespace
}  // namespace Shell::Testing
