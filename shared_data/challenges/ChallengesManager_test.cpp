// The challenge manager in a running engine: completion inside the variable
// write with the file already written, the restart, the start flags, and
// lookups by id and tag.
#include "shared_data/challenges/ChallengesManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/data/StringCryptor.h"
#include "shared_data/challenges/AchievedChallengesFile.h"
#include "shared_data/challenges/ChallengesTestSupport.h"
#include "shared_data/challenges/GeneratedChallenges.h"

namespace SharedDataSystem::SharedVariablesChallenges::Testing {
namespace {

using Engine::LogLevel;
using Generated = SharedDataSystem::Challenges::Generated::Challenge2;
using ManagerBase = ChallengesManagerGeneric<TestChallenge, TestChallengesData>;

// The ids come from the generated constants, but the JSON expected below spells them out as
// 1440244082 (Eat) and 3158182792 (Kill), so a changed constant means changing those strings too.
constexpr std::uint32_t EatId = Generated::ch1CollectNFoodsTotal;
constexpr std::uint32_t KillId = Generated::ch3KillNEnemies;
constexpr std::uint32_t DisabledId = Generated::crawlNMeters;
constexpr int FoodsToEat = 5;

// What the file on disk holds right now, as the ids' JSON.
std::string StoredJson() {
    const Engine::TextReadResult r =
        Engine::ReadText(Engine::Folders::PersistentDataPath() + "/" + LevelChallengesStoragePath);
    // The two markers are not JSON, so a failed expectation shows whether the file could not be
    // read or was read but could not be split.
    if (!r.Ok()) return "<no file>";
    const auto parts = AchievedChallengesFile::Split(r.text);
    if (!parts) return "<short>";
    return Framework::StringCryptor::FromBase64DecryptStringRijndael(parts->cipher, parts->key, parts->iv);
}

// Records the manager's reactions as text lines so that a test can compare their order in one go.
// The journal is static, so successive managers write to the same one, and it must be set before a
// manager starts because it is used without a null check.
class TestManager : public ManagerBase {
    SA_COMPONENT(TestManager, "SharedDataSystem.Tests.TestChallengesManager", ManagerBase)

public:
    TestManager() = default;
    // The base copies the three flags and the set; the id map and the challenge list of a copy
    // stay empty until its own Start fills them.
    TestManager(const TestManager&) = default;

    inline static std::vector<std::string>* journal = nullptr;

protected:
    // Reads the variable and the file at the moment of the call, so each line captures what was
    // already stored when the reaction ran.
    void OnChallengeComplete(TestChallenge& challenge) override {
        journal->push_back("complete " + challenge.Name() + " food=" +
                           std::to_string(SharedVars::Persistent::CollectedFood.Value()) + " file=" + StoredJson());
    }
    // Start calls this last, so the entry also proves that Start was not cut short.
    void Initialize() override { journal->push_back("Initialize"); }
};

class ChallengesManagerTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Folders::SetPersistentDataPath(TempDir() + "/data");
        // The variables are set up before any Launch, because MakeSet builds its references from
        // their ids and names.
        SharedVars::ResetStatics();
        SharedVars::_InitVars();
        TestManager::journal = &journal;
    }
    // The order matters: the manager keeps raw pointers to challenges owned by the set, so it goes
    // first, and the journal pointer is cleared only once no manager can write to it.
    void TearDown() override {
        if (manager != nullptr) Engine::DestroyImmediate(manager->GetSceneObject());
        set.reset();
        SharedVars::ResetStatics();
        TestManager::journal = nullptr;
        Engine::Folders::ResetForTests();
        EngineFixture::TearDown();
    }

    static std::unique_ptr<TestChallengesData> MakeSet() {
        auto s = std::make_unique<TestChallengesData>();
        auto& list = s->EditorChallenges();
        list.push_back(
            MakeChallenge(EatId, "Eat", {AtLeast(SharedVars::Persistent::CollectedFood, FoodsToEat)}, {FoodTag}));
        list.push_back(MakeChallenge(KillId, "Kill", {AtLeast(SharedVars::Persistent::KilledEnemies, 2)}, {KillTag}));
        auto off = MakeChallenge(DisabledId, "Off", {AtLeast(SharedVars::Persistent::CollectedFood, 1)}, {FoodTag});
        // Off shares the food tag and would need only one food, so it would show up in tag lookups
        // and completions if disabled challenges were managed.
        off->enabled = false;
        list.push_back(std::move(off));
        // Only the food count is registered as a metric; the kill count is used in a condition but
        // is unknown to a metric reset.
        MetricDefinition food;
        food.metric = RefTo(SharedVars::Persistent::CollectedFood);
        food.tags = {FoodTag};
        s->EditorMetrics() = {food};
        s->OnEnable();
        return s;
    }

