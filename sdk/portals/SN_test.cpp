// The portal facade on the headless engine: which platform runs for a
// build target and a hosting page, the callers that wait for start-up, and
// the order in which a platform starts its modules.
#include "sdk/portals/SN.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "framework/FrameworkStartup.h"
#include "sdk/portals/SocialModules.h"
#include "sdk/portals/SocialPlatforms.h"

namespace SNLibrary {
namespace {

using Framework::Utils::SerializableType;

// Modules are created inside the settings and know nothing of the running test, so they reach its
// event list through this pointer. The fixture sets it in Register and clears it in TearDown.
std::vector<std::string>* g_events = nullptr;

// A module that reports completion only on a later frame.
class LateModule : public SocialModule {
    SA_TYPE(LateModule, "SNLibrary.Tests.LateModule", SocialModule)
public:
    explicit LateModule(std::string name = "late") : _name(std::move(name)) {}
    void Init(Callback onComplete) override {
        g_events->push_back("init " + _name);
        // SN is alive here because it is what starts the modules. The short wait makes the
        // completion arrive after Init has returned, which leaves time for other callers to queue
        // up.
        SN::Existing()->PendingActionForSeconds(
            [this, onComplete] {
                g_events->push_back("done " + _name);
                onComplete();
            },
            0.01f);
    }

private:
    std::string _name;
};

// Completes inside Init, so the next module starts before this call returns. Made with supported
// as false, it stands for a module that the platform has to leave out.
class RecordingModule : public SocialModule {
    SA_TYPE(RecordingModule, "SNLibrary.Tests.RecordingModule", SocialModule)
public:
    explicit RecordingModule(std::string name = "now", bool supported = true)
        : _name(std::move(name)), _supported(supported) {}
    void Init(Callback onComplete) override {
        g_events->push_back("init " + _name);
        // Recorded before onComplete, which starts the next module at once; the other way round,
        // the next "init" would come ahead of this "done".
        g_events->push_back("done " + _name);
        onComplete();
    }
    bool IsSupported() override { return _supported; }

private:
    std::string _name;
    bool _supported;
};

// Builds one family's entry. The pairs are entered in the given order, and for the first
// definition of the settings that order also decides which platform is tried first.
SocialModuleDefinition Definition(const Engine::TypeInfo& family,
                                  std::vector<std::pair<const Engine::TypeInfo*, std::shared_ptr<SocialModule>>> map) {
    SocialModuleDefinition d;
    d.moduleType = family;
    for (auto& [platform, module] : map) d.networkModuleMap.Set(SerializableType(platform), std::move(module));
    return d;
}

// The portals first, so that the always-valid default platform is tried last.
std::unique_ptr<SocialSettings> StandardSettings() {
    auto s = std::make_unique<SocialSettings>();
    s->activeModulesDefinition.push_back(Definition(AdsModule::StaticType(),
        {{&PokiSocialPlatform::StaticType(), std::make_shared<AdsModulePoki>()},
         {&CrazyGamesPlatform::StaticType(), std::make_shared<AdsModuleDefault>()},
         {&HuaweiSocialPlatform::StaticType(), std::make_shared<AdsModuleDefault>()},
         {&GooglePlaySocialPlatform::StaticType(), std::make_shared<AdsModuleMobile>()},
         {&DefaultSocialPlatform::StaticType(), std::make_shared<AdsModuleDefault>()}}));
    // Mapped for the default platform alone, so on every other platform this module is found
    // through the fallback of the lookup.
    s->activeModulesDefinition.push_back(Definition(ScoreModule::StaticType(),
        {{&DefaultSocialPlatform::StaticType(), std::make_shared<ScoreModule>()}}));
    return s;
}

class SNFixture : public Engine::Testing::EngineFixture {
protected:
    // The platform name goes in before the runtime starts, so a derived fixture has to set
    // buildTarget before it calls this.
    void Configure(Engine::RuntimeOptions& options) override { options.platform = buildTarget; }
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        g_events = &events;
        // The factory looks at makeSettings when the settings are loaded, not when it is
        // registered. A test body can therefore still replace it before Initialize, and an empty
        // function stands for a missing asset.
        Engine::Resources::RegisterSettings(SocialSettings::kResourceName, [this]() -> std::unique_ptr<Engine::SettingsAsset> {
            return makeSettings ? makeSettings() : nullptr;
        });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The page address is set through a static call and is put back here, so that the next
        // test does not start on this test's page.
        Engine::Application::SetAbsoluteUrl("");
        // The list is a member of this fixture, and the pointer must not outlast it.
        g_events = nullptr;
    }
    std::string buildTarget = "Android";
    std::function<std::unique_ptr<SocialSettings>()> makeSettings = StandardSettings;
    std::vector<std::string> events;
};

// ---- platform choice ----

struct ChoiceCase {
    const char* name;
    const char* buildTarget;
    const char* page;  // the hosting page's address; "" for none
    // Null leaves the force flag in the settings off, so the conditions decide.
    const Engine::TypeInfo* forcedInSettings;
    const Engine::TypeInfo* forcedByScript;
    const Engine::TypeInfo* expected;
};

class SNChoiceTest : public SNFixture, public ::testing::WithParamInterface<ChoiceCase> {
protected:
    void Configure(Engine::RuntimeOptions& options) override {
        // Comes first because the base class copies buildTarget into the options.
        buildTarget = GetParam().buildTarget;
        SNFixture::Configure(options);
    }
};

TEST_P(SNChoiceTest, ChoosesThePlatform) {
    const ChoiceCase& c = GetParam();
    // Set ahead of Initialize, since the platforms judge the hosting page while the choice is
    // made.
    Engine::Application::SetAbsoluteUrl(c.page);
    makeSettings = [&c] {
        auto s = StandardSettings();
        if (c.forcedInSettings != nullptr) {
            s->globalSettings.forceChangeDefaultPlatform = true;
            s->globalSettings.forceDefaultPlatform = c.forcedInSettings;
        }
        return s;
    };
    // Has to precede Initialize because the choice is made once. The call may create SN, but with
    // autoInitialize off that does not begin start-up.
    if (c.forcedByScript != nullptr) SN::ForceSwitchPlatform(c.forcedByScript);
    int answered = 0;
    SN::Initialize([&] { ++answered; });
    // No frame has been stepped: the modules in these settings complete inside Init, so the answer
    // arrives before Initialize returns.
    EXPECT_EQ(answered, 1);
    ASSERT_TRUE(SN::Initialized());
    ASSERT_NE(SN::Platform(), nullptr);
    EXPECT_EQ(SN::Platform()->Name(), c.expected->Name()) << c.name;
    // The web build never offers the phone's store.
    if (std::string(c.buildTarget) == "WebGL") {
        // The unchosen candidates are checked as well, since a store that is offered but not
        // picked would go unnoticed in the result alone.
        for (const auto& candidate : SN::Existing()->Candidates()) {
            EXPECT_NE(&candidate->Platform(), &GooglePlaySocialPlatform::StaticType()) << c.name;
        }
    }
}

const Engine::TypeInfo* Default() { return &DefaultSocialPlatform::StaticType(); }
const Engine::TypeInfo* Poki() { return &PokiSocialPlatform::StaticType(); }

// The page cases pin how a host is matched. Letter case does not matter and a subdomain such as
// games.poki.com counts, while xpoki.com and a host that merely begins with poki.com do not. In
// the last case the page alone would give Poki, but the settings override it. The tests are named
// by index because the case names contain spaces and dots, which a test name may not.
INSTANTIATE_TEST_SUITE_P(
    Portals, SNChoiceTest,
    ::testing::Values(
        ChoiceCase{"native", "Android", "", nullptr, nullptr, &GooglePlaySocialPlatform::StaticType()},
        // Not available on the phone build, so not a candidate: a new default platform runs.
        ChoiceCase{"native, CrazyGames forced", "Android", "", &CrazyGamesPlatform::StaticType(), nullptr, Default()},
        ChoiceCase{"native, Huawei forced by script", "Android", "", nullptr, &HuaweiSocialPlatform::StaticType(),
                   &HuaweiSocialPlatform::StaticType()},
        ChoiceCase{"web, no page", "WebGL", "", nullptr, nullptr, Default()},
        ChoiceCase{"web, poki.com", "WebGL", "https://poki.com/en/g/snake", nullptr, nullptr, Poki()},
        ChoiceCase{"web, POKI.COM", "WebGL", "https://POKI.COM/", nullptr, nullptr, Poki()},
        ChoiceCase{"web, games.poki.com", "WebGL", "https://games.poki.com/x?y=1", nullptr, nullptr, Poki()},
        ChoiceCase{"web, poki.com.attacker.test", "WebGL", "https://poki.com.attacker.test/", nullptr, nullptr, Default()},
        ChoiceCase{"web, xpoki.com", "WebGL", "https://xpoki.com/", nullptr, nullptr, Default()},
        ChoiceCase{"web, crazygames.fr subdomain", "WebGL", "https://www.crazygames.fr/game", nullptr, nullptr,
                   &CrazyGamesPlatform::StaticType()},
        ChoiceCase{"web, poki.com but Default forced", "WebGL", "https://poki.com/", Default(), nullptr, Default()}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return "Case" + std::to_string(info.index); });

// ---- callers and module order ----

class SNTest : public SNFixture {};

// Places a module that completes at once between two that complete late, so both ways of moving on
// to the next module are covered. The modules are mapped for the default platform and reach the
// chosen one through the fallback.
TEST_F(SNTest, EarlyCallersAreAnsweredOnceInOrderAfterTheLastModule) {
    makeSettings = [] {
        auto s = std::make_unique<SocialSettings>();
        s->activeModulesDefinition.push_back(
            Definition(AdsModule::StaticType(), {{&DefaultSocialPlatform::StaticType(), std::make_shared<LateModule>("a")}}));
        s->activeModulesDefinition.push_back(Definition(
            ScoreModule::StaticType(), {{&DefaultSocialPlatform::StaticType(), std::make_shared<RecordingModule>("b")}}));
        s->activeModulesDefinition.push_back(
            Definition(InitializeModule::StaticType(), {{&DefaultSocialPlatform::StaticType(), std::make_shared<LateModule>("c")}}));
        return s;
    };
    // The first call runs start-up as far as module a, which is still waiting. The other two find
    // start-up under way and are only queued, which is why a single "init a" is expected below.
    for (const char* who : {"first", "second", "third"}) {
        SN::Initialize([this, who] { events.push_back(std::string("answer ") + who); });
    }
    EXPECT_TRUE(SN::Initialized());  // chosen at once, modules still starting
    EXPECT_EQ(events, (std::vector<std::string>{"init a"}));
    // Nine events are two for each of the three modules plus three answers. The limit ends the
    // test if one of them stays out.
    StepUntil([this] { return events.size() >= 9; }, 30);
    EXPECT_EQ(events, (std::vector<std::string>{"init a", "done a", "init b", "done b", "init c", "done c",
                                                "answer first", "answer second", "answer third"}));
    // A later caller is answered at once; nobody is answered twice.
    SN::Initialize([this] { events.push_back("answer fourth"); });
    // The extra steps would let a repeated answer show up; nine earlier events and this one make
    // ten.
    Step(5);
    EXPECT_EQ(events.size(), 10u);
    EXPECT_EQ(events.back(), "answer fourth");
}

// Covers the three outcomes for a definition in one start-up: a module that runs, a family with no
// entry for this platform, and a module that declines to run. The last two must not keep the
// others from starting.
TEST_F(SNTest, ModulesByFamilyAndTheUnsupportedAndMissingOnes) {
    makeSettings = [] {
        auto s = StandardSettings();
        // A family mapped only for another platform: missing here.
        s->activeModulesDefinition.push_back(Definition(InitializationDataModule::StaticType(),
            {{&PokiSocialPlatform::StaticType(), std::make_shared<InitializationDataModule>()}}));
        s->activeModulesDefinition.push_back(Definition(InitializeModule::StaticType(),
            {{&DefaultSocialPlatform::StaticType(), std::make_shared<RecordingModule>("off", false)}}));
        return s;
    };
    // Announced before Initialize because the error is logged during that call.
    ExpectError("[SocialPlatform] couldn't find module implementation InitializationDataModule!");
    // Nobody waits here: the empty callback is queued like any other and skipped when the queue is
    // run.
    SN::Initialize({});
    ASSERT_EQ(SN::Platform(), &GooglePlaySocialPlatform::StaticType());
    EXPECT_NE(SN::Module<AdsModule>(), nullptr);  // a subclass serves its family
    EXPECT_NE(SN::Module<AdsModuleMobile>(), nullptr);
    EXPECT_NE(SN::Module<ScoreModule>(), nullptr);
    EXPECT_EQ(SN::Module<InitializationDataModule>(), nullptr);
    // The definition maps it, but a module that is not supported never enters the platform's list,
    // so the lookup cannot find it.
    EXPECT_EQ(SN::Module<RecordingModule>(), nullptr);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "[SocialPlatform] module RecordingModule is not supported!"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "  -android mode"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "[SocialNetwork] Available platforms:"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "\tGooglePlaySocialPlatform"));
    // A platform is listed when it is available in the build, whether or not it is chosen; Google
    // Play comes earlier and wins.
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "\tHuaweiSocialPlatform"));
    EXPECT_FALSE(log.Has(Engine::LogLevel::Info, "\tPokiSocialPlatform"));  // not on the phone build
}

