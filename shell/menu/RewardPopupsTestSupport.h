/*
 * Builds a small running game for the reward popup tests and gives them helpers to drive it. SetUp
 * prepares the engine, the terms, the ads module and the services, then calls Restart for the
 * first profile and adds the state manager. Tests open a popup with Open, move time with
 * StepSeconds and end with Close. The service hub is given plain pointers to objects the fixture
 * owns, so they are unregistered before they are destroyed.
 */
#pragma once
// The reward popups' tests: the shipped popups (their templates and the
// states list) on a real state stack over a profile in the test's folder,
// with a scripted ads module and a recording stand-in for the menu screens. Restart() is a new run of the
// game reading the same profile file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "audio_montage/AudioMontageStartup.h"
#include "content/shell/RewardPopupsContent.h"
#include "content/shell/ShellPopupsContent.h"
#include "engine/assets/Resources.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/platform/Reachability.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestFont.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "sdk/portals/SN.h"
#include "sdk/portals/SocialModules.h"
#include "sdk/portals/SocialPlatforms.h"
#include "shared_data/variables/GameVariable.h"
#include "shared_data/variables/SharedVars.h"
#include "shell/AdManager.h"
#include "shell/FakeNames.h"
#include "shell/ShellServices.h"
#include "shell/menu/ButtonsCallbacks.h"
#include "shell/menu/DailyRewardPopup.h"
#include "shell/menu/LuckyWheelPopup.h"
#include "shell/profile/PlayerData.h"
#include "shell/terms/TermService.h"
#include "states/GameStateManager.h"

namespace Shell::Testing {

// Paths are relative to SA_SOURCE_DIR, or to the working directory when it is not set:
// "content/terms" then becomes "./content/terms".
inline std::string SourcePath(const std::string& path) {
    const char* root = std::getenv("SA_SOURCE_DIR");
    return std::string(root != nullptr ? root : ".") + "/" + path;
}

// Answers each rewarded advert as told: at once with `answer`, or when Finish is called.
class ScriptedRewardAds : public SNLibrary::AdsModule {
    SA_TYPE(ScriptedRewardAds, "Shell.Tests.ScriptedRewardAds", SNLibrary::AdsModule)

public:
    ScriptedRewardAds() {
        showInterstitialEveryNCall = 0;
        rewardedSupported = true;
    }
    bool HasRewardedVideo() override { return ready; }
    // The callback is moved out and pending cleared before the call, so a callback that asks for
    // another advert can store a new one without losing it. A second Finish with nothing pending
    // does nothing.
    void Finish(bool ok) {
        BoolCallback call = std::move(pending);
        pending = nullptr;
        if (call) call(ok);
    }

