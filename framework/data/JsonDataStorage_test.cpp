/*
 * Runs a small profile storage against real files in a temporary folder and checks three things:
 * the order of its hooks, the bytes left on disk and the messages logged. Start stands for one run
 * of the game, so calling it twice in a test shows what the second run makes of the first one's
 * file. Injected write faults and a fixed clock make failures and set-aside names repeatable; both
 * are shared engine state that the fixture clears after each test. The last two tests cover the
 * whole-file helpers and the editor hand-over store.
 */
#include "framework/data/JsonDataStorage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/io/Json.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempFolder.h"
#include "framework/data/FromEditorToPlayerData.h"
#include "framework/data/PersistentDataUtils.h"

namespace Framework {
namespace {

using Engine::LogLevel;
namespace Json = Engine::Json;

// The defaults are chosen to be told apart from first-time values: coins is 0 in a fresh record
// and 100 after OnFirstTimeLoaded.
struct Profile {
    int coins = 0;
    std::string name = "player";
    SA_JSON_FIELDS(Profile, coins, name)
};

// A profile file whose hooks write down the order they ran in.
class ProfileStorage : public JsonDataStorage {
    SA_TYPE(ProfileStorage, "Framework.Tests.ProfileStorage", JsonDataStorage)

public:
    using JsonDataStorage::ResetData;

    // Grows across loads, saves and resets; a test that wants just the later calls clears it
    // first.
    std::vector<std::string> calls;
    Profile data;
    bool serializeThrows = false;
    bool serializeNothing = false;
    bool keepCopy = false;  // Deserialize keeps a copy aside, as for a file read in part

    // Loads on first use, so a test sets flags such as keepCopy before it calls this.
    const Profile& Data() {
        LoadData();
        return data;
    }

protected:
    void OnFirstTimeLoaded() override {
        calls.emplace_back("OnFirstTimeLoaded");
        data.coins = 100;
    }
    void ResetData() override {
        calls.emplace_back("ResetData");
        data = Profile{};
    }
    void CreateDataInstance() override {
        calls.emplace_back("CreateDataInstance");
        // Replaces the whole record, so when this hook runs again after a failed decode, no
        // half-read field survives.
        data = Profile{};
    }
    void Deserialize(std::span<const std::uint8_t> bytes) override {
        // Noted before decoding, so a Deserialize that throws still appears in the call order.
        calls.emplace_back("Deserialize");
        // Fields absent from the JSON keep the values CreateDataInstance gave them: {"coins":3}
        // leaves name as "player".
        const Json::ReadResult r = Json::ReadOver(Engine::AsText(bytes), data);
        if (r.Failed()) throw Engine::FormatError(r.error);
        if (keepCopy) KeepCopyAside(bytes);
    }
    std::optional<Engine::Bytes> Serialize() override {
        calls.emplace_back("Serialize");
        if (serializeThrows) throw Engine::InvalidOperationError("no room for the skins");
        // Tells Save that there is nothing to write, which counts as success and still raises
        // onDataSaved.
        if (serializeNothing) return std::nullopt;
        const std::string text = Json::ToText(data).text;
        return Engine::Bytes(text.begin(), text.end());
    }
    void OnDataLoaded() override { calls.emplace_back("OnDataLoaded"); }
};

using Calls = std::vector<std::string>;

class JsonDataStorageTest : public Engine::Testing::EngineTest {
protected:
    // The members are built before this body runs, so the folder already exists when the engine is
    // pointed at it.
    JsonDataStorageTest() { Engine::Folders::SetPersistentDataPath(folder.Path()); }
    ~JsonDataStorageTest() override {
        // Faults, clock and data path belong to the engine, not to the fixture. Undoing them in
        // the destructor also covers a test that an ASSERT ended early; otherwise the next test
        // would inherit them.
        Engine::FileFaults::Clear();
        Engine::FileClock::Set({});
        Engine::Folders::ResetForTests();
    }

