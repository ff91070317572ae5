/*
 * Follows bot difficulty profiles from JSON text to a running brain. The first tests parse profile
 * text and check the values read or the reason for a refusal; the next draw profiles from the
 * mode's weighted lists, fill those lists from settings files, and start a headless arena to see
 * which snake got which profile. Profiles are handed on by pointer, so the tests compare addresses
 * to tell which one was taken, and a profile must outlive the mode and brains that point at it. A
 * refused profile ends in easy behaviour, and the tests check that at both the brain and the mode.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arena/snake/SnakeTestSupport.h"
#include "arena/world/ArenaSimulation.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/TestGameMode.h"
#include "arena/world/WorldTestDoubles.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/io/Files.h"
#include "arena/world/WorldStateData.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "engine/testing/EngineTest.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/bots/AIAvoidObstaclesHard.h"
#include "gameplay/bots/AIProfileData.h"
#include "gameplay/bots/AiAvoidObstacleEasy.h"
#include "gameplay/bots/SnakeZorbAIController.h"

namespace SnakeAI {
namespace {

// Reads a profile from the source tree, so the tests see the file that ships and not a copy. The
// check is EXPECT because gtest's ASSERT macros need a function returning void; after a failed
// read the caller still gets whatever text came back.
std::string ProfileText(const char* name) {
    const auto text = Engine::ReadText(Arena::Testing::SourcePath(std::string("content/settings/") + name + ".json"));
    EXPECT_TRUE(text.Ok()) << name;
    return text.text;
}

class ProfileTest : public Engine::Testing::EngineTest {};

TEST_F(ProfileTest, TheShippedProfilesReadWithTheirStylesAndTimings) {
    struct Case {
        const char* name;
        bool hard;
        float escapeMin, escapeMax, eatMin, eatMax, radius;
        bool boostToFood;
        float frontScanDist, criticalFrontScanDist, headMin, headMax;
    };
    // One row per shipped file. Medium shares the easy avoidance class and differs from easy in
    // its numbers, while hard has a class of its own.
    const Case cases[] = {
        {AIProfileData::EasyAssetName, false, 0.22f, 0.35f, 0.45f, 0.7f, 250.0f, false, 100.0f, 50.0f, 10.0f, 40.0f},
        {AIProfileData::MediumAssetName, false, 0.12f, 0.2f, 0.3f, 0.5f, 350.0f, true, 130.0f, 60.0f, 15.0f, 50.0f},
        {AIProfileData::HardAssetName, true, 0.06f, 0.12f, 0.2f, 0.35f, 350.0f, true, 100.0f, 50.0f, 10.0f, 40.0f},
    };
    for (const Case& c : cases) {
        AIProfileData profile;
        std::string error;
        // ASSERT, because the checks below would only repeat the failure for a profile that was
        // not read.
        ASSERT_TRUE(AIProfileData::Read(profile, ProfileText(c.name), c.name, error)) << error;
        EXPECT_TRUE(profile.Usable()) << c.name;
        EXPECT_FLOAT_EQ(profile.escapeTimings.decisionCooldownMin, c.escapeMin) << c.name;
        EXPECT_FLOAT_EQ(profile.escapeTimings.decisionCooldownMax, c.escapeMax) << c.name;
        EXPECT_FLOAT_EQ(profile.eatTimings.decisionCooldownMin, c.eatMin) << c.name;
        EXPECT_FLOAT_EQ(profile.eatTimings.decisionCooldownMax, c.eatMax) << c.name;
        EXPECT_FLOAT_EQ(profile.eatData.searchFoodRadius, c.radius) << c.name;
        EXPECT_EQ(profile.eatData.canAccelerateToFood, c.boostToFood) << c.name;
        EXPECT_FALSE(profile.boostedAggressionData.enabled) << c.name;  // the attack stays dormant
        EXPECT_FLOAT_EQ(profile.escapeData.wallAvoidDistance, 100.0f) << c.name;
        // The escape data is held through a base pointer and its concrete type depends on the
        // "$type" in the file. The casts therefore check the style that was chosen as well as
        // giving access to its fields.
        if (c.hard) {
            const auto* hard = dynamic_cast<const AIAvoidObstaclesHardData*>(profile.escapeDecision.get());
            ASSERT_NE(hard, nullptr) << c.name;
            EXPECT_FLOAT_EQ(hard->frontScanDist, c.frontScanDist);
            EXPECT_FLOAT_EQ(hard->enCircleThreshold, 0.5625f);
            EXPECT_FLOAT_EQ(hard->headAvoidDistance.Min(), c.headMin);
            EXPECT_FLOAT_EQ(hard->headAvoidDistance.Max(), c.headMax);
        } else {
            // critical distance exists in this branch only: the hard row's criticalFrontScanDist
            // of 50 in the table is not compared with anything.
            const auto* easy = dynamic_cast<const AIAvoidObstaclesEasyData*>(profile.escapeDecision.get());
            ASSERT_NE(easy, nullptr) << c.name;
            EXPECT_FLOAT_EQ(easy->frontScanDist, c.frontScanDist) << c.name;
            EXPECT_FLOAT_EQ(easy->criticalFrontScanDist, c.criticalFrontScanDist) << c.name;
            EXPECT_FLOAT_EQ(easy->headAvoidDistance.Min(), c.headMin) << c.name;
            EXPECT_FLOAT_EQ(easy->headAvoidDistance.Max(), c.headMax) << c.name;
        }
    }
    // The easy file says what the built-in fallback says.
    AIProfileData easy;
    std::string error;
    ASSERT_TRUE(AIProfileData::Read(easy, ProfileText(AIProfileData::EasyAssetName), "easy", error));
    // These lists are compared exactly, element by element, unlike the cooldowns above, which
    // allow a few units of float rounding.
    EXPECT_EQ(easy.escapeTimings.semiRandomDecisionValues, AIProfileData::EasyEscapeTimings().semiRandomDecisionValues);
    EXPECT_EQ(easy.eatTimings.semiRandomDecisionValues, AIProfileData::EasyEatTimings().semiRandomDecisionValues);
}

TEST_F(ProfileTest, AProfileThatCannotDriveABotIsRefusedNamingItsFile) {
    // A fragment without its outer braces, so that a row can add one bad member after a valid
    // style. The style has to be valid, or the row could be refused for lacking one and not for
    // the fault it is about.
    const std::string easyStyle = R"("escapeDecision": {"$type": "SnakeAI.AIAvoidObstaclesEasyData"})";
    struct Case {
        std::string text;
        const char* why;
    };
    // Each row breaks one rule and names a piece of the message it must cause. A minimum of 0.3
    // over a maximum of 0.2, for example, must be reported against escapeTimings, and the last row
    // is JSON cut off in the middle.
    const Case cases[] = {
        {R"({"description": "none"})", "no avoidance style"},
        {R"({"escapeDecision": {"$type": "SnakeAI.NoSuchStyle"}})", "no avoidance style"},
        {R"({"escapeDecision": null})", "no avoidance style"},
        {"{" + easyStyle + R"(, "eatTimings": {"decisionCooldownMin": -0.1, "decisionCooldownMax": 0.2}})", "eatTimings has a negative"},
        {"{" + easyStyle + R"(, "escapeTimings": {"decisionCooldownMin": 0.3, "decisionCooldownMax": 0.2}})", "escapeTimings has decisionCooldownMin above"},
        {"{" + easyStyle + R"(, "escapeTimings": {"semiRandomDecisionValues": [0.1, -1]}})", "escapeTimings lists a negative"},
        {R"({"escapeDecision": {"$type": "SnakeAI.AIAvoidObstaclesHardData", "frontAngleDispersion": 90.5}})", "frontAngleDispersion"},
        {R"({"escapeDecision": )", "corrupt"},
    };
    for (const Case& c : cases) {
        // A new profile for every row, so that Usable() reflects this text alone and nothing left
        // by an earlier row.
        AIProfileData profile;
        std::string error;
        EXPECT_FALSE(AIProfileData::Read(profile, c.text, "settings/AIProfileOdd.json", error)) << c.text;
        EXPECT_FALSE(profile.Usable()) << c.text;
        // The message has to carry both the file and the reason, since a reader of the log has
        // nothing else to find the bad setting by.
        EXPECT_NE(error.find("settings/AIProfileOdd.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    // Exactly 90 degrees is still served by the sensor's range rule.
    AIProfileData edge;
    std::string error;
    // The limit is inclusive: 90.5 is refused in the table above and 90 is accepted here, so a
    // check written as "90 or more" would break this case.
    EXPECT_TRUE(AIProfileData::Read(
        edge, R"({"escapeDecision": {"$type": "SnakeAI.AIAvoidObstaclesHardData", "frontAngleDispersion": 90}})",
        "edge", error))
        << error;
}

// ReadSettings gives its caller no error text. The refusal shows in the log and in Refused(), and
// the brain has to notice it when it is given the profile.
TEST_F(ProfileTest, TheSettingsReaderLogsARefusalAndTheBrainTakesTheEasyProfile) {
    AIProfileData refused;
    // The expected error is announced before the read that logs it.
    ExpectError(
        "[AIProfileData] Bot profile 'settings/AIProfileHard.json' refused, bots take the easy profile instead: "
        "escapeTimings has decisionCooldownMin above decisionCooldownMax");
    // The radius of 999 is a marker: it sits in an otherwise readable section, so it would show up
    // in the brain if a refused profile were used in part.
    AIProfileData::ReadSettings(refused,
                                R"({"escapeDecision": {"$type": "SnakeAI.AIAvoidObstaclesHardData"},
                                    "eatData": {"searchFoodRadius": 999},
                                    "escapeTimings": {"decisionCooldownMin": 0.5, "decisionCooldownMax": 0.1}})",
                                "settings/AIProfileHard.json");
    EXPECT_TRUE(refused.Refused());
    // The refused profile and the snake are declared before the brain, so they are destroyed after
    // it and its pointers to them stay valid throughout.
    Arena::Testing::FakeSnake snake;
    SnakeZorbAIController brain;
    brain.SetDifficultyProfile(&refused);
    brain.SetSnake(&snake);
    // The text asked for the hard style, so finding the easy avoider proves that the whole profile
    // was replaced.
    EXPECT_NE(dynamic_cast<AiAvoidObstacleEasy*>(brain.AvoidDecision()), nullptr);
    // 250 is the easy radius. It is neither the marker 999 from the refused text nor the 350 of
    // the shipped hard profile.
    EXPECT_FLOAT_EQ(brain.EatDecision().eatData.searchFoodRadius, 250.0f);
}

// The mode's draws: start bands by their own lists, everyone else by weight.
class ModeProfilesTest : public Engine::Testing::EngineTest {
protected:
    // The fixed seed makes the draws the same on every run. The weights add up to 10, so the
    // expected shares are 50, 30 and 20 percent.
    void SetUp() override {
        Framework::Utils::RandomHelper::SetSeed(8);
        using Weighed = Arena::TestGameMode::AIProfileWeighedRandomElement;
        mode._aiProfiles = {Weighed(5.0f, &easy), Weighed(3.0f, &medium), Weighed(2.0f, &hard)};
    }
    // Left as constructed, because only their addresses matter to the draw. They stand before the
    // mode so that they outlive the pointers in its list.
    AIProfileData easy, medium, hard;
    Arena::TestGameMode mode;
};

// A bot's info is both input and output: an empty one receives the drawn profile, and one that
// already has a profile keeps it. That is how a returning bot stays at its difficulty.
TEST_F(ModeProfilesTest, BotsWithoutAProfileDrawByWeightAndKeepIt) {
    std::array<int, 3> counts{};
    for (int i = 0; i < 10000; ++i) {
        Game::Scripts::Data::BotInfo info;
        auto bot = mode.CreateSnakeAIController(nullptr, &info);
        ASSERT_NE(info.aiProfile.Get(), nullptr);
        EXPECT_EQ(bot->DifficultyProfile(), info.aiProfile.Get());
        // The last branch takes everything that is neither easy nor medium; the ASSERT above has
        // already ruled out null.
        counts[info.aiProfile.Get() == &easy ? 0 : info.aiProfile.Get() == &medium ? 1 : 2] += 1;
    }
    // The standard deviation is 50 for the first count, sqrt(10000 * 0.5 * 0.5), and smaller for
    // the other two. A margin of 250 is thus at least five deviations, wide enough for another
    // seed yet far too narrow to mix up the weights.
    EXPECT_NEAR(counts[0], 5000, 250);
    EXPECT_NEAR(counts[1], 3000, 250);
    EXPECT_NEAR(counts[2], 2000, 250);

    Game::Scripts::Data::BotInfo returning;
    returning.aiProfile = &hard;
    // Hard has the lowest weight, 2 in 10, so twenty hard results in a row could hardly come from
    // fresh draws.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(mode.CreateSnakeAIController(nullptr, &returning)->DifficultyProfile(), &hard);
}

// With no bot info there is nowhere to store the draw, so the profile is read from the brain
// itself. The brain is a temporary, but the pointer it returns belongs to the fixture and remains
// valid.
TEST_F(ModeProfilesTest, ThePlayersBrainDrawsUnlessTheAutopilotNamesOne) {
    std::array<int, 3> counts{};
    for (int i = 0; i < 300; ++i) {
        AIProfileData* p = mode.CreateSnakeAIController(nullptr, nullptr)->DifficultyProfile();
        counts[p == &easy ? 0 : p == &medium ? 1 : 2] += 1;
    }
    // Just presence is checked here. Even hard, the rarest, is expected about 60 times in 300
    // draws, so a zero means it cannot be drawn.
    EXPECT_GT(counts[0], 0);
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[2], 0);
    mode.playerAiProfile = &hard;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(mode.CreateSnakeAIController(nullptr, nullptr)->DifficultyProfile(), &hard);
    // An empty list yields null and not an error, which leaves the choice of a profile to the
    // brain.
    EXPECT_EQ(Arena::TestGameMode::GetRandomAIProfile({}), nullptr);
}

// The mode's own lists, from the settings store, when nobody set them.
class ShippedProfilesTest : public Engine::Testing::EngineFixture {
protected:
    // Puts a file where the settings lookup will search, creating the folder if needed. A failed
    // ASSERT leaves this helper but not the calling test, which goes on without the file.
    static void WriteSetting(const char* name, const std::string& text) {
        const std::string dir = Engine::Application::StreamingAssetsPath() + "/settings";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(Engine::WriteText(dir + "/" + name + ".json", text).Ok()) << name;
    }
    // Turns a list into plain pairs, so that one comparison covers length, order, weights and the
    // identity of the profiles.
    static std::vector<std::pair<float, AIProfileData*>> Entries(
        const std::vector<Arena::TestGameMode::AIProfileWeighedRandomElement>& list) {
        std::vector<std::pair<float, AIProfileData*>> out;
        for (const auto& e : list) out.emplace_back(e.weight, e.aiProfile.Get());
        return out;
    }
    Arena::TestGameMode mode;
};

TEST_F(ShippedProfilesTest, TheThreeShippedProfilesFillTheBandsAndTheWeights) {
    // The files must exist before UseShippedAIProfiles runs, since that is the call that looks
    // them up.
    for (const char* name : {AIProfileData::EasyAssetName, AIProfileData::MediumAssetName, AIProfileData::HardAssetName}) {
        WriteSetting(name, ProfileText(name));
    }
    EXPECT_FALSE(mode.HasAIProfiles());
    mode.UseShippedAIProfiles();
    // Comparing addresses works because loading the same name again gives the object the mode
    // already received, not a second copy.
    auto* easy = Engine::Resources::Load<AIProfileData>(AIProfileData::EasyAssetName);
    auto* medium = Engine::Resources::Load<AIProfileData>(AIProfileData::MediumAssetName);
    auto* hard = Engine::Resources::Load<AIProfileData>(AIProfileData::HardAssetName);
    ASSERT_TRUE(easy != nullptr && medium != nullptr && hard != nullptr);
    using Entry = std::pair<float, AIProfileData*>;
    EXPECT_EQ(Entries(mode._aiProfiles), (std::vector<Entry>{{5.0f, easy}, {3.0f, medium}, {2.0f, hard}}));
    // A band list has a single entry, so its weight of 1 has no influence: any draw from it gives
    // that profile.
    EXPECT_EQ(Entries(mode._hardAiProfiles), (std::vector<Entry>{{1.0f, hard}}));
    EXPECT_EQ(Entries(mode._mediumAiProfiles), (std::vector<Entry>{{1.0f, medium}}));
    EXPECT_EQ(Entries(mode._easyAiProfiles), (std::vector<Entry>{{1.0f, easy}}));
    // Equal pointers alone would not show that the file was parsed, so the style and the
    // description are checked too.
    EXPECT_NE(dynamic_cast<const AIAvoidObstaclesHardData*>(hard->escapeDecision.get()), nullptr);
    EXPECT_EQ(hard->description, "Hard");
}

// Sets up three states at once: easy is good, medium has no file, and hard has a file that is
// refused because its minimum of 0.5 exceeds its maximum of 0.1.
TEST_F(ShippedProfilesTest, AMissingOrRefusedProfileIsReplacedByTheEasyOne) {
    WriteSetting(AIProfileData::EasyAssetName, ProfileText(AIProfileData::EasyAssetName));
    WriteSetting(AIProfileData::HardAssetName, R"({"escapeDecision": {"$type": "SnakeAI.AIAvoidObstaclesHardData"},
        "escapeTimings": {"decisionCooldownMin": 0.5, "decisionCooldownMax": 0.1}})");
    // The message names the full path here because this time the settings lookup supplies the name
    // and not the test.
    ExpectError("[AIProfileData] Bot profile '" + Engine::Application::StreamingAssetsPath() +
                "/settings/AIProfileHard.json' refused, bots take the easy profile instead: escapeTimings has "
                "decisionCooldownMin above decisionCooldownMax");
    mode.UseShippedAIProfiles();  // medium missing: a warning
    auto* easy = Engine::Resources::Load<AIProfileData>(AIProfileData::EasyAssetName);
    ASSERT_NE(easy, nullptr);
    for (const auto* list : {&mode._aiProfiles, &mode._hardAiProfiles, &mode._mediumAiProfiles, &mode._easyAiProfiles}) {
        for (const auto& e : *list) EXPECT_EQ(e.aiProfile.Get(), easy);
    }
    // The replaced entries stay in the list as entries of their own. The size check also matters
    // because the loop above would pass on an empty list.
    EXPECT_EQ(mode._aiProfiles.size(), 3u);
}

TEST_F(ShippedProfilesTest, WithNoFileEveryBotTakesTheBrainsBuiltInEasyProfile) {
    mode.UseShippedAIProfiles();
    // HasAIProfiles goes by the entries and not by what they point at: three entries holding null
    // already count as filled.
    EXPECT_TRUE(mode.HasAIProfiles());  // not looked up again at the next start
    EXPECT_EQ(mode._aiProfiles.size(), 3u);
    for (const auto* list : {&mode._aiProfiles, &mode._hardAiProfiles, &mode._mediumAiProfiles, &mode._easyAiProfiles}) {
        for (const auto& e : *list) EXPECT_EQ(e.aiProfile.Get(), nullptr);
    }
    // A brain given none takes the built-in easy profile (the controller's own case).
    EXPECT_EQ(Arena::TestGameMode::GetRandomAIProfile(mode._aiProfiles), nullptr);
}

// The headless arena: start bands hard, medium and easy; the autopilot hard.
class ArenaProfilesTest : public Engine::Testing::EngineFixture {
protected:
    // The service registry, where the harness registers the bots' brains.
    void Register(Engine::Runtime& runtime) override { Framework::RegisterStartupHooks(runtime); }
    // The previous session's state is reached through the class and not through an object, so it
    // would outlast this test and could change the start of the next one.
    void TearDown() override {
        Arena::TestGameMode::PrevSessionState().Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(ArenaProfilesTest, StartBandsAndTheAutopilotTakeTheirProfiles) {
    Framework::Utils::RandomHelper::SetSeed(5);
    // The content loaded here provides no skin table to the harness, so this error is expected and
    // is announced before the load.
    ExpectError("[SkinsDb] No skin table (settings/SkinsDb.json): snakes are drawn without skins");
    Arena::ArenaHarness arena;
    std::string error;
    ASSERT_TRUE(arena.Load(Arena::Testing::SourcePath("content"), error)) << error;
    // An unusable hard profile would send the brain to the easy one, and the avoider check below
    // would then fail for a reason that has nothing to do with the autopilot.
    ASSERT_TRUE(arena.hardProfile->Usable());
    arena.StartGame(true);
    auto* player = arena.world->PlayerBotController();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->DifficultyProfile(), arena.hardProfile.get());
    auto* brain = dynamic_cast<SnakeZorbAIController*>(player);
    ASSERT_NE(brain, nullptr);
    // The pointer shows which profile was assigned; the avoider's type shows that the brain really
    // built its behaviour from it.
    EXPECT_NE(dynamic_cast<AIAvoidObstaclesHard*>(brain->AvoidDecision()), nullptr);

    const Arena::TestGameMode& mode = *arena.mode;
    const int large = mode.initialLargeSnakesCount;
    const int medium = mode.initialMiddleSnakesCount;
    const int small = mode.initialSmallSnakesCount;
    const auto& snakes = arena.world->Snakes();
    // The extra 1 is the player, who belongs to none of the three start bands.
    ASSERT_GE(static_cast<int>(snakes.size()), 1 + large + medium + small);
    int hard = 0, mid = 0, easy = 0;
    for (Arena::ISnake* s : snakes) {
        if (s->IsPlayer() || s->GetBotInfo() == nullptr) continue;
        AIProfileData* p = s->GetBotInfo()->aiProfile.Get();
        hard += p == arena.hardProfile.get() ? 1 : 0;
        mid += p == arena.mediumProfile.get() ? 1 : 0;
        easy += p == arena.easyProfile.get() ? 1 : 0;
    }
    // Lower bounds, because bots beyond the start bands draw by weight and can add to any of the
    // three counts.
    EXPECT_GE(hard, large);
    EXPECT_GE(mid, medium);
    EXPECT_GE(easy, small);
    // Everyone but the player must hold one of the three arena profiles. A bot with a null or
    // foreign profile, or a snake without bot info, would leave the sum short.
    EXPECT_EQ(hard + mid + easy, static_cast<int>(snakes.size()) - 1);
}

}  // namespace
}  // namespace SnakeAI
