/*
 * Runs the settings storage against real files in a temporary folder and checks the bytes written,
 * the values read back and the effect on the audio player and the haptics. A test writes a file or
 * lets a first start create it, then builds a fresh GameSettings to stand for a new run of the
 * game. Loading happens in Data or LoadData, not in Start, so a file must be in place before
 * either is called. The saves counter and the log show what a step wrote or reported.
 */
#include "shell/profile/GameSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <string>
#include <vector>

#include "audio_montage/audio/AudioPlayer.h"
#include "engine/io/Files.h"
#include "engine/platform/Haptics.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"

namespace Shell {
namespace {

using Engine::LogLevel;

// Builds the expected bytes by itself instead of calling Serialize, so a change to the written
// layout shows up as a difference. Version 2 becomes 02 00 00 00, with the text following at once.
Engine::Bytes WithVersion(std::int32_t version, std::string_view text) {
    Engine::Bytes b;
    const auto u = static_cast<std::uint32_t>(version);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    b.insert(b.end(), text.begin(), text.end());
    return b;
}

// Comparing the exact text also fixes the key order and the absence of spaces. A field added to
// the record must be added here and to the changed record in the first test. The 3 comes from
// OnFirstTimeLoaded; the record default would give 1.
constexpr const char* FirstStartJson =
    R"({"soundEnabled":true,"vibrationEnabled":false,"firstPlay":true,"swapControls":true,)"
    R"("tutorialFinished":false,"kraxMontageAksPopupShown":false,"kraxMontageEnabled":true,)"
    R"("settingsOpened":false,"controlMode":3})";

class GameSettingsTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& runtime) override { Framework::RegisterStartupHooks(runtime); }
    void TearDown() override {
        // The haptics switch is static state that outlives the settings object, so it is put back
        // before the next test.
        Engine::Haptics::Reset();
        EngineFixture::TearDown();
    }

    // A new run of the game: a fresh asset, enabled by the engine.
    std::unique_ptr<GameSettings> Start() {
        auto settings = std::make_unique<GameSettings>();
        settings->OnEnable();
        settings->onDataSaved.Add(Engine::Delegate::Of(this, [this] { ++saves; }));
        return settings;
    }
    // Started and loaded, as the loading state leaves it.
    std::unique_ptr<GameSettings> StartLoaded() {
        auto settings = Start();
        settings->LoadData();
        return settings;
    }
    std::string File() const { return TempDir() + "/data/settings.dat"; }
    Engine::Bytes FileBytes() const { return Engine::ReadFile(File()).bytes; }
    void WriteFile(const Engine::Bytes& bytes) { ASSERT_TRUE(Engine::WriteFile(File(), bytes).Ok()); }
    bool Muted() const { return Framework::Audio::AudioPlayer::Get()->Muted(); }

    // Objects made by Start share this counter, so it gives the saves of the whole test, not of
    // one run.
    int saves = 0;
};

// No file exists yet, so the first Data call loads, takes the first-start values and saves them
// once; the later steps change three fields and read them in a second run.
TEST_F(GameSettingsTest, FirstStartWritesVersionTwoAndTheCompactRecord) {
    auto settings = Start();
    EXPECT_EQ(settings->Data().controlMode, ControlMode::FloatingJoystick);
    EXPECT_EQ(FileBytes(), WithVersion(2, FirstStartJson));
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(Engine::Haptics::IsEnabled());
    EXPECT_FALSE(Muted());
    EXPECT_FALSE(settings->Notice().Pending());

    // Golden bytes of a changed record: version, then the JSON to the end.
    settings->Data().soundEnabled = false;
    settings->Data().tutorialFinished = true;
    settings->Data().controlMode = ControlMode::Free;
    ASSERT_TRUE(settings->Save());
    const std::string json =
        R"({"soundEnabled":false,"vibrationEnabled":false,"firstPlay":true,"swapControls":true,)"
        R"("tutorialFinished":true,"kraxMontageAksPopupShown":false,"kraxMontageEnabled":true,)"
        R"("settingsOpened":false,"controlMode":2})";
    const Engine::Bytes bytes = FileBytes();
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(Engine::Bytes(bytes.begin(), bytes.begin() + 4), (Engine::Bytes{0x02, 0x00, 0x00, 0x00}));
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.end()), json);

    auto again = Start();
    EXPECT_EQ(again->Data().controlMode, ControlMode::Free);
    EXPECT_TRUE(again->Data().tutorialFinished);
    EXPECT_TRUE(Muted()) << "loading applies the sound switch";
}