    // What HasRewardedVideo reports; it does not stop RewardedImplementation from answering.
    bool ready = true;
    bool answerAtOnce = true;
    bool answer = true;
    // Counts rewarded requests whatever their answer, so a test can prove that no advert was asked
    // for.
    int shown = 0;
    // Holds one callback at a time: a later request replaces one still waiting.
    BoolCallback pending;

protected:
    // Interstitials are refused at once and are not counted in shown.
    void InterstitialImplementation(BoolCallback done) override { done(false); }
    void RewardedImplementation(BoolCallback done) override {
        ++shown;
        if (answerAtOnce) {
            done(answer);
        } else {
            pending = std::move(done);
        }
    }
};

// Opens no screen; each call adds one word or phrase to shown, so a test can check both which
// screens were asked for and in what order.
class RecordingMenuScreens : public Engine::Typed, public IMenuScreens {
public:
    // "main", or "main claim" / "main no claim" with the daily reward's return.
    std::vector<std::string> shown;
    void ShowMainMenu() override { shown.push_back("main"); }
    void ShowMainMenuReturning(Framework::States::ReturnDataPtr data) override {
        auto* daily = dynamic_cast<DailyRewardPopup::Return*>(data.get());
        // "main ?" marks return data that is null or not the daily reward's, which keeps an
        // unexpected return apart from a plain "main".
        shown.push_back(daily == nullptr ? "main ?" : daily->claim ? "main claim" : "main no claim");
    }
    void ShowSkinsMenu(bool, bool) override { shown.push_back("skins"); }
    void ShowCredits() override { shown.push_back("credits"); }
    void ShowSettings() override { shown.push_back("settings"); }
    void ShowWardrobe() override { shown.push_back("wardrobe"); }
    void ShowLuckyWheel() override { shown.push_back("wheel"); }
};

// Base fixture for the popup tests. A derived fixture that overrides TearDown must still call this
// one, or the services and statics set up here reach the next test.
class RewardPopupsTest : public Engine::Testing::EngineFixture {
protected:
    // Registers the startup hooks, the popup templates and the three settings assets the tests
    // rely on. The states list and the wheel's items are read from the content folder, so an error
    // in those files fails the tests; the social settings are built in code.
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        AudioMontage::RegisterStartupHooks(rt);
        Shell::RegisterStartupHooks(rt);
        Framework::States::GameStateManager::ReInitStatic();
        Content::RegisterShellPopupTemplates(nullptr);
        Engine::Resources::RegisterSettings("GameStatesList", [] {
            auto list = std::make_unique<Framework::States::GameStatesListSO>();
            const std::string file = SourcePath("content/settings/GameStatesList.json");
            Framework::States::GameStatesListSO::ReadSettings(*list, Engine::ReadText(file).text, file);
            EXPECT_EQ(list->loadError, "");
            return std::unique_ptr<Engine::SettingsAsset>(list.release());
        });
        Engine::Resources::RegisterSettings(LuckyWheelItemsData::AssetName, [] {
            auto data = std::make_unique<LuckyWheelItemsData>();
            const std::string file = SourcePath("content/settings/LuckyWheelItems.json");
            EXPECT_FALSE(Engine::Json::ReadOver(Engine::ReadText(file).text, *data).Failed()) << file;
            return std::unique_ptr<Engine::SettingsAsset>(data.release());
        });
        Engine::Resources::RegisterSettings(SNLibrary::SocialSettings::kResourceName, [] {
            auto s = std::make_unique<SNLibrary::SocialSettings>();
            SNLibrary::SocialModuleDefinition d;
            d.moduleType = SNLibrary::AdsModule::StaticType();
            // Maps the default platform to the scripted module, which is how SetUp can ask SN for
            // its AdsModule and cast it to ScriptedRewardAds.
            d.networkModuleMap.Set(Framework::Utils::SerializableType(&SNLibrary::DefaultSocialPlatform::StaticType()),
                                   std::make_shared<ScriptedRewardAds>());
            s->activeModulesDefinition.push_back(std::move(d));
            return std::unique_ptr<Engine::SettingsAsset>(s.release());
        });
    }