TEST_F(SNTest, MissingSettingsStillReachTheDefaultPlatform) {
    // With no function to call, the factory returns null, which SN treats as a missing asset and
    // answers with its fallback settings.
    makeSettings = nullptr;
    AllowErrors();
    bool answered = false;
    SN::Initialize([&] { answered = true; });
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Error, "[SocialNetwork] Couldn't find SocialSettings "));
    EXPECT_TRUE(answered);
    // Google Play is a candidate whatever the settings say, so it is still the one chosen. The
    // modules checked next come from the fallback's entries for the default platform.
    EXPECT_EQ(SN::Platform(), &GooglePlaySocialPlatform::StaticType());
    ASSERT_NE(SN::Module<AdsModuleDefault>(), nullptr);
    EXPECT_NE(SN::Module<ScoreModule>(), nullptr);
    EXPECT_NE(SN::Module<InitializationDataModule>(), nullptr);
}

// Uses the platform objects directly, without SN. Their conditions do not hold here, so in a
// normal start-up they would run only if forced.
TEST_F(SNTest, PlatformsThatOnlyLogStillComplete) {
    for (const Engine::TypeInfo* type :
         {&FbSocialPlatform::StaticType(), &VkSocialPlatform::StaticType(), &KongregateSocialPlatform::StaticType(),
          &NewgroundsSocialPlatform::StaticType(), &IOSSocialPlatform::StaticType(), &GDSocialPlatform::StaticType(),
          &HuaweiSocialPlatform::StaticType()}) {
        std::unique_ptr<SocialPlatform> p = MakeSocialPlatform(type);
        ASSERT_NE(p, nullptr) << type->Name();
        EXPECT_FALSE(p->ValidateConditions()) << type->Name();
        bool done = false;
        p->InternalInit([&] { done = true; });
        // Checked without stepping a frame, so InternalInit must report before it returns. If it
        // did not, the platform's modules would not be started by then.
        EXPECT_TRUE(done) << type->Name();
        EXPECT_EQ(p->Locale(), "en_US");
    }
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "  -vk mode"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "  -ios mode"));
    // A module type is a valid type but not a platform, and must give null and not an object.
    EXPECT_EQ(MakeSocialPlatform(&AdsModule::StaticType()), nullptr);
}

