// The committed challenge constants match their description, and the
// description is checked before anything is generated.
#include "shared_data/challenges/ChallengeConstants.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unordered_set>

#include "engine/io/Files.h"
#include "shared_data/challenges/ChallengeBase.h"
#include "shared_data/challenges/GeneratedChallenges.h"

namespace SharedDataSystem::Challenges {
namespace {

namespace Generated = Challenges::Generated;

// Paths are relative to the source tree, whose root comes from SA_SOURCE_DIR; without that
// variable the test has to run from the root itself.
std::string SourceFile(const std::string& path) {
    const char* root = std::getenv("SA_SOURCE_DIR");
    return Engine::ReadText(std::string(root != nullptr ? root : ".") + "/" + path).text;
}

// The comparison covers the whole text, so a change to the generator's spacing or order fails here
// just as a changed description does, until the header is generated again.
TEST(ChallengeConstantsTest, TheCommittedHeaderIsWhatTheToolWritesFromTheDescription) {
    ShippedChallenges shipped;
    std::string error;
    // An assertion rather than an expectation: a description that was refused may be half read,
    // and generating from it would only add a confusing second failure.
    ASSERT_TRUE(ReadShippedChallenges(SourceFile("tools/challenge-constants/ShippedChallenges.json"), shipped, error))
        << error;
    EXPECT_EQ(GenerateChallengeConstants(shipped), SourceFile("shared_data/challenges/GeneratedChallenges.h"))
        << "run tools/challenge-constants after changing the description";
}

// Pins some ids and names as literals. The test above would still pass if the description and the
// header changed together; this one notices when a pinned id changes.
TEST(ChallengeConstantsTest, GeneratedIdsNamesAndTags) {
    EXPECT_EQ(Generated::Challenge2::ch1CollectNFoodsTotal, 1440244082u);
    EXPECT_EQ(Generated::Challenge2::reachNPlaceInTheLeaderboard, 1789761594u);
    EXPECT_EQ(*Generated::Challenge2::id2Name.Find(2220037060u), "Ch5 Collect N foods in 1 game");
    EXPECT_EQ(Generated::HatChallenge::glassesAndNose, 216039733u);
    EXPECT_EQ(*Generated::HatChallenge::id2Name.Find(Generated::HatChallenge::fool), "Fool");
    EXPECT_EQ(Generated::Challenge2::id2Name.Count(), 10u);
    EXPECT_EQ(Generated::HatChallenge::id2Name.Count(), 10u);
    EXPECT_EQ(Generated::Challenge2::id2Name.begin()->second, "Ch1 Collect N foods total") << "in table order";

    // A metric declaration with the id is found by the tag, whatever its name.
    using SharedVariablesChallenges::Tag;
    EXPECT_EQ(Generated::MetricTag::sessional, Tag("anything", 1320094855u));
    EXPECT_EQ(Generated::MetricTag::clearAfterChallenge.id, 3759054541u);
    EXPECT_EQ(Generated::MetricTag::clearAfterChallenge.name, "ClearAfterChallenge");

    // Goes through the finished maps, whose ids must be nonzero and not repeated within one map.
    // Each map gets a new set, so the two are not compared with each other.
    for (const auto* table : {&Generated::Challenge2::id2Name, &Generated::HatChallenge::id2Name}) {
        std::unordered_set<std::uint32_t> ids;
        for (const auto& [id, name] : *table) {
            EXPECT_NE(id, 0u) << name;
            EXPECT_TRUE(ids.insert(id).second) << name;
        }
    }
}

TEST(ChallengeConstantsTest, BadDescriptionsAreRefused) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The lists are read in the order level, hat, metric tags, so a case that aims at a later list
    // needs valid earlier ones, if only empty. 4294967296 is one more than the largest 32-bit id,
    // and "A b" and "a B" differ as text but share an identifier.
    const Case cases[] = {
        {"[]", "the top level is not an object"},
        {R"({"levelChallenges":[],"hatChallenges":[]})", "\"metricTags\" is not a list"},
        {R"({"levelChallenges":[{"id":0,"name":"A"}],"hatChallenges":[],"metricTags":[]})",
         "\"levelChallenges\" has an id of 0 or a repeated id or name: A"},
        {R"({"levelChallenges":[{"id":1,"name":"A b"},{"id":2,"name":"a B"}],"hatChallenges":[],"metricTags":[]})",
         "\"levelChallenges\" has an id of 0 or a repeated id or name: a B"},
        {R"({"levelChallenges":[{"id":4294967296,"name":"A"}],"hatChallenges":[],"metricTags":[]})",
         "an entry of \"levelChallenges\" needs a name and a 32-bit id: {\"id\":4294967296,\"name\":\"A\"}"},
        {R"({"levelChallenges":[],"hatChallenges":[{"id":3}],"metricTags":[]})",
         "an entry of \"hatChallenges\" needs a name and a 32-bit id: {\"id\":3}"},
    };
    for (const Case& c : cases) {
        ShippedChallenges shipped;
        std::string error;
        EXPECT_FALSE(ReadShippedChallenges(c.json, shipped, error)) << c.json;
        // The full message is compared, so rewording an error in the reader means changing it here
        // too.
        EXPECT_EQ(error, c.error) << c.json;
    }
    // Spaces disappear and the words after them keep their capitals; only the first letter is
    // lowered.
    EXPECT_EQ(ConstantName("Ch7 Reach N snake size"), "ch7ReachNSnakeSize");
    EXPECT_EQ(ConstantName("GlassesAndNose"), "glassesAndNose");
}

}  // namespace
}  // namespace SharedDataSystem::Challenges
