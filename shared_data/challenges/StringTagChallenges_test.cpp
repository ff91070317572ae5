// The string-tag challenge model, its set's file with text ids, and the
// constants generator.
#include "shared_data/challenges/StringTagChallenges.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/testing/TempFolder.h"
#include "framework/data/StringCryptor.h"
#include "shared_data/variables/SharedVarsTestSupport.h"

namespace SharedDataSystem::Challenges {
namespace {

using Engine::LogLevel;
using Variables::Generated::SharedVars;

// The copy constructor must be reachable, since the set's deep copy makes each challenge with
// std::make_unique<T>(*c).
class OldChallenge : public ChallengeBase {
public:
    OldChallenge() = default;
    OldChallenge(const OldChallenge&) = default;
};

// The base's constructors are protected; these public ones let the tests create a set directly.
class OldChallenges : public ChallengesBase<OldChallenge> {
    SA_SETTINGS(OldChallenges, "SharedDataSystem.Tests.OldChallenges", ChallengesBase<OldChallenge>)

public:
    OldChallenges() = default;
    OldChallenges(const OldChallenges&) = default;
};

// Leaves the condition at its default, GreaterEqual, so it holds from `reference` upwards.
MetricActivationCondition AtLeast(const ISharedVar& v, int reference) {
    MetricActivationCondition c;
    c.metric = std::make_shared<SharedVarIntRef>(v.ID());
    c.referenceValue = reference;
    return c;
}

std::unique_ptr<OldChallenge> Make(std::string id, std::string name, std::vector<MetricActivationCondition> conditions,
                                   std::vector<std::string> tags = {}) {
    auto c = std::make_unique<OldChallenge>();
    c->SetUniqueId(std::move(id));
    c->SetName(std::move(name));
    c->ActivationConditions() = std::move(conditions);
    c->Tags() = std::move(tags);
    return c;
}

class StringTagChallengesTest : public SharedDataSystem::Testing::SharedVarsTest {
protected:
    // Storage paths are relative to this folder, so it has to be set before a test starts a set
    // that reads or writes.
    StringTagChallengesTest() { Engine::Folders::SetPersistentDataPath(folder.Path()); }
    // The file clock and the folder paths are global, so they are put back here to keep one test's
    // settings out of the next.
    ~StringTagChallengesTest() override {
        Engine::FileClock::Set({});
        Engine::Folders::ResetForTests();
    }
    void SetUp() override {
        SharedVarsTest::SetUp();
        SharedVars::_InitVars();
    }

    // The lists are filled before InitRuntimeMode because that makes a deep copy, and later
    // additions to EditorChallenges() would not show up in ChallengesList(). Reading comes last so
    // that the marks land on the runtime copy. Pass false to get a set that has no achieved record
    // yet.
    static std::unique_ptr<OldChallenges> Start(bool read = true) {
        auto set = std::make_unique<OldChallenges>();
        set->challengesTags = {"food", "kill"};
        // The empty tag is there for the generator, which has to leave it out.
        set->metricTags = {"Sessional", ""};
        auto& list = set->EditorChallenges();
        list.push_back(Make("eat-3", "Eat 3", {AtLeast(SharedVars::Session::CollectedFood, 3)}, {"food"}));
        list.push_back(Make("kill-2", "Kill 2", {AtLeast(SharedVars::Session::KilledEnemies, 2)}, {"kill"}));
        // No conditions and no name: it completes at its first check, and the generator skips it.
        list.push_back(Make("free", "", {}));
        set->OnEnable();
        set->InitRuntimeMode();
        if (read) set->ReadChallengesFromStorage();
        return set;
    }
    // Goes through ChallengesList(), so after Start() this is the runtime copy's challenge, not
    // the edited one.
    static OldChallenge& At(OldChallenges& set, std::size_t i) { return *set.ChallengesList()[i]; }

    std::string StoredJson() const {
        const std::string text = Engine::ReadText(folder.File("Challenges.data")).text;
        const auto parts = AchievedChallengesFile::Split(text);
        if (!parts) return "<none>";
        return Framework::StringCryptor::FromBase64DecryptStringRijndael(parts->cipher, parts->key, parts->iv);
    }