    // A new run of the game: a fresh asset, enabled by the engine.
    std::unique_ptr<ProfileStorage> Start(const std::string& path = "profile.json") {
        auto storage = std::make_unique<ProfileStorage>();
        // Set before the first access, because the path is used when LoadData runs, not when the
        // asset is made.
        storage->dataPath = path;
        storage->OnEnable();
        // Every asset started in a test adds to the same counter, so a test with two runs sets it
        // back to 0 in between.
        storage->onDataSaved.Add(Engine::Delegate::Of(this, [this] { ++saved; }));
        return storage;
    }
    std::string FileText(const std::string& name = "profile.json") const {
        return Engine::ReadText(folder.File(name)).text;
    }
    // ASSERT needs a function that returns void, and a failure here leaves this helper, not the
    // test that called it.
    void WriteProfile(const std::string& text) { ASSERT_TRUE(Engine::WriteText(folder.File("profile.json"), text).Ok()); }

    Engine::Testing::TempFolder folder;
    int saved = 0;
};

// The inner block destroys the first asset before the second starts, so the 100 coins can reach
// the second run through the file alone.
TEST_F(JsonDataStorageTest, FirstStartCreatesTheFileAndTheNextStartReadsIt) {
    {
        auto first = Start();
        EXPECT_EQ(first->Data().coins, 100);
        EXPECT_EQ(first->calls, (Calls{"CreateDataInstance", "OnFirstTimeLoaded", "Serialize", "OnDataLoaded"}));
        // The first load saves by itself: the test never calls Save, yet one event arrives and the
        // file exists.
        EXPECT_EQ(saved, 1);
        EXPECT_EQ(FileText(), R"({"coins":100,"name":"player"})");
        first->LoadData();  // once per enable
        EXPECT_EQ(first->calls.size(), 4u);
    }
    saved = 0;
    auto second = Start();
    EXPECT_EQ(second->Data().coins, 100);
    EXPECT_EQ(second->calls, (Calls{"CreateDataInstance", "Deserialize", "OnDataLoaded"}));
    // Loading an existing file writes nothing back.
    EXPECT_EQ(saved, 0);

    // Enabling the asset again makes the next access read the file again.
    second->calls.clear();
    // Enabling clears the loaded flag through OnInit, so the full load sequence runs again on the
    // same object.
    second->OnEnable();
    (void)second->Data();
    EXPECT_EQ(second->calls, (Calls{"CreateDataInstance", "Deserialize", "OnDataLoaded"}));
    EXPECT_EQ(log.CountTagged("[JsonDataStorage] "), 0u);
}

// Without the load, Save would replace the 7 coins with defaults. The order of calls shows
// Deserialize finishing before Serialize starts.
TEST_F(JsonDataStorageTest, SaveBeforeAnyAccessLoadsFirst) {
    WriteProfile(R"({"coins":7,"name":"kaa"})");
    auto storage = Start();
    ASSERT_TRUE(storage->Save());
    EXPECT_EQ(storage->calls, (Calls{"CreateDataInstance", "Deserialize", "OnDataLoaded", "Serialize"}));
    EXPECT_EQ(FileText(), R"({"coins":7,"name":"kaa"})");
    EXPECT_EQ(saved, 1);
}

TEST_F(JsonDataStorageTest, CorruptFileIsSetAsideAndLoggedBeforeDefaultsAreSaved) {
    // Cut off inside the name, after a complete coins field, so a decoder could already have
    // stored 12345 when it fails.
    const std::string damaged = R"({"coins":12345,"name":"ka)";
    WriteProfile(damaged);
    // The set-aside name carries the time, so the clock is fixed to make it predictable: hours{8}
    // becomes T080000Z in the name.
    Engine::FileClock::Set([] { return std::chrono::sys_days{std::chrono::year{2026} / 12 / 30} + std::chrono::hours{8}; });
    auto storage = Start();

    // Decoding the same bytes here yields the parser's own error text, so the expected message
    // need not repeat its wording.
    Profile scratch;
    const auto expected = Json::ReadOver(damaged, scratch);
    const std::string message = "[JsonDataStorage] Couldn't deserialize data! FormatError: " + expected.error;
    ExpectError(message);
    // Neither 12345, left from the failed decode, nor 100, the first-time value, may show up.
    EXPECT_EQ(storage->Data().coins, 0);  // clean defaults, not first-time values
    // The second CreateDataInstance wipes the failed attempt. Serialize is absent, so the load
    // does not save the defaults by itself.
    EXPECT_EQ(storage->calls,
              (Calls{"CreateDataInstance", "Deserialize", "CreateDataInstance", "OnDataLoaded"}));
    EXPECT_EQ(log.Count(LogLevel::Error, message), 1u);