TEST_F(SNTest, LinksAndMoreGames) {
    auto s = StandardSettings();
    s->globalSettings.androidAppPackage = "com.example.snake";
    s->globalSettings.iosAppID = "123456";
    DefaultSocialPlatform p;
    // The platform does not own its settings, so s has to stay alive for the link calls below.
    p.settings = s.get();
    EXPECT_EQ(p.GetAndroidDownloadLink(), "market://details?id=com.example.snake");
    EXPECT_EQ(p.GetIOSDownloadLink(), "https://apps.apple.com/us/app/id123456");
    p.alternativeAndroidBundleId = "com.example.other";
    // The fetched id now takes precedence, although the settings still hold com.example.snake.
    EXPECT_EQ(p.GetAndroidDownloadLink(), "market://details?id=com.example.other");

    // CrazyGames: the regional site when the page is on it, else the main one.
    const std::pair<const char*, const char*> links[] = {
        {"https://www.crazygames.fr/game/snake", "http://crazygames.fr"},
        {"https://crazygames.com/", "http://crazygames.com"},
        {"https://crazygames.fr.attacker.test/", "http://crazygames.com"},
        {"", "http://crazygames.com"},
    };
    for (const auto& [page, link] : links) {
        // The link is worked out from the current page on each call, so one test can go through
        // several pages.
        Engine::Application::SetAbsoluteUrl(page);
        EXPECT_EQ(CrazyGamesPlatform::MoregamesUrl(), link) << page;
    }
    Engine::Application::SetAbsoluteUrl("");
    // The base class answers true, so this shows that Google Play overrides it.
    EXPECT_FALSE(GooglePlaySocialPlatform().HasMoreGamesLink());
}