    Engine::Testing::TempFolder folder;
};

TEST_F(StringTagChallengesTest, CompletesOnTheWriteThatFulfilsItAndAnEmptyListAtItsFirstCheck) {
    auto set = Start();
    std::vector<std::string> completed;
    for (const auto& c : set->ChallengesList()) {
        c->onComplete = Engine::Delegate::Of(this, [&completed](ChallengeBase& done) {
            // Recording the food value beside the id shows at which write the challenge completed,
            // not just that it did.
            completed.push_back(done.UniqueId() + "@" + std::to_string(SharedVars::Session::CollectedFood.Value()));
        }, reinterpret_cast<std::uintptr_t>(c.get()));
        c->Initialize();
    }
    // 2 is below the reference of 3, so nothing completes, and progress stands at 2/3.
    SharedVars::Session::CollectedFood.SetValue(2);
    EXPECT_TRUE(completed.empty());
    EXPECT_FLOAT_EQ(At(*set, 0).Progress(), 2.0f / 3.0f);
    SharedVars::Session::CollectedFood.SetValue(3);
    // The write of 3 has already achieved the challenge and removed its listener, so 4 must not
    // add a second entry.
    SharedVars::Session::CollectedFood.SetValue(4);
    EXPECT_EQ(completed, (std::vector<std::string>{"eat-3@3"}));

    // No conditions: completed at the first check, unlike the game's model.
    At(*set, 2).CheckComplete();
    // The food value is still 4 from the last write, hence "free@4".
    EXPECT_EQ(completed.back(), "free@4");

    // A disabled challenge does not listen; enabling it listens again.
    At(*set, 1).SetEnabled(false);
    // 2 would fulfil the condition, so staying unachieved proves that the listener is gone.
    SharedVars::Session::KilledEnemies.SetValue(2);
    EXPECT_FALSE(At(*set, 1).Achieved());
    At(*set, 1).SetEnabled(true);
    SharedVars::Session::KilledEnemies.SetValue(3);
    EXPECT_TRUE(At(*set, 1).Achieved());
}

TEST_F(StringTagChallengesTest, TheFileStoresTextIdsAndReadsBackAfterARestart) {
    {
        auto set = Start();
        // Sets the flag alone: no callback fires and nothing is saved, which is why the test
        // writes explicitly below.
        At(*set, 1).SetAchievedFlag(true);
        At(*set, 2).SetAchievedFlag(true);
        At(*set, 2).SetEnabled(false);  // stored all the same in this model
        set->WriteChallengesToStorage();
        EXPECT_EQ(StoredJson(), R"({"achieved":{"valueData":["kill-2","free"]}})");
    }
    // A new set over the same folder stands in for the restart; only the file links it to the
    // first one.
    auto next = Start();
    EXPECT_FALSE(At(*next, 0).Achieved());
    EXPECT_TRUE(At(*next, 1).Achieved());
    EXPECT_TRUE(At(*next, 2).Achieved());

    // Resetting by tag resets, re-initialises and writes.
    const std::string kill[] = {"kill"};
    // Only "kill-2" carries this tag, so "free" keeps its achievement and is the one id left in
    // the file.
    next->ResetChallenges(kill);
    EXPECT_FALSE(At(*next, 1).Achieved());
    EXPECT_TRUE(At(*next, 1).IsInitialized());
    EXPECT_EQ(StoredJson(), R"({"achieved":{"valueData":["free"]}})");
}

TEST_F(StringTagChallengesTest, ReadingMarksTheFirstChallengeOfAnIdAndReportsDuplicatesAndUnknownIds) {
    const std::string json = R"({"achieved":{"valueData":["eat-3","gone"]}})";
    // The file is composed by hand because it must name an id, "gone", that no challenge in the
    // set has. The fixed key has 32 characters and the iv 16.
    ASSERT_TRUE(Engine::WriteTextAtomic(folder.File("Challenges.data"),
                                        AchievedChallengesFile::Compose(json, std::string(32, 'k'), std::string(16, 'v')))
                    .Ok());
    auto set = std::make_unique<OldChallenges>();
    set->EditorChallenges().push_back(Make("eat-3", "Eat 3", {AtLeast(SharedVars::Session::CollectedFood, 3)}));
    // Same id as the entry before it, so the stored "eat-3" must mark the first one only and
    // report this one by name.
    set->EditorChallenges().push_back(Make("eat-3", "Eat 3 again", {}));
    set->OnEnable();
    set->InitRuntimeMode();
    const std::string duplicate = "Found duplicated challenge id 'eat-3' name 'Eat 3 again'";
    ExpectError(duplicate);
    set->ReadChallengesFromStorage();
    EXPECT_TRUE(At(*set, 0).Achieved());
    EXPECT_FALSE(At(*set, 1).Achieved());
    EXPECT_EQ(log.Count(LogLevel::Error, duplicate), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Found achieved challenge which is not supported by current game version"),
              1u);
}

TEST_F(StringTagChallengesTest, WriteBeforeReadWritesNothingAndDamagedFilesAreSetAside) {
    auto unread = Start(false);
    // Without a read there is no record to fill, and the exception thrown for that ends up in the
    // log instead of reaching the caller.
    unread->WriteChallengesToStorage();
    ExpectError("InvalidOperationError: The achieved challenges were not read before this write");
    EXPECT_FALSE(Engine::Exists(folder.File("Challenges.data")));
    unread.reset();

    // A fixed clock makes the name of the set-aside file predictable: this many seconds after the
    // epoch is the UTC stamp in the name checked below.
    Engine::FileClock::Set([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)); });
    // Long enough to be split like a real file, but the run of zeros does not match the content,
    // so the digest check rejects it.
    const std::string altered = std::string(32, 'k') + std::string(16, 'v') + std::string(40, '0') + "AAAA";
    ASSERT_TRUE(Engine::WriteText(folder.File("Challenges.data"), altered).Ok());
    auto set = Start();
    ExpectError("[ChallengesData] The achieved-challenges file " + folder.File("Challenges.data") +
                " fails its check digest (torn or altered)");
    // The damaged text is kept unchanged under the new name, not thrown away.
    EXPECT_EQ(Engine::ReadText(folder.File("Challenges.data.corrupt-20231114T221320Z")).text, altered);
    // Unlike the unread set above, this one has a record even though its file was rejected, so the
    // write goes through and stores an empty list.
    set->WriteChallengesToStorage();
    EXPECT_EQ(StoredJson(), R"({"achieved":{"valueData":[]}})");
}