    const std::string aside = folder.File("profile.json.corrupt-20261230T080000Z");
    EXPECT_EQ(Engine::ReadText(aside).text, damaged);
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, aside));
    EXPECT_EQ(storage->SetAsidePath(), aside);
    // The bytes were moved, not copied, so no profile file exists until the next Save.
    EXPECT_FALSE(Engine::Exists(folder.File("profile.json")));

    // The next save writes the defaults; the player's old bytes stay aside.
    ASSERT_TRUE(storage->Save());
    EXPECT_EQ(FileText(), R"({"coins":0,"name":"player"})");
    EXPECT_EQ(Engine::ReadText(aside).text, damaged);
}

// A file that decodes in part stays in place with a copy beside it; when
// the copy cannot be written the file is never saved over.
TEST_F(JsonDataStorageTest, ACopyKeptAsideGuardsAFileReadInPart) {
    const std::string text = R"({"coins":9,"name":"part"})";
    WriteProfile(text);
    Engine::FileClock::Set([] { return std::chrono::sys_days{std::chrono::year{2026} / 12 / 30} + std::chrono::hours{9}; });
    auto storage = Start();
    storage->keepCopy = true;
    EXPECT_EQ(storage->Data().coins, 9);
    const std::string aside = folder.File("profile.json.corrupt-20261230T090000Z");
    EXPECT_EQ(storage->SetAsidePath(), aside);
    EXPECT_EQ(Engine::ReadText(aside).text, text);
    // A kept copy leaves the original where it is, unlike a failed decode, which moves it away.
    EXPECT_EQ(FileText(), text) << "left in place";
    EXPECT_FALSE(storage->SavesRefused());
    ASSERT_TRUE(storage->Save());
    EXPECT_EQ(Engine::ReadText(aside).text, text);

    // The second run below should log two errors: one when the copy fails, one when Save is
    // refused.
    ExpectError("[Files] Could not keep a copy of " + folder.File("profile.json") + ": No space left on device");
    ExpectError("[JsonDataStorage] Not saving " + folder.File("profile.json") +
                ": the file could not be read or set aside, so it is kept as it was");
    // This local hides the fixture's event counter of the same name and holds the file's text from
    // before the second run.
    const std::string saved = FileText();
    auto refused = Start();
    refused->keepCopy = true;
    // The copy's name begins with the profile's own path, so this prefix matches it too, and zero
    // bytes makes its first write fail. Reading is unaffected, hence the 9 coins below.
    Engine::FileFaults::Set({.pathPrefix = folder.File("profile.json"), .failAfterBytes = 0});
    EXPECT_EQ(refused->Data().coins, 9) << "what was read stays in play";
    // Cleared before Save is tried, so the refusal must come from the storage's own state and not
    // from the injected fault.
    Engine::FileFaults::Clear();
    EXPECT_TRUE(refused->SavesRefused());
    EXPECT_TRUE(refused->SetAsidePath().empty());
    EXPECT_FALSE(refused->Save());
    EXPECT_EQ(FileText(), saved);
}

TEST_F(JsonDataStorageTest, UnreadableFileIsNeverOverwritten) {
    AllowErrors();
    // A folder where the file should be: it exists but cannot be read.
    std::filesystem::create_directory(folder.File("profile.json"));
    // Gives the folder some content whose survival can be checked after the refused saves.
    std::filesystem::create_directory(folder.File("profile.json/keep"));
    auto storage = Start();

    EXPECT_EQ(storage->Data().coins, 0);
    // OnDataLoaded still runs, so the game can go on with defaults in memory even though nothing
    // was read.
    EXPECT_EQ(storage->calls, (Calls{"CreateDataInstance", "OnDataLoaded"}));  // no first-time values
    EXPECT_TRUE(storage->SavesRefused());
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "[JsonDataStorage] Data loading error! Unreadable: "));

    EXPECT_FALSE(storage->Save());
    EXPECT_FALSE(storage->Save());
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("profile.json/keep")));
    // Two saves were refused but just one refusal was logged, so repeated saves do not flood the
    // log.
    EXPECT_EQ(log.CountTagged("[JsonDataStorage] "), 2u);  // the read error and one refusal

    // Once the file reads again, a new enable loads and saves as usual.
    std::filesystem::remove_all(folder.File("profile.json"));
    WriteProfile(R"({"coins":3})");
    // Enabling again lifts the refusal along with the loaded flag; without it the storage would go
    // on refusing.
    storage->OnEnable();
    EXPECT_EQ(storage->Data().coins, 3);
    EXPECT_TRUE(storage->Save());
}