TEST(SocialSettingsDebug, VkSettingsReadTheQueryAndKeepAbsentValues) {
    SocialSettings::DebugSettings debug;
    // Filled in beforehand because the address below has no secret in its query; the value must
    // still be there afterwards.
    debug.vkSettings.secret = "kept";
    debug.vkSettings.ParseFrom("https://vk.example/app?api_id=77&viewer_id=5&auth_key=a%20b");
    EXPECT_EQ(debug.vkSettings.appId, "77");
    EXPECT_EQ(debug.vkSettings.viewerId, "5");
    // The query value is percent-decoded on the way in: a%20b arrives as "a b".
    EXPECT_EQ(debug.vkSettings.authKey, "a b");
    EXPECT_EQ(debug.vkSettings.secret, "kept");
    EXPECT_EQ(debug.platformType, &DefaultSocialPlatform::StaticType());
}

// ---- the shipped settings file ----

struct ShippedCase {
    const char* buildTarget;
    const char* page;
    const Engine::TypeInfo* platform;
    // The exact class expected to serve the adverts, not just the family.
    const Engine::TypeInfo* ads;
};

// Runs start-up on the settings file from the source tree instead of settings built in code. The
// file is copied into a temporary folder that the runtime takes as its streaming assets, so a
// wrong entry in the file fails here.
class SNShippedSettingsTest : public Engine::Testing::EngineFixture,
                              public ::testing::WithParamInterface<ShippedCase> {
protected:
    void Configure(Engine::RuntimeOptions& options) override {
        options.platform = GetParam().buildTarget;
        options.streamingAssetsPath = streaming.Path();
        const char* root = std::getenv("SA_SOURCE_DIR");
        // Leaves Configure at once when the variable is absent; building a string from a null
        // pointer on the next line would be undefined.
        ASSERT_NE(root, nullptr) << "SA_SOURCE_DIR is set by ctest";
        const Engine::TextReadResult shipped = Engine::ReadText(std::string(root) + "/content/settings/SocialSettings.json");
        ASSERT_TRUE(shipped.Ok()) << shipped.Describe();
        // The folder has to exist before the file is written into it.
        ASSERT_TRUE(Engine::Folders::CreateFolders(streaming.Path() + "/settings").Ok());
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/SocialSettings.json", shipped.text).Ok());
    }
    // No settings factory is registered here, unlike in SNFixture, so the settings have to come
    // from the copied file.
    void Register(Engine::Runtime& rt) override { Framework::RegisterStartupHooks(rt); }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Application::SetAbsoluteUrl("");
    }
    // A member, so its path is available when Configure runs and the object lasts until the engine
    // has been torn down.
    Engine::Testing::TempFolder streaming;
};

