// The game's portal module per platform, the music A/B flag as the montage
// reads it, and the delayed switch-off.
#include "shell/GameDataModule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "audio_montage/krax/KraxManager.h"
#include "engine/core/Format.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "sdk/analytics/ABTestsData.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/zentiq/Zentiq.h"
#include "shell/DelayedDisable.h"
#include "shell/ShellServices.h"

namespace Shell {
namespace {

// Null outside a test. The recorders are built by the engine and by a factory, so they have no
// pointer to the fixture and reach its list through this one.
std::vector<std::string>* g_events = nullptr;

// Drops the line while no list is set, so a hook that fires before SetUp has set the pointer or
// after TearDown has cleared it leaves no trace.
void Note(std::string line) {
    if (g_events != nullptr) g_events->push_back(std::move(line));
}

// Turns analytics calls into lines of text, so a test can compare a whole sequence, order
// included, with one EXPECT_EQ.
class RecordingClient : public ZentiqSDK::AnalyticsSdkComponent {
    SA_COMPONENT(RecordingClient, "Shell.Tests.RecordingClient", ZentiqSDK::AnalyticsSdkComponent)

public:
    RecordingClient() = default;
    RecordingClient(const RecordingClient&) = default;
    void NewDesignEvent(std::string_view name, std::optional<float> value) override {
        // An absent value adds nothing to the line: "design PlayBigger" against "design
        // UnlockSkinAds 7" for 7.0f.
        Note("design " + std::string(name) + (value ? Engine::Format(" {0}", *value) : std::string()));
    }
    void NewProgressionEvent(ZentiqSDK::GAProgressionStatus status, std::span<const std::string> names,
                             std::optional<int> score) override {
        // The status is written as its number and the names in quotes, which keeps the space in
        // 'Play duration' readable; a missing score shows as "-".
        std::string line = Engine::Format("progression {0}", static_cast<int>(status));
        for (const std::string& n : names) line += " '" + n + "'";
        Note(line + (score ? Engine::Format(" {0}", *score) : std::string(" -")));
    }
};

// Notes just the start and finish of a game. The two initialisers stay silent, so the expected
// lists need no set-up lines.
class RecordingSdk : public ZentiqSDK::IZentiqAnalytics {
public:
    void InitGameAnalytics() override {}
    void Initialize() override {}
    void Track_InstantGameStarted() override { Note("sdk started"); }
    void Track_InstantGameFinished(bool satisfied, float score) override {
        Note(Engine::Format("sdk finished {0} {1}", satisfied, score));
    }
};

class GameDataModuleTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        ZentiqSDK::ZentiqServices services;
        // A factory is handed over rather than an instance, so the SDK object is made by the
        // services and owned by whoever calls it.
        services.analytics = [] { return std::make_unique<RecordingSdk>(); };
        ZentiqSDK::Zentiq::SetServices(std::move(services));
        ZentiqSDK::Zentiq::RegisterStartupHooks(rt);
        Shell::RegisterStartupHooks(rt);
    }
    void SetUp() override {
        EngineFixture::SetUp();
        g_events = &events;
        Engine::SceneObject::Create("Analytics")->AddComponent<RecordingClient>();
    }
    // The pointer is cleared first, so nothing that runs while the engine shuts down is added to
    // the list. The empty services at the end take the recording factory away before the next
    // test.
    void TearDown() override {
        g_events = nullptr;
        EngineFixture::TearDown();
        ZentiqSDK::Zentiq::SetServices({});
    }
    std::vector<std::string> events;
};