    void SetUp() override {
        // Made once for the process: before the live-object count is taken.
        Engine::Testing::UseBuildFont();
        Engine::Texture2D::WhiteTexture();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        // The state set here outlives the engine fixture, so TearDown resets it as its last step.
        Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
        EngineFixture::SetUp();
        FakeNames::ResetStatics();
        TermService::ResetStatic();
        // A failed ASSERT ends SetUp and skips the test body, but TearDown still runs, so it has
        // to cope with a setup that stopped halfway.
        ASSERT_TRUE(TermService::LoadFolder(SourcePath("content/terms")));
        SNLibrary::SN::Initialize(nullptr);
        ads = dynamic_cast<ScriptedRewardAds*>(SNLibrary::SN::Module<SNLibrary::AdsModule>());
        ASSERT_NE(ads, nullptr);
        // The fixture's own services go under this layer, and the same number is needed to
        // unregister them.
        layer = ::ServiceLocator::GetUniqueBinderLayer();
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<IMenuScreens>(), &screens, layer);
        // Needs layer, because it registers the profile under it.
        Restart();
        Engine::SceneObject* o = Engine::SceneObject::Create("GameStateManager", nullptr, false);
        // The component is attached before the object is activated, so it is in place when
        // activation happens.
        o->AddComponent<Framework::States::GameStateManagerEngine>();
        o->SetActive(true);
    }
    void TearDown() override {
        // The hub holds the addresses of screens and profile, so both entries go first, while the
        // objects still exist.
        if (ServicesHub* hub = ::ServiceLocator::Hub()) {
            hub->UnregisterService(Engine::TypeOf<IMenuScreens>(), layer);
            hub->UnregisterService(Engine::TypeOf<PlayerData>(), layer);
        }
        Framework::States::GameStateManager::ReInitStatic();
        TermService::ResetStatic();
        // The profile was given a plain pointer to levelAsset, so it is destroyed before it.
        profile.reset();
        levelAsset.reset();
        SharedDataSystem::Variables::Generated::SharedVars::ResetStatics();
        FakeNames::ResetStatics();
        EngineFixture::TearDown();
        Engine::Reachability::Reset();
    }

    // A new run of the game: the profile read again from its file (or made
    // on a first start) and registered in place of the last one.
    PlayerData& Restart() {
        using SharedDataSystem::Variables::Generated::SharedVars;
        // The old profile leaves the hub before it is freed. On the first call, from SetUp, there
        // is no old one and the reset below does nothing.
        if (ServicesHub* hub = ::ServiceLocator::Hub()) hub->UnregisterService(Engine::TypeOf<PlayerData>(), layer);
        profile.reset();
        // Shared variables are static and would carry values over from the last run; they are
        // reset and made anew before the profile that is built on them.
        SharedVars::ResetStatics();
        SharedVars::_InitVars();
        // Replacing the pointer frees the previous variable, which is allowed only because the
        // profile using it is already gone.
        levelAsset = std::make_unique<SharedDataSystem::IntVariable>(1);
        levelAsset->SetName("PlayerLevel");
        levelAsset->OnEnable();
        profile = std::make_unique<PlayerData>();
        profile->UseGameContainers(levelAsset.get());
        profile->OnEnable();
        // Loading comes after the containers are attached and before the profile is registered, so
        // whoever resolves PlayerData gets a loaded one.
        profile->LoadData();
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<PlayerData>(), profile.get(), layer);
        // The reference holds until the next Restart or TearDown; tests must take the new one
        // after each restart.
        return *profile;
    }
    std::string ProfileFile() const { return TempDir() + "/data/" + PlayerData::FileName; }
    // The horns the profile file holds (its first block's record); -1 when
    // there is no readable file.
    int HornsOnDisk() const {
        // Bytes 4 to 7 are the record's length, lowest byte first, and the JSON starts at byte 8.
        // Bytes 2A 01 00 00 give 42 + 256 = 298, so the file needs at least 306 bytes. A short
        // file, a failed parse or a missing numHorns gives -1, which no test can mistake for zero
        // horns.
        const Engine::Bytes bytes = Engine::ReadFile(ProfileFile()).bytes;
        if (bytes.size() < 8) return -1;
        const std::uint32_t length = static_cast<std::uint32_t>(bytes[4]) | static_cast<std::uint32_t>(bytes[5]) << 8 |
                                     static_cast<std::uint32_t>(bytes[6]) << 16 | static_cast<std::uint32_t>(bytes[7]) << 24;
        if (bytes.size() < 8 + static_cast<std::size_t>(length)) return -1;
        const auto parsed = Engine::Json::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()) + 8, length));
        if (!parsed.ok || !parsed.value.contains("numHorns")) return -1;
        return parsed.value["numHorns"].get<int>();
    }

    void Settle() {
        using Framework::States::GameStateManager;
        // Both conditions are needed: the queue can be empty while the manager is still busy with
        // the last change. One more frame is stepped after that.
        StepUntil([] { return GameStateManager::WaitingQueue().empty() && !GameStateManager::Instance()->Busy(); }, 60);
        Step();
    }
    template <typename X>
    X* Open() {
        // The callback writes to this local by reference, so Settle has to finish before the
        // method returns. The handle stays empty if the state never arrives, and the caller gets
        // null, which tests check with ASSERT_NE.
        Framework::States::GameStateInfo<X> handle(nullptr);
        EXPECT_TRUE(X::BuildStateData()->ShowTyped([&](const Framework::States::GameStateInfo<X>& h) { handle = h; }));
        Settle();
        return handle ? handle.State() : nullptr;
    }
    void Close(Framework::States::GameStateBase* state) {
        // Settling before the return lets the pop finish, so the next Open or Restart does not run
        // into it.
        state->PopMe();
        Settle();
    }
    // Frames of 1/60 s for this many seconds.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // A missing object counts as not shown. Only the object's own flag is asked.
    static bool Shown(const Engine::Ref<Engine::SceneObject>& o) { return o.Get() != nullptr && o.Get()->ActiveSelf(); }

    RecordingMenuScreens screens;
    // Not owned: the module belongs to the social settings and SN. Null until SetUp has found it.
    ScriptedRewardAds* ads = nullptr;
    // Declared before profile, so that member destruction, which runs in reverse, also frees the
    // profile first.
    std::unique_ptr<SharedDataSystem::IntVariable> levelAsset;
    std::unique_ptr<PlayerData> profile;
    int layer = 0;
};

}  // namespace Shell::Testing