TEST_F(GameSettingsTest, EarlyReadsGiveTheRecordDefaults) {
    GameSettings settings;  // never loaded: the record is a value, not a pointer
    EXPECT_TRUE(settings.KraxEnabled());
    EXPECT_TRUE(settings.Sound());
    EXPECT_FALSE(settings.Vibration());
    EXPECT_FALSE(settings.IsLoaded());
}

// One file content and the state expected after loading it. The name is shown by SCOPED_TRACE when
// a check fails, and sound and vibration are compared both in the record and where they take
// effect.
struct ReadCase {
    const char* name;
    Engine::Bytes bytes;
    ControlMode controlMode;
    bool soundEnabled;
    bool vibrationEnabled;
    const char* warning;  // part of the expected warning, or null for none
};

TEST_F(GameSettingsTest, ReadsKeepDefaultsForWhatIsMissingOrWrong) {
    // Arrow is the expected mode wherever the file gives no usable one, because an existing file
    // does not get the first-start FloatingJoystick. In the wrong-kind row soundEnabled stays true
    // while controlMode 2 is still read, so one bad field does not cost its neighbours.
    const std::vector<ReadCase> cases = {
        {"empty text keeps the record defaults", WithVersion(2, ""), ControlMode::Arrow, true, false, nullptr},
        {"missing keys keep the defaults", WithVersion(2, R"({"vibrationEnabled":true})"), ControlMode::Arrow, true,
         true, nullptr},
        {"unknown keys are ignored", WithVersion(2, R"({"volume":3,"controlMode":0})"), ControlMode::Joystick, true,
         false, nullptr},
        {"a wrong kind keeps the default", WithVersion(2, R"({"soundEnabled":"no","controlMode":2})"),
         ControlMode::Free, true, false, "soundEnabled: expected true or false"},
        {"a control mode above the range is clamped", WithVersion(2, R"({"controlMode":7})"),
         ControlMode::FloatingJoystick, true, false, "controlMode: 7 is out of range 0..3, clamped to 3"},
        {"a control mode below the range is clamped", WithVersion(2, R"({"controlMode":-4})"),
         ControlMode::Joystick, true, false, "controlMode: -4 is out of range 0..3, clamped to 0"},
        {"a control mode of the wrong kind is kept", WithVersion(2, R"({"controlMode":"3"})"), ControlMode::Arrow,
         true, false, "controlMode: expected an enum integer, got a string"},
        {"any version but 1 is read as JSON", WithVersion(9, R"({"soundEnabled":false})"), ControlMode::Arrow,
         false, false, nullptr},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a warning from an earlier row could satisfy, or break, the check of this
        // one.
        log.Clear();
        WriteFile(c.bytes);
        auto settings = Start();
        const GameSettings::GameSettingsData& data = settings->Data();
        EXPECT_EQ(data.controlMode, c.controlMode);
        EXPECT_EQ(data.soundEnabled, c.soundEnabled);
        EXPECT_EQ(data.vibrationEnabled, c.vibrationEnabled);
        EXPECT_EQ(Muted(), !c.soundEnabled);
        EXPECT_EQ(Engine::Haptics::IsEnabled(), c.vibrationEnabled);
        // Holds for the clamped rows too: 7 is used as 3 but stays 7 in the file until a save.
        EXPECT_EQ(FileBytes(), c.bytes) << "reading writes nothing";
        EXPECT_FALSE(settings->Notice().Pending());
        if (c.warning != nullptr) {
            EXPECT_TRUE(log.HasContaining(LogLevel::Warning, c.warning)) << c.warning;
        } else {
            EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0u);
        }
    }
}

struct DamageCase {
    const char* name;
    Engine::Bytes bytes;
    const char* error;  // part of the logged error
};