    // A new start of the game: a fresh asset and a manager that awakes now and
    // starts on the next frame.
    void Launch(std::function<void(TestManager&)> configure = {}) {
        // The old manager must be gone before its set is replaced, since its list points into that
        // set.
        if (manager != nullptr) Engine::DestroyImmediate(manager->GetSceneObject());
        manager = nullptr;
        set = MakeSet();
        // The object is created inactive so that Awake waits for SetActive below. By then the set
        // must be assigned, or Awake logs an error, and the flags must be configured, because
        // Start reads them.
        Engine::SceneObject* object = Engine::SceneObject::Create("Challenges", nullptr, false);
        manager = object->AddComponent<TestManager>();
        manager->SetChallengesData(set.get());
        if (configure) configure(*manager);
        object->SetActive(true);
        Step();
    }

    const Tag food[1] = {FoodTag};
    const Tag kill[1] = {KillTag};
    std::vector<std::string> journal;
    std::unique_ptr<TestChallengesData> set;
    TestManager* manager = nullptr;
};

TEST_F(ChallengesManagerTest, TheNthFoodCompletesTheChallengeAndWritesTheFileInsideThatWrite) {
    Launch();
    EXPECT_EQ(journal, (std::vector<std::string>{"Initialize"}));
    for (TestChallenge* c : manager->Challenges()) EXPECT_FALSE(c->Active()) << "deactivated at start";
    // Start only reads the file; nothing has completed yet, so none has been created.
    EXPECT_EQ(StoredJson(), "<no file>");

    manager->ActivateChallenges(food);
    TestChallenge* eat = manager->GetChallenge(EatId);
    ASSERT_NE(eat, nullptr);
    EXPECT_TRUE(eat->Active());
    EXPECT_FALSE(manager->GetChallenge(KillId)->Active());

    // True only while SetValue is running, which lets the listener tell a completion raised during
    // the write from one raised later.
    bool insideWrite = false;
    std::vector<std::string> heardInsideWrite;
    eat->OnAchieved().Add(Engine::Delegate::Of(this, [&](IChallenge& c) {
        heardInsideWrite.push_back(c.Name() + (insideWrite ? " inside" : " outside"));
    }));
    // Runs to 7, two past the goal: 6 and 7 also satisfy the condition, so a single entry shows
    // that the completion is reported once.
    for (int n = 1; n <= FoodsToEat + 2; ++n) {
        insideWrite = true;
        SharedVars::Persistent::CollectedFood.SetValue(n);
        insideWrite = false;
        if (n == FoodsToEat - 1) {
            EXPECT_FALSE(eat->Achieved());
        }
    }
    EXPECT_TRUE(eat->Achieved());
    EXPECT_EQ(heardInsideWrite, (std::vector<std::string>{"Eat inside"}));
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "Initialize", "complete Eat food=5 file={\"achieved\":{\"valueData\":[1440244082]}}"}))
        << "the file is written before the manager's handler runs";

    // The next start reads it back: achieved, reported by nobody.
    journal.clear();
    // Together with the fresh set made by Launch this stands in for a new process, so the achieved
    // state found below has to come from the file.
    SharedVars::ResetStatics();
    SharedVars::_InitVars();
    Launch();
    EXPECT_EQ(journal, (std::vector<std::string>{"Initialize"}));
    EXPECT_TRUE(manager->GetChallenge(EatId)->Achieved());
    EXPECT_FALSE(manager->GetChallenge(KillId)->Achieved());
    // An empty tag list matches every listed challenge.
    manager->ActivateChallenges({});
    EXPECT_FALSE(manager->GetChallenge(EatId)->Active()) << "an achieved challenge stays inactive";
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0u);
}

TEST_F(ChallengesManagerTest, LookupsByIdAndTag) {
    Launch();
    EXPECT_EQ(manager->Challenges().size(), 2u) << "disabled ones are not listed";
    EXPECT_EQ(manager->GetChallenge(DisabledId), nullptr);
    EXPECT_EQ(manager->GetChallenge(12345u), nullptr);
    EXPECT_EQ(manager->GetChallenge(KillId)->Name(), "Kill");

    // Same id as FoodTag under another name: a match shows that tags are compared by id.
    const Tag renamedFood[] = {Tag{"Eating", FoodTag.id}};
    std::vector<TestChallenge*> byTag = manager->GetChallenges(renamedFood);
    ASSERT_EQ(byTag.size(), 1u);
    EXPECT_EQ(byTag[0]->UniqueId(), EatId);
    // One shared tag is enough. Each challenge carries just one of these two, so requiring both
    // would find none.
    const Tag both[] = {KillTag, FoodTag};
    EXPECT_EQ(manager->GetChallenges(both).size(), 2u);
    const Tag none[] = {Tag{"Nothing", 999u}};
    EXPECT_TRUE(manager->GetChallenges(none).empty());

    std::vector<TestChallenge*> all = manager->GetChallenges({});
    all.clear();
    EXPECT_EQ(manager->Challenges().size(), 2u) << "a new list each time";

    manager->ActivateChallenges(kill);
    EXPECT_TRUE(manager->GetChallenge(KillId)->Active());
    EXPECT_FALSE(manager->GetChallenge(EatId)->Active());
    manager->DeactivateChallenges({});
    EXPECT_FALSE(manager->GetChallenge(KillId)->Active());

    // Resetting metrics by tag puts the tagged variables back, silently.
    SharedVars::Persistent::CollectedFood.SetValue(3, false);
    SharedVars::Persistent::KilledEnemies.SetValue(1, false);
    // Food goes from 3 back to 0, while the kill count keeps its 1 because it is not among the
    // set's metrics.
    manager->ResetMetrics(food);
    EXPECT_EQ(SharedVars::Persistent::CollectedFood.Value(), 0);
    EXPECT_EQ(SharedVars::Persistent::KilledEnemies.Value(), 1);
}