TEST_P(SNShippedSettingsTest, ChoosesThePlatformAndItsAdverts) {
    const ShippedCase& c = GetParam();
    Engine::Application::SetAbsoluteUrl(c.page);
    bool answered = false;
    SN::Initialize([&] { answered = true; });
    EXPECT_TRUE(answered);
    ASSERT_EQ(SN::Platform(), c.platform) << c.page;
    ASSERT_NE(SN::Module<AdsModule>(), nullptr);
    // Module accepts any subclass of the family, so the type itself is compared to tell the advert
    // modules apart.
    EXPECT_EQ(&SN::Module<AdsModule>()->GetType(), c.ads) << c.page;
    EXPECT_NE(SN::Module<ScoreModule>(), nullptr);
    EXPECT_NE(SN::Module<InitializationDataModule>(), nullptr);
    EXPECT_NE(SN::Module<InitializeModule>(), nullptr);
}

// Covers the phone build and three pages for the browser build. The address that only begins with
// poki.com must get the default platform together with its default adverts, while CrazyGames is a
// platform of its own that uses the same advert module.
INSTANTIATE_TEST_SUITE_P(
    Portals, SNShippedSettingsTest,
    ::testing::Values(
        ShippedCase{"Android", "", &GooglePlaySocialPlatform::StaticType(), &AdsModuleMobile::StaticType()},
        ShippedCase{"WebGL", "https://games.poki.com/snake", &PokiSocialPlatform::StaticType(), &AdsModulePoki::StaticType()},
        ShippedCase{"WebGL", "https://poki.com.attacker.test/", &DefaultSocialPlatform::StaticType(),
                    &AdsModuleDefault::StaticType()},
        ShippedCase{"WebGL", "https://www.crazygames.com/", &CrazyGamesPlatform::StaticType(),
                    &AdsModuleDefault::StaticType()}));

}  // namespace
}  // namespace SNLibrary