TEST_F(JsonDataStorageTest, UnreadableByPermissionsIsNotOverwritten) {
    // Root ignores permission bits, so mode 0 would not make the file unreadable and the test
    // would prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    AllowErrors();
    WriteProfile(R"({"coins":999})");
    ::chmod(folder.File("profile.json").c_str(), 0);
    auto storage = Start();
    EXPECT_EQ(storage->Data().coins, 0);
    EXPECT_FALSE(storage->Save());
    ::chmod(folder.File("profile.json").c_str(), 0600);
    // Reading the file here needs the mode restored just above. The 999 coins show that the
    // defaults in memory did not reach the disk.
    EXPECT_EQ(FileText(), R"({"coins":999})");
}

TEST_F(JsonDataStorageTest, FailedSavesAreReportedAndRaiseNoEvent) {
    // Leaves out the name on purpose: a successful write adds "name":"player", so an unchanged
    // text proves that nothing was written.
    WriteProfile(R"({"coins":5})");
    auto storage = Start();
    (void)storage->Data();

    storage->serializeThrows = true;
    // Save catches what Serialize throws and logs it with the error's type name, so the caller
    // sees just false.
    ExpectError("[JsonDataStorage] Error while serialize data! InvalidOperationError: no room for the skins");
    EXPECT_FALSE(storage->Save());
    EXPECT_EQ(FileText(), R"({"coins":5})");

    storage->serializeThrows = false;
    storage->serializeNothing = true;
    EXPECT_TRUE(storage->Save());  // nothing to write is not a failure
    // The one event so far comes from the save with nothing to write; the one that threw raised
    // none.
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(FileText(), R"({"coins":5})");

    // A write that breaks mid-way leaves the previous file.
    storage->serializeNothing = false;
    AllowErrors();
    // The prefix is the whole folder, so it also covers a temporary file beside the target. The
    // write stops after 4 bytes.
    Engine::FileFaults::Set({.pathPrefix = folder.Path(), .failAfterBytes = 4});
    EXPECT_FALSE(storage->Save());
    // Here the failure comes at the last step, when the finished new file should take the old
    // one's place.
    Engine::FileFaults::Set({.pathPrefix = folder.Path(), .failStage = Engine::FileFaults::Stage::Rename});
    EXPECT_FALSE(storage->Save());
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(FileText(), R"({"coins":5})");
    Engine::FileFaults::Clear();
    EXPECT_TRUE(storage->Save());
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(FileText(), R"({"coins":5,"name":"player"})");
}

TEST_F(JsonDataStorageTest, FirstSaveIntoAMissingFolderIsLogged) {
    AllowErrors();
    auto storage = Start("no-such-folder/profile.json");
    // The failed save does not undo the load: the first-time values stay in play for this run.
    EXPECT_EQ(storage->Data().coins, 100);
    EXPECT_EQ(saved, 0);
    EXPECT_GE(log.CountLevel(LogLevel::Error), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder.File("no-such-folder")));
}

TEST_F(JsonDataStorageTest, ResetDataDoesNotSave) {
    auto storage = Start();
    (void)storage->Data();
    storage->calls.clear();
    storage->ResetData(true);
    EXPECT_EQ(storage->calls, (Calls{"ResetData", "OnFirstTimeLoaded"}));
    storage->ResetData(false);
    EXPECT_EQ(storage->calls.back(), "ResetData");
    // Both resets changed the record in memory and neither raised a save event.
    EXPECT_EQ(saved, 1);  // only the first-time save
}