TEST_F(StringTagChallengesTest, RuntimeCopyIsMadeOnceAndMetricsResetByTag) {
    auto set = Start();
    const auto* copy = &set->Runtime();
    EXPECT_NE(copy, set.get());
    set->InitRuntimeMode();
    EXPECT_EQ(&set->Runtime(), copy) << "an existing copy stays";
    // The new challenge joins the runtime copy, giving 3 + 1 = 4 there, while the edited list
    // keeps its three.
    OldChallenge& added = set->AddChallenge(std::make_unique<OldChallenge>(), "added");
    EXPECT_EQ(added.UniqueId(), "added");
    EXPECT_EQ(set->ChallengesList().size(), 4u);

    AbstractChallenges::MetricDefinition food;
    food.metric = std::make_shared<SharedVarIntRef>(SharedVars::Session::CollectedFood.ID());
    food.tags = {"Sessional"};
    set->EditorMetrics() = {food};
    // The tag index is built on enabling, so metrics assigned afterwards are found only once
    // OnEnable has run again.
    set->OnEnable();
    SharedVars::Session::CollectedFood.SetValue(9);
    const std::string sessional[] = {"Sessional"};
    ASSERT_EQ(set->GetAllMetrics(sessional).size(), 1u);
    // An empty tag list is the reset call: it returns nothing, but puts the declared metric back
    // from 9 to its default, 0.
    EXPECT_TRUE(set->GetAllMetrics({}).empty());
    EXPECT_EQ(SharedVars::Session::CollectedFood.Value(), 0);
}

TEST(ChallengesCodeGeneratorTest, MakeIdentifier) {
    struct Case {
        const char* name;
        const char* suffix;
        const char* expected;
    };
    // The cases cover, in turn, a capital after each space, a first letter left as it is, a
    // leading digit, a dropped "-" that also stops the capital, and a kept "_" beside a dropped
    // "!".
    const Case cases[] = {
        {"Ch1 Collect N foods total", "", "Ch1CollectNFoodsTotal"},
        {"survive n seconds", "", "surviveNSeconds"},
        {"5 in a row", "", "_5InARow"},
        {"boost -long", "Tag", "boostlongTag"},
        {"snake_size!", "", "snake_size"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChallengesCodeGenerator::MakeIdentifier(c.name, c.suffix), c.expected);
    // Caught by hand because the test also checks which parameter the error names; ADD_FAILURE
    // covers the case where nothing is thrown.
    try {
        ChallengesCodeGenerator::MakeIdentifier("", "");
        ADD_FAILURE();
    } catch (const Engine::ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "name");
    }
}

TEST_F(StringTagChallengesTest, GeneratorWritesTheConstantsOnceForUnchangedData) {
    auto set = Start();
    // The unnamed "free" challenge and the empty metric tag are absent, and the blank lines
    // between the structs carry the four spaces of their block.
    const std::string expected =
        "// This is automatically generated file. Don't modify it!\n"
        "// Open Challenges asset and click 'Generate Constants' button if you want to refresh it\n"
        "\n"
        "namespace SharedDataSystem::Challenges::Generated\n"
        "{\n"
        "    struct Challenge\n"
        "    {\n"
        "        static constexpr const char* Eat3 = \"eat-3\";\n"
        "        static constexpr const char* Kill2 = \"kill-2\";\n"
        "    };\n"
        "    \n"
        "    struct ChallengeTag\n"
        "    {\n"
        "        static constexpr const char* food = \"food\";\n"
        "        static constexpr const char* kill = \"kill\";\n"
        "    };\n"
        "    \n"
        "    struct MetricTag\n"
        "    {\n"
        "        static constexpr const char* Sessional = \"Sessional\";\n"
        "    };\n"
        "}\n";
    EXPECT_EQ(ChallengesCodeGenerator::GenerateCode(*set), expected);

    const std::string path = folder.File("ChallengeConstants.h");
    EXPECT_TRUE(ChallengesCodeGenerator::GenerateCode(path, *set));
    EXPECT_EQ(Engine::ReadText(path).text, expected);
    EXPECT_FALSE(ChallengesCodeGenerator::GenerateCode(path, *set)) << "unchanged: nothing written";
    // The rename changes the identifier from Eat3 to EatThree while the id stays the same, which
    // is enough for the text to differ and be written again.
    At(*set, 0).SetName("Eat three");
    EXPECT_TRUE(ChallengesCodeGenerator::GenerateCode(path, *set));
}

}  // namespace
}  // namespace SharedDataSystem::Challenges
