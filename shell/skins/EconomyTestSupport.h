#pragma once
// The fixture of the skin and horn screens' tests: a fresh profile (as a new
// run of the game has it), the portal layer over a test platform whose game
// data module reports locked skins and records its events, and an ads
// module that answers rewarded adverts as the test says.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "framework/services/ServiceLocator.h"
#include "sdk/portals/SN.h"
#include "sdk/portals/SocialModules.h"
#include "sdk/portals/SocialPlatforms.h"
#include "shell/GameDataModule.h"
#include "shell/profile/PlayerDataTestSupport.h"

namespace Shell::Testing {

// Keeps every event as "name" or "name=value".
class SkinShopGameData : public GameDataModule {
    SA_TYPE(SkinShopGameData, "Shell.Tests.SkinShopGameData", GameDataModule)

public:
    SkinShopGameData() { hasLockedSkins = true; }
    std::vector<std::string> events;
    void Track_Event(const std::string& name) override { events.push_back(name); }
    void Track_Event(const std::string& name, float value) override {
        events.push_back(Engine::Format("{0}={1}", name, value));
    }
};

// Rewarded adverts: ready or not, answered at once with `answer` or held
// until Finish.
class SkinShopAds : public SNLibrary::AdsModule {
    SA_TYPE(SkinShopAds, "Shell.Tests.SkinShopAds", SNLibrary::AdsModule)

public:
    SkinShopAds() {
        showInterstitialEveryNCall = 0;
        rewardedSupported = true;
    }
    bool HasRewardedVideo() override { return ready; }
    bool ready = true;
    bool answerAtOnce = true;
    bool answer = true;
    int shown = 0;
    BoolCallback pending;
    void Finish(bool ok) {
        BoolCallback call = std::move(pending);
        pending = nullptr;
        if (call) call(ok);
    }

protected:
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

class EconomyTest : public PlayerDataTest {
protected:
    void Register(Engine::Runtime& rt) override {
        PlayerDataTest::Register(rt);
        Engine::Resources::RegisterSettings(SNLibrary::SocialSettings::kResourceName, [] {
            auto s = std::make_unique<SNLibrary::SocialSettings>();
            const auto platform = Framework::Utils::SerializableType(&SNLibrary::DefaultSocialPlatform::StaticType());
            SNLibrary::SocialModuleDefinition data;
            data.moduleType = GameDataModule::StaticType();
            data.networkModuleMap.Set(platform, std::make_shared<SkinShopGameData>());
            s->activeModulesDefinition.push_back(std::move(data));
            SNLibrary::SocialModuleDefinition ads;
            ads.moduleType = SNLibrary::AdsModule::StaticType();
            ads.networkModuleMap.Set(platform, std::make_shared<SkinShopAds>());
            s->activeModulesDefinition.push_back(std::move(ads));
            return std::unique_ptr<Engine::SettingsAsset>(s.release());
        });
    }
    void TearDown() override {
        UnregisterProfile();
        PlayerDataTest::TearDown();
    }

    // The portal layer up: locked skins count from now on.
    void StartPortal() {
        SNLibrary::SN::Initialize(nullptr);
        gameData = dynamic_cast<SkinShopGameData*>(SNLibrary::SN::Module<GameDataModule>());
        ads = dynamic_cast<SkinShopAds*>(SNLibrary::SN::Module<SNLibrary::AdsModule>());
        ASSERT_NE(gameData, nullptr);
        ASSERT_NE(ads, nullptr);
    }
    // A new run with its profile loaded and registered as the service.
    PlayerData& StartRegistered() {
        UnregisterProfile();
        PlayerData& p = StartLoaded();
        _layer = ::ServiceLocator::GetUniqueBinderLayer();
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<PlayerData>(), &p, _layer);
        return p;
    }
    void UnregisterProfile() {
        if (_layer == 0) return;
        if (ServicesHub* hub = ::ServiceLocator::Hub()) hub->UnregisterService(Engine::TypeOf<PlayerData>(), _layer);
        _layer = 0;
    }

    SkinShopGameData* gameData = nullptr;
    SkinShopAds* ads = nullptr;

private:
    int _layer = 0;
};

}  // namespace Shell::Testing