TEST_F(ChallengesManagerTest, StartFlags) {
    // Both conditions hold before the start.
    SharedVars::Persistent::CollectedFood.SetValue(FoodsToEat);
    SharedVars::Persistent::KilledEnemies.SetValue(2);

    Launch([](TestManager& m) { m._deactivateAllWhenStarted = false; });
    // Start initialises the challenges in set order and calls Initialize afterwards. Each
    // completion saves before the next challenge is looked at, so the first file holds only Eat's
    // id and the second holds both.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "complete Eat food=5 file={\"achieved\":{\"valueData\":[1440244082]}}",
                           "complete Kill food=5 file={\"achieved\":{\"valueData\":[1440244082,3158182792]}}",
                           "Initialize"}));

    // Resetting writes at once; with the automatic save off a completion
    // writes nothing but is still handled.
    manager->ResetChallenges(kill);
    EXPECT_EQ(StoredJson(), "{\"achieved\":{\"valueData\":[1440244082]}}");
    journal.clear();
    manager->_autoSaveWhenChallengeComplete = false;
    // The kill count is still 2, so the challenge that was just reset completes again within this
    // call. The file shown in the journal is still the one written by the reset.
    manager->GetChallenge(KillId)->Initialize(true);
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "complete Kill food=5 file={\"achieved\":{\"valueData\":[1440244082]}}"}));

    // Without reading and writing, nothing is read or written.
    journal.clear();
    Launch([](TestManager& m) { m._readWriteEnable = false; });
    // The file still holds Eat's id, so finding it not achieved shows that the file was not read.
    EXPECT_FALSE(manager->GetChallenge(EatId)->Achieved());
    manager->ActivateChallenges({});
    SharedVars::Persistent::KilledEnemies.SetValue(3);
    // Eat has no entry although food is already 5: activation alone does not complete it. The new
    // manager has automatic saving on by default, so it is the read and write flag that keeps
    // Kill's completion out of the file.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "Initialize", "complete Kill food=5 file={\"achieved\":{\"valueData\":[1440244082]}}"}));
}

TEST_F(ChallengesManagerTest, RuntimeChallengesAndDuplicatedIds) {
    Launch();
    // Kill is inactive after the start, so passing its goal of 2 completes nothing.
    SharedVars::Persistent::KilledEnemies.SetValue(4);
    auto clone = std::make_unique<TestChallenge>();
    manager->GetChallenge(KillId)->Copy(*clone);
    // The clone needs 4 kills and the count is already 4, so it completes as soon as it is
    // activated.
    clone->AchieveConditions()[0].referenceValue = 4;
    const std::uint32_t id = set->GetUniqueChallengeID();
    TestChallenge* added = manager->AddRuntimeChallenge(std::move(clone), id, true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(manager->GetChallenge(id), added);
    // The manager registers its listener before initialising the new challenge, so this completion
    // is heard and saved. The id stands alone in the file because Kill never completed.
    EXPECT_EQ(journal.back(), "complete Kill food=0 file={\"achieved\":{\"valueData\":[" + std::to_string(id) + "]}}")
        << "achieved during the call";

    EXPECT_EQ(manager->AddRuntimeChallenge(std::make_unique<TestChallenge>(), id, false), nullptr);
    ExpectError("[ChallengesManager] A challenge with the ID " + std::to_string(id) + " is already managed");

    // Two enabled challenges with one id stop the start before anything is activated.
    journal.clear();
    // Launch is not used here because the second Kill has to be in the set before the manager
    // awakes.
    Engine::DestroyImmediate(manager->GetSceneObject());
    manager = nullptr;
    set = MakeSet();
    set->EditorChallenges().push_back(MakeChallenge(KillId, "Kill again", {}));
    Engine::SceneObject* object = Engine::SceneObject::Create("Challenges", nullptr, false);
    manager = object->AddComponent<TestManager>();
    manager->SetChallengesData(set.get());
    // With the default flag the challenges would be inactive anyway; turning it off makes the last
    // check show that Start returned before activating them.
    manager->_deactivateAllWhenStarted = false;
    object->SetActive(true);
    Step();
    ExpectError("Found duplicated challenge id '3158182792' name 'Kill again'");
    ExpectError("[ChallengesManager] Found challenges with the same ID 3158182792");
    EXPECT_TRUE(journal.empty()) << "Initialize is not called";
    // Eat and Kill were listed, Off was skipped, and the loop returned at the second Kill.
    EXPECT_EQ(manager->Challenges().size(), 2u) << "the ones before the failure stay listed";
    EXPECT_FALSE(manager->GetChallenge(EatId)->Active());
}

}  // namespace
}  // namespace SharedDataSystem::SharedVariablesChallenges::Testing