TEST_F(GameSettingsTest, DamagedFilesAreSetAsideAndNamedInANotice) {
    AllowErrors();
    // The version alone must decide: Deserialize refuses version 1 before it looks at the bytes
    // behind it.
    Engine::Bytes v1 = WithVersion(1, "");
    v1.insert(v1.end(), {3, 0, 0, 0, 1, 1, 0});
    // The rows follow the order of the checks in Deserialize: length, version, then the text. The
    // last row is valid JSON, so it shows that an object is required and not just any JSON.
    const std::vector<DamageCase> cases = {
        {"shorter than the version", {0x02, 0x00}, "2 bytes long, too short for its version"},
        {"version 1", v1, "The settings file has version 1"},
        {"text that is not JSON", WithVersion(2, R"({"soundEnabled":fal)"), "not a settings record"},
        {"JSON that is not an object", WithVersion(2, "[true]"), "not a settings record"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        wallClock.AdvanceSeconds(5.0);  // each set-aside copy gets its own name
        WriteFile(c.bytes);
        auto settings = Start();
        EXPECT_EQ(settings->Data().controlMode, ControlMode::Arrow) << "the record defaults, not first-start values";
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "[JsonDataStorage] Couldn't deserialize data! "));
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, c.error)) << c.error;
        ASSERT_TRUE(settings->Notice().Pending());
        const DataFileNotice notice = *settings->Notice().Pending();
        EXPECT_EQ(notice.file, "settings.dat");
        EXPECT_FALSE(notice.startedAfresh);
        // The box names the copy, which lies beside the file.
        EXPECT_NE(notice.Text().find(std::filesystem::path(notice.keptFile).filename().string()), std::string::npos)
            << notice.Text();
        // Text shows only the file name, so the player can find the copy only if it lies in this
        // folder.
        EXPECT_EQ(std::filesystem::path(notice.keptFile).parent_path(), std::filesystem::path(File()).parent_path());
        EXPECT_NE(notice.Text().find("back to their defaults"), std::string::npos) << notice.Text();
        EXPECT_EQ(Engine::ReadFile(notice.keptFile).bytes, c.bytes) << "the original bytes are kept";
        // The damaged file is gone from its place, and loading writes no new one; the Save below
        // does.
        EXPECT_FALSE(Engine::Exists(File()));
        ASSERT_TRUE(settings->Save());
        EXPECT_EQ(Engine::ReadFile(notice.keptFile).bytes, c.bytes);
        EXPECT_TRUE(settings->Notice().Take());
        EXPECT_FALSE(settings->Notice().Pending()) << "the menu takes it once";
    }
}

TEST_F(GameSettingsTest, TheMontageSwitchAnnouncesThenSavesOnlyOnAChange) {
    auto settings = StartLoaded();
    // This one save is the first start writing its values; the counts below build on it.
    ASSERT_EQ(saves, 1);
    const Engine::Bytes before = FileBytes();
    std::vector<std::string> seen;
    settings->onKraxEffectsStateChanged.Add(Engine::Delegate::Of(this, [&] {
        // Raised before the save: the file still holds the old switch.
        seen.push_back(FileBytes() == before ? "event before save" : "event after save");
    }));
    Arena::IMontageSettings& montage = *settings;

    // The switch is already true after a first start, so this call must neither announce nor save.
    settings->SetKraxEnabled(true);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(saves, 1) << "an equal value writes nothing";

    settings->SetKraxEnabled(false);
    EXPECT_EQ(seen, std::vector<std::string>{"event before save"});
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(montage.KraxMontageEnabled());
    const Engine::Bytes after = FileBytes();
    EXPECT_NE(std::string(after.begin(), after.end()).find(R"("kraxMontageEnabled":false)"), std::string::npos);
}

TEST_F(GameSettingsTest, SoundAndVibrationApplyAtOnceButAreNotSaved) {
    auto settings = StartLoaded();
    const Engine::Bytes saved = FileBytes();
    settings->SetSound(false);
    settings->SetVibration(true);
    EXPECT_TRUE(Muted());
    EXPECT_TRUE(Engine::Haptics::IsEnabled());
    EXPECT_FALSE(settings->Sound());
    EXPECT_TRUE(settings->Vibration());
    EXPECT_EQ(FileBytes(), saved) << "written only when the settings menu closes";

    // Quitting before that keeps sound on and vibration off in the file.
    auto next = StartLoaded();
    EXPECT_TRUE(next->Sound());
    EXPECT_FALSE(next->Vibration());
    // The audio player and the haptics still held the unsaved choice from the first object, so the
    // second load had to set both back.
    EXPECT_FALSE(Muted());
    EXPECT_FALSE(Engine::Haptics::IsEnabled());
}

}  // namespace
}  // namespace Shell
