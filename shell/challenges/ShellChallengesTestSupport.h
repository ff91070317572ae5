/*
 * Lets a challenge test start the game over as often as it needs while the terms, the portal
 * modules and the event list stay up around it. SetUp builds those once for each test; Launch then
 * loads the profile, parses the two challenge texts and brings both managers up through the
 * service registry. The managers are given plain pointers to sets that the fixture owns, so both
 * Launch and TearDown destroy the managers before they replace or free the sets. The registrations
 * here use the one layer number taken in SetUp, and the removals must use the same one.
 */
#pragma once
// The challenge tests' world: a profile (PlayerDataTest's new run of the
// game) registered in the service registry, the term tables, a recording
// game-data module behind the portal layer, and managers over the shipped
// content or a given text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/SerializableType.h"
#include "sdk/portals/SN.h"
#include "sdk/portals/SocialPlatforms.h"
#include "shell/GameDataModule.h"
#include "shell/challenges/ChallengeContent.h"
#include "shell/challenges/ChallengesManager.h"
#include "shell/challenges/HatChallengesManager.h"
#include "shell/profile/PlayerDataTestSupport.h"
#include "shell/terms/TermService.h"

namespace Shell::Testing {

class RecordingChallengeEvents : public GameDataModule {
    SA_TYPE(RecordingChallengeEvents, "Shell.Tests.RecordingChallengeEvents", GameDataModule)

public:
    void Track_Event(const std::string& eventName, float value) override {
        // The cast cuts towards zero, so a value of 2.9 is recorded as "name=2" and tests can
        // compare whole strings without decimals.
        events.push_back(eventName + "=" + std::to_string(static_cast<int>(value)));
    }
    // Static because the settings own the module and the fixture keeps no pointer to it; the list
    // outlives a test, so SetUp clears it.
    inline static std::vector<std::string> events;

    SA_JSON_RECORD(RecordingChallengeEvents)
};

inline std::string ShippedContent(const char* asset) {
    const char* root = std::getenv("SA_SOURCE_DIR");
    const Engine::TextReadResult r =
        Engine::ReadText(std::string(root != nullptr ? root : ".") + "/content/settings/" + asset + ".json");
    // A failed read becomes an empty text, so the failure can only show when the caller parses it.
    return r.Ok() ? r.text : std::string();
}

class ChallengesWorldTest : public PlayerDataTest {
protected:
    void Register(Engine::Runtime& rt) override {
        PlayerDataTest::Register(rt);
        Engine::Resources::RegisterSettings(SNLibrary::SocialSettings::kResourceName, [] {
            auto s = std::make_unique<SNLibrary::SocialSettings>();
            SNLibrary::SocialModuleDefinition d;
            d.moduleType = GameDataModule::StaticType();
            d.networkModuleMap.Set(Framework::Utils::SerializableType(&SNLibrary::DefaultSocialPlatform::StaticType()),
                                   std::make_shared<RecordingChallengeEvents>());
            s->activeModulesDefinition.push_back(std::move(d));
            // Ownership moves to a pointer of the base type, which also gives the lambda that
            // return type.
            return std::unique_ptr<Engine::SettingsAsset>(s.release());
        });
    }
    void SetUp() override {
        PlayerDataTest::SetUp();
        // A claim and the hat screens fall back on the game's skin table when
        // none is registered; these tests load none.
        ExpectError("[SkinsDb] No skin table (settings/SkinsDb.json): snakes are drawn without skins");
        RecordingChallengeEvents::events.clear();
        TermService::ResetStatic();
        ASSERT_TRUE(TermService::LoadFolder(std::string(std::getenv("SA_SOURCE_DIR")) + "/content/terms"));
        TermService::SetLanguage("en");
        SNLibrary::SN::Initialize(nullptr);
        ASSERT_NE(SNLibrary::SN::Module<GameDataModule>(), nullptr);
        layer = ::ServiceLocator::GetUniqueBinderLayer();
    }
    void TearDown() override {
        DestroyManagers();
        if (ServicesHub* hub = ::ServiceLocator::Hub()) hub->UnregisterService(Engine::TypeOf<PlayerData>(), layer);
        levels.reset();
        hats.reset();
        TermService::ResetStatic();
        PlayerDataTest::TearDown();
    }

    // Both managers leave the registry before their objects are destroyed, so a lookup in between
    // cannot return a dead one. The pointers end up null, so a second call, or one before the
    // first Launch, has nothing to destroy.
    void DestroyManagers() {
        if (ServicesHub* hub = ::ServiceLocator::Hub()) {
            hub->UnregisterService(Engine::TypeOf<ChallengesManager>(), layer);
            hub->UnregisterService(Engine::TypeOf<HatChallengesManager>(), layer);
        }
        if (levelManager != nullptr) Engine::DestroyImmediate(levelManager->GetSceneObject());
        if (hatManager != nullptr) Engine::DestroyImmediate(hatManager->GetSceneObject());
        levelManager = nullptr;
        hatManager = nullptr;
    }

    // A new run of the game at a level: the profile loaded from disk (its
    // level when `level` is 0), then both managers started over the texts.
    void Launch(int level = 0, const std::string& levelText = ShippedContent("LevelChallenges"),
                const std::string& hatText = ShippedContent("HatChallenges")) {
        DestroyManagers();
        if (ServicesHub* hub = ::ServiceLocator::Hub()) hub->UnregisterService(Engine::TypeOf<PlayerData>(), layer);
        PlayerData& p = StartLoaded();
        // Set after the load, so Launch(5) overrides the saved level, and before the managers are
        // activated, so they start at it.
        if (level > 0) SharedVars::Persistent::PlayerLevel.SetValue(level);
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<PlayerData>(), &p, layer);
        auto l = ChallengeContent::ReadLevelChallenges(levelText);
        // A failed assertion leaves only Launch: the old managers are already gone and the
        // pointers to them null, while the old sets stay.
        ASSERT_TRUE(l.set) << l.error;
        auto h = ChallengeContent::ReadHatChallenges(hatText);
        ASSERT_TRUE(h.set) << h.error;
        levels = std::move(l.set);
        hats = std::move(h.set);
        // Created inactive, so that the manager gets its data and its place in the registry before
        // it runs.
        Engine::SceneObject* o = Engine::SceneObject::Create("Challenges", nullptr, false);
        levelManager = o->AddComponent<ChallengesManager>();
        levelManager->SetChallengesData(levels.get());
        Engine::SceneObject* ho = Engine::SceneObject::Create("HatChallenges", nullptr, false);
        hatManager = ho->AddComponent<HatChallengesManager>();
        hatManager->SetChallengesData(hats.get());
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<ChallengesManager>(), levelManager, layer);
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<HatChallengesManager>(), hatManager, layer);
        // Activated only when both are registered, so either can look the other up from the start.
        o->SetActive(true);
        ho->SetActive(true);
        Step();
    }

    int Level() const { return SharedVars::Persistent::PlayerLevel.Value(); }

    int layer = 0;
    std::unique_ptr<ChallengesData> levels;
    std::unique_ptr<HatChallengesData> hats;
    ChallengesManager* levelManager = nullptr;
    HatChallengesManager* hatManager = nullptr;
};

}  // namespace Shell::Testing