TEST_F(JsonDataStorageTest, PersistentDataUtilsReadAndWriteWholeFiles) {
    using P = PersistentDataUtils;
    EXPECT_EQ(P::GetFullPersistentPath("sub/a.txt"), folder.Path() + "/sub/a.txt");

    EXPECT_FALSE(P::LoadBytesArray("missing.bin").has_value());
    std::string text = "x";
    EXPECT_FALSE(P::LoadTextFile("missing.txt", text));
    // The old "x" is gone, so a caller that ignores the result cannot mistake earlier text for
    // file content.
    EXPECT_EQ(text, "");
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0u);  // missing is not a failure

    const Engine::Bytes bytes{0, 1, 2, 255};
    ASSERT_TRUE(P::SaveBytesArray("a.bin", bytes));
    EXPECT_EQ(P::LoadBytesArray("a.bin"), bytes);
    EXPECT_TRUE(P::IsDataExist("a.bin"));
    P::RemoveData("a.bin");
    // The second call meets a file that is already gone.
    P::RemoveData("a.bin");
    EXPECT_FALSE(P::IsDataExist("a.bin"));

    // A byte-order mark is read, never written.
    ASSERT_TRUE(Engine::WriteText(folder.File("bom.txt"), "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F""e").Ok());
    ASSERT_TRUE(P::LoadTextFile("bom.txt", text));
    EXPECT_EQ(text, "Grüße");
    ASSERT_TRUE(P::SaveTextData("t.txt", "Grüße"));
    // G, r and e take one byte each, ü and ß two each, which makes 7; a byte-order mark would add
    // three.
    EXPECT_EQ(Engine::ReadFile(folder.File("t.txt")).bytes.size(), 7u);

    Profile profile{42, "kaa"};
    ASSERT_TRUE(P::SaveData("p.json", profile));
    std::optional<Profile> loaded;
    ASSERT_TRUE(P::LoadData("p.json", loaded));
    EXPECT_EQ(loaded->coins, 42);
    Profile over;
    over.name = "keep";
    ASSERT_TRUE(P::SaveTextData("partial.json", R"({"coins":3})"));
    ASSERT_TRUE(P::LoadDataOverwrite("partial.json", over));
    EXPECT_EQ(over.coins, 3);
    // The file held just coins, so the name set beforehand must survive the read.
    EXPECT_EQ(over.name, "keep");
    EXPECT_FALSE(P::LoadDataOverwrite("missing.json", over));

    AllowErrors();
    ASSERT_TRUE(P::SaveTextData("broken.json", "{"));
    EXPECT_FALSE(P::LoadData("broken.json", loaded));
    // The optional still held the 42-coin profile from above; a failed load empties it and does
    // not leave the old record.
    EXPECT_FALSE(loaded.has_value());
    EXPECT_FALSE(P::LoadDataOverwrite("broken.json", over));
    // The value from partial.json remains, because a failed read applies nothing to the record.
    EXPECT_EQ(over.coins, 3);
    EXPECT_FALSE(P::SaveBytesArray("no-such-folder/a.bin", bytes));
    EXPECT_FALSE(P::LoadBytesArray("no-such-folder/a.bin").has_value());
}

// The store keeps nothing here: reads give the type's default, even over the caller's "stale"
// text, and a key that was just set cannot be found.
TEST_F(JsonDataStorageTest, EditorHandOverIsEmptyInTheGame) {
    std::string path = "stale";
    EXPECT_FALSE(FromEditorToPlayerData::GetData<std::string>("LoadStateFile", path));
    EXPECT_EQ(path, "");
    EXPECT_FALSE(FromEditorToPlayerData::ContainsKey("LoadStateFile"));
    EXPECT_FALSE(FromEditorToPlayerData::HasData());
    FromEditorToPlayerData::SetKey("LoadStateFile", std::string("x"));
    EXPECT_EQ(FromEditorToPlayerData::GetData<int>("LoadStateFile"), 0);
    EXPECT_EQ(FromEditorToPlayerData::Instance().GetKey("LoadStateFile"), nullptr);
}

}  // namespace
}  // namespace Framework