// Sends the same calls through the three variants and compares the complete list, so an extra,
// missing or reordered event fails as well as a wrong one.
TEST_F(GameDataModuleTest, EachVariantSendsItsHooksWhereItsPlatformWantsThem) {
    struct Row {
        const char* name;
        std::shared_ptr<GameDataModule> module;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> none;
    Row rows[] = {
        {"base", std::make_shared<GameDataModule>(), none},
        {"Poki", std::make_shared<PokiGameDataModule>(), none},
        {"Android and iOS", std::make_shared<AndroidIosGameDataModule>(),
         {"design PlayBigger", "design UnlockSkinAds 7", "sdk started", "progression 2 'Play duration' 59",
          "sdk finished True 12.5", "progression 2 'Play duration' 0", "sdk finished False 0",
          "progression 2 'Play duration' 0", "sdk finished False 0"}},
    };
    for (Row& row : rows) {
        // The rows share one list; without this, a row would also be compared with the events of
        // the row before it.
        events.clear();
        int completed = 0;
        row.module->Init([&completed] { ++completed; });
        EXPECT_EQ(completed, 1) << row.name << ": Init completes at once";
        row.module->KillCombo();
        row.module->Track_Event("PlayBigger");
        row.module->Track_Event("UnlockSkinAds", 7.0f);
        row.module->Track_GamelpayStart();
        // 59.9 s is expected as 59 and 0.99 s as 0, so nothing is rounded up. The two calls with
        // false still expect progression status 2; the flag shows up in the SDK line alone.
        row.module->Track_GamelpayStop(true, 12.5f, 59.9f);
        row.module->Track_GamelpayStop(false, 0.0f, 0.99f);
        row.module->Track_GamelpayStop(false, 0.0f, -0.5f);  // a clock that went back: still truncated toward zero
        EXPECT_EQ(events, row.expected) << row.name;
    }
}

// Reads the settings from the source tree, so SA_SOURCE_DIR has to be set in the environment of
// the test run.
TEST_F(GameDataModuleTest, TheShippedSettingsGiveEachPlatformItsVariantAndFlags) {
    const auto text = Engine::ReadText(std::string(std::getenv("SA_SOURCE_DIR")) + "/content/settings/SocialSettings.json");
    ASSERT_TRUE(text.Ok());
    SNLibrary::SocialSettings settings;
    const auto read = Engine::Json::ReadOver(text.text, settings);
    ASSERT_FALSE(read.Failed()) << read.error;
    EXPECT_TRUE(read.mismatches.empty());
    const SNLibrary::SocialModuleDefinition* definition = nullptr;
    for (const auto& d : settings.activeModulesDefinition) {
        // Types are compared by the address of their TypeInfo, so the definition must name
        // GameDataModule itself and not one of its variants.
        if (d.moduleType.SystemType() == &GameDataModule::StaticType()) definition = &d;
    }
    ASSERT_NE(definition, nullptr);
    struct Row {
        const char* platform;
        const Engine::TypeInfo* variant;
        bool hasShop;
        bool hasLockedSkins;
    };
    const Row rows[] = {
        {"SNLibrary.DefaultSocialPlatform", &AndroidIosGameDataModule::StaticType(), true, true},
        {"SNLibrary.GooglePlaySocialPlatform", &AndroidIosGameDataModule::StaticType(), true, true},
        {"SNLibrary.HuaweiSocialPlatform", &AndroidIosGameDataModule::StaticType(), true, true},
        {"SNLibrary.PokiSocialPlatform", &PokiGameDataModule::StaticType(), false, false},
        {"SNLibrary.CrazyGamesPlatform", &GameDataModule::StaticType(), false, false},
    };
    for (const Row& row : rows) {
        const Engine::TypeInfo* platform = Engine::TypeInfo::Find(row.platform);
        ASSERT_NE(platform, nullptr) << row.platform;
        const auto module = std::dynamic_pointer_cast<GameDataModule>(definition->GetPlatformImplementationType(*platform));
        ASSERT_NE(module, nullptr) << row.platform;
        // The cast above succeeds for the base and for its variants alike, so the exact type is
        // checked separately here.
        EXPECT_EQ(&module->GetType(), row.variant) << row.platform;
        EXPECT_EQ(module->hasShop, row.hasShop) << row.platform;
        EXPECT_EQ(module->hasLockedSkins, row.hasLockedSkins) << row.platform;
    }
}

// Asks through the interface the montage uses and through ABTestID, with no test data registered:
// the answer has to be false, with an error for each ask.
TEST_F(GameDataModuleTest, TheMontageReadsTheMusicFlagThroughItsInterfaceAndEachAskWithoutTestsIsAnError) {
    const auto* flag = ServiceLocator::ResolveForBase<Krax::IKraxMusicAbTest>();
    ASSERT_NE(flag, nullptr) << "registered at the entry point";
    EXPECT_TRUE(ShellServices::Registered());
    ExpectError("[ABTestsData] AB tests data is not registered in the ServiceLocator!");
    EXPECT_FALSE(flag->IsTesting_G_Funk_music());
    EXPECT_FALSE(flag->IsTesting_G_Funk_music());
    EXPECT_FALSE(ZentiqSDK::ABTestID::IsTesting_G_Funk_music());
    // Two asks through the interface and one through ABTestID make three. A cached answer would
    // log fewer.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[ABTestsData] AB tests data is not registered in the ServiceLocator!"),
              3u)
        << "once per ask, never remembered";

    ShellServices::Unregister();
    EXPECT_EQ(ServiceLocator::ResolveForBase<Krax::IKraxMusicAbTest>(), nullptr);
    EXPECT_TRUE(ShellServices::Register());
    EXPECT_TRUE(ShellServices::Register()) << "again: one entry, not two";
    // One Unregister after two Register calls has to empty the locator; a second entry would still
    // be found by the next line.
    ShellServices::Unregister();
    EXPECT_EQ(ServiceLocator::ResolveForBase<Krax::IKraxMusicAbTest>(), nullptr);
}

TEST_F(GameDataModuleTest, DelayedDisableSwitchesItsObjectOffLateInTheFrameAndRestartsWhenSwitchedOn) {
    struct Row {
        float delay;
        float dt;
        int framesOn;  // frames after which the object is still on
    };
    // At 0.0625 s a step, 0.25 s is used up on the 4th step, so the object is still on after 3.
    // For 0.2 s, 0.0125 s is left after 3 steps and the 4th ends it. Zero and negative delays
    // switch off in the first step.
    const Row rows[] = {{0.0f, kFrame, 0}, {0.25f, 0.0625f, 3}, {0.2f, 0.0625f, 3}, {-1.0f, kFrame, 0}};
    for (const Row& row : rows) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Notice", nullptr, false);
        auto* d = object->AddComponent<DelayedDisable>();
        // Set before the object is switched on, since Timer() is expected to hold the delay right
        // after SetActive(true).
        d->delayBeforeDisable = row.delay;
        // The second round shows that the timer starts from the full delay again after the object
        // has switched itself off.
        for (int round = 0; round < 2; ++round) {
            object->SetActive(true);
            EXPECT_EQ(d->Timer(), row.delay);
            for (int f = 0; f < row.framesOn; ++f) {
                Step(1, row.dt);
                EXPECT_TRUE(object->ActiveSelf()) << row.delay << " frame " << f << " round " << round;
            }
            Step(1, row.dt);
            EXPECT_FALSE(object->ActiveSelf()) << row.delay << " round " << round;
        }
        Engine::DestroyImmediate(object);
    }
}

}  // namespace
}  // namespace Shell
