// The service registry, its scene binders and the singleton bases, on a
// headless runtime started through the real start-up stages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/services/ServiceBinderSceneContext.h"
#include "framework/services/ServiceLocator.h"
#include "framework/services/Singletons.h"
#include "framework/utils/StaticResets.h"

namespace Framework {
namespace {

// --- test types -------------------------------------------------------------

class ISettings {
    SA_INTERFACE(ISettings, "Tests.Services.ISettings")

public:
    virtual ~ISettings() = default;
    virtual int Value() const = 0;
};

// A service that is not an engine object, so the hub cannot tell when it dies. The instances in
// these tests outlive the lookups that return them.
class Settings : public Engine::Typed, public ISettings {
    SA_TYPE(Settings, "Tests.Services.Settings", Engine::Typed, ISettings)

public:
    explicit Settings(int v = 0) : value(v) {}
    int Value() const override { return value; }
    int value;
};

// Derives from Settings and, through it, from ISettings, which gives the base lookups a second
// matching key.
class SpecialSettings : public Settings {
    SA_TYPE(SpecialSettings, "Tests.Services.SpecialSettings", Settings)

public:
    using Settings::Settings;
};

// Unrelated to Settings, so registering it under that type produces an entry whose cast fails.
class Other : public Engine::Typed {
    SA_TYPE(Other, "Tests.Services.Other", Engine::Typed)
};

// Not derived from Engine::Typed. Registering and resolving by this type therefore relies on
// dynamic casts between the interface and the object's other bases.
class IWorld {
    SA_INTERFACE(IWorld, "Tests.Services.IWorld")

public:
    virtual ~IWorld() = default;
};

// The order of registrations, wakes and callbacks across binders. Register clears it for the
// fixture.
std::vector<std::string> g_trace;
// The values 1 and 2 tell the project's settings from the scene's. Both are globals because the
// hub keeps plain pointers to them.
Settings g_projectSettings{1};
Settings g_sceneSettings{2};

// A world component made from a template; it resolves the settings of
// another binder of its wave while it is created.
class World : public Engine::Behaviour, public IWorld {
    SA_COMPONENT(World, "Tests.Services.World", Engine::Behaviour, IWorld)

public:
    // Stays -1 if Awake never ran, becomes 0 if no settings were found, and otherwise holds the
    // value that was found.
    int seenSettings = -1;

protected:
    void Awake() override {
        const Settings* s = ServiceLocator::Resolve<Settings>();
        seenSettings = s != nullptr ? s->value : 0;
        g_trace.push_back("World.Awake");
    }
};

// A binder set up through its fields. With settings or worldTemplate left empty it skips that
// registration, so the same class serves as project binder, A and B.
class TestBinder : public ServiceBinderSceneContext {
    SA_COMPONENT(TestBinder, "Tests.Services.TestBinder", ServiceBinderSceneContext)

public:
    std::string label;
    Settings* settings = nullptr;
    Engine::Ref<World> worldTemplate;

protected:
    void RegisterServices() override {
        g_trace.push_back(label + ".Register(layer " + std::to_string(UniqueLayer()) + ")");
        if (settings != nullptr) Register<Settings>(settings);
        // This only queues the template. The copy is made after the whole wave has registered, and
        // is found under IWorld rather than World.
        if (worldTemplate) RegisterTemplateInstance<IWorld>(worldTemplate.Get(), nullptr, std::string("TheWorld"));
    }
    void OnServicesRegistered() override { g_trace.push_back(label + ".Registered"); }
};

class ServicesTest : public Engine::Testing::EngineFixture {
protected:
    // Installs the hooks and templates that start-up uses. The project template goes in under the
    // name LoadGlobalServicesBinder looks up, so a binder with layer 1 exists before any test
    // scene loads.
    void Register(Engine::Runtime& rt) override {
        g_trace.clear();
        rt.Startup().Add(Engine::StartupStage::ResetStatics, "StaticResets", &StaticResets::RunAll);
        ServiceLocator::RegisterStartupHooks(rt);
        Engine::Templates::Register("ProjectServicesBinder", [] {
            auto* root = Engine::SceneObject::Create("ProjectServicesBinder");
            auto* b = root->AddComponent<TestBinder>();
            b->label = "Project";
            b->settings = &g_projectSettings;
            return root;
        });
        Engine::Templates::Register("WorldTemplate", [] {
            auto* root = Engine::SceneObject::Create("World");
            root->AddComponent<World>();
            return root;
        });
        Engine::SceneManager::Register("Scenes/Game", [](Engine::Scene&) {
            auto* a = Engine::SceneObject::Create("BinderA")->AddComponent<TestBinder>();
            a->label = "A";
            // Points at the component on the template, so the binder copies the owning object and
            // registers the copy's World.
            a->worldTemplate = Engine::Templates::Get("WorldTemplate")->GetComponent<World>();
            // B is created inactive and does not wake by itself. Its settings reach the registry
            // only because A's wave picks it up.
            auto* inactive = Engine::SceneObject::Create("BinderB", nullptr, false);
            auto* b = inactive->AddComponent<TestBinder>();
            b->label = "B";
            b->settings = &g_sceneSettings;
        });
        Engine::SceneManager::Register("Scenes/Empty", [](Engine::Scene&) {});
    }
};

// --- the registry ------------------------------------------------------------

TEST_F(ServicesTest, LayersCountFromOneAgainAfterTheEarliestStage) {
    // The project binder took layer 1 at start-up.
    EXPECT_EQ(ServiceLocator::GetUniqueBinderLayer(), 2);
    EXPECT_EQ(ServiceLocator::GetUniqueBinderLayer(), 3);
    // Runs the reset alone, without the stage that builds the hub, so the registry is absent from
    // here on.
    runtime().ResetStatics();
    EXPECT_EQ(ServiceLocator::Resolve<Settings>(), nullptr);  // no registry before the hook
    EXPECT_FALSE(ServiceLocator::Ready());
    // The counter is back at 0 and is raised before it is returned, so the first layer is 1 again.
    EXPECT_EQ(ServiceLocator::GetUniqueBinderLayer(), 1);
    EXPECT_EQ(ServiceLocator::GetUniqueBinderLayer(), 2);
}

TEST_F(ServicesTest, NewestLayerWinsAndTheOlderComesBack) {
    // A hub of the test's own, free of the project binder's entry in the shared one.
    ServicesHub hub;
    Settings one(1), two(2);
    hub.RegisterService(Engine::TypeOf<Settings>(), &one, 1);
    hub.RegisterService(Engine::TypeOf<Settings>(), &two, 2);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning,
                        "[ServiceLocator] Service 'Settings' already registered. New service will be push to the top."));
    EXPECT_EQ(hub.Resolve<Settings>(), &two);
    EXPECT_TRUE(hub.UnregisterService<Settings>(2));
    EXPECT_EQ(hub.Resolve<Settings>(), &one);
    // Two kinds of miss: here the type is known but has no entry of layer 7, and on the next line
    // the type has no key at all.
    EXPECT_FALSE(hub.UnregisterService<Settings>(7));
    EXPECT_FALSE(hub.UnregisterService<Other>(1));
}

TEST_F(ServicesTest, OneUnregisterRemovesTheOldestEntryOfTheLayer) {
    ServicesHub hub;
    Settings older(1), newer(2);
    // Both entries share layer 5, so only their order in the stack can decide which one goes
    // first.
    hub.RegisterService(Engine::TypeOf<Settings>(), &older, 5);
    hub.RegisterService(Engine::TypeOf<Settings>(), &newer, 5);
    EXPECT_TRUE(hub.UnregisterService<Settings>(5));
    EXPECT_EQ(hub.Resolve<Settings>(), &newer);
    EXPECT_TRUE(hub.UnregisterService<Settings>(5));
    // Removing the last entry takes the key away too; it does not leave an empty list behind.
    EXPECT_EQ(hub.KeyCount(), 0u);
}

TEST_F(ServicesTest, WrongTypedAndDestroyedEntriesArePopped) {
    ServicesHub hub;
    Settings good(1);
    Other wrong;
    hub.RegisterService(Engine::TypeOf<Settings>(), &good, 1);
    hub.RegisterService(Engine::TypeOf<Settings>(), &wrong, 2);
    // The newest entry is the Other object. Its cast fails, it is popped, and the lookup goes on
    // to the one below.
    EXPECT_EQ(hub.Resolve<Settings>(), &good);
    // Two entries were registered and one is left, so the failed one is gone for good and not
    // merely skipped.
    EXPECT_EQ(hub.Entries(Engine::TypeOf<Settings>())->size(), 1u);

    // A destroyed engine object is never handed out.
    auto* object = Engine::SceneObject::Create("Doomed");
    hub.RegisterService(object, 3);
    // The entry is deliberately left in the hub; the lookup itself has to notice that its object
    // is gone.
    Engine::DestroyImmediate(object);
    EXPECT_EQ(hub.Resolve<Engine::SceneObject>(), nullptr);
    EXPECT_NE(hub.Entries(Engine::TypeOf<Engine::SceneObject>()), nullptr);  // emptied list stays...
    EXPECT_EQ(hub.Resolve<Engine::SceneObject>(), nullptr);
    EXPECT_EQ(hub.Entries(Engine::TypeOf<Engine::SceneObject>()), nullptr);  // ...until the next resolve

    ExpectError("Couldn't register NULL service");
    EXPECT_FALSE(hub.RegisterService(Engine::TypeOf<Settings>(), nullptr, 1));
}

TEST_F(ServicesTest, BaseLookupFollowsTheInterfaceRuleAndMapOrder) {
    ServicesHub hub;
    Settings plain(1);
    SpecialSettings special(2);
    hub.RegisterService(Engine::TypeOf<ISettings>(), &plain, 1);
    EXPECT_EQ(hub.ResolveForBase<ISettings>(), nullptr);  // the key I itself never qualifies
    // Registered before the plain Settings key, which puts this key earlier in the map for the
    // last check.
    hub.RegisterService(Engine::TypeOf<SpecialSettings>(), &special, 1);
    EXPECT_EQ(hub.ResolveForBase<ISettings>(), &special);
    hub.RegisterService(Engine::TypeOf<Settings>(), &plain, 1);
    // Both Settings keys qualify for the class; the earlier key wins.
    EXPECT_EQ(hub.ResolveForBase<Settings>(), &special);
}

// --- binders -------------------------------------------------------------------

TEST_F(ServicesTest, ProjectBinderRegistersFirstAndSurvivesReplacingLoads) {
    // No scene has been loaded by the test yet. The project binder woke during start-up, and its
    // wave alone made the locator ready.
    EXPECT_TRUE(ServiceLocator::Ready());
    EXPECT_EQ(ServiceLocator::Resolve<Settings>(), &g_projectSettings);
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Scenes/Game"));
    Step();
    // Binder B pushed its settings above the project's, so 2 now covers 1 without removing it.
    EXPECT_EQ(ServiceLocator::Resolve<Settings>(), &g_sceneSettings);
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Scenes/Empty"));
    Step();
    // The scene's binders went with their scene; the project's stayed.
    EXPECT_EQ(ServiceLocator::Resolve<Settings>(), &g_projectSettings);
    // The World copy was registered by binder A under A's layer, so it left the registry along
    // with that binder.
    EXPECT_EQ(ServiceLocator::Resolve<IWorld>(), nullptr);
}

TEST_F(ServicesTest, OneWaveRegistersEverythingBeforeTemplatesAndCallbacks) {
    // Discards what the project binder wrote during start-up, leaving the scene's wave alone in
    // the trace.
    g_trace.clear();
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Scenes/Game"));
    Step();
    // The project took layer 1, so A and B get 2 and 3. World wakes after both registrations
    // although it belongs to A, the first binder, and the callbacks wait until the copy has been
    // made.
    const std::vector<std::string> want = {
        "A.Register(layer 2)", "B.Register(layer 3)", "World.Awake", "A.Registered", "B.Registered",
    };
    EXPECT_EQ(g_trace, want);
    // The lookup returns the interface; the cast back to World is needed to read what it saw while
    // waking.
    auto* world = dynamic_cast<World*>(ServiceLocator::Resolve<IWorld>());
    ASSERT_NE(world, nullptr);
    // The inactive binder B of the same wave had registered its settings.
    EXPECT_EQ(world->seenSettings, 2);
    EXPECT_EQ(world->GetSceneObject()->Name(), "TheWorld");
}

// Guards the choice of a destruction listener: B never wakes, yet destroying it must take its
// settings out of the registry.
TEST_F(ServicesTest, InactiveBinderUnregistersWhenDestroyed) {
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Scenes/Game"));
    Step();
    std::vector<TestBinder*> binders;
    // The flag includes inactive objects; without it B would not be found.
    Engine::FindObjectsOfType(binders, true);
    TestBinder* b = nullptr;
    for (auto* candidate : binders) {
        if (candidate->label == "B") b = candidate;
    }
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->HasAwoken());  // initialised by the wave, never woken
    Engine::Destroy(b->GetSceneObject());
    Step();
    EXPECT_EQ(ServiceLocator::Resolve<Settings>(), &g_projectSettings);
}

TEST_F(ServicesTest, BinderHelpersKeepTheirParallelLists) {
    // Without a wave the binder never takes a layer and stays at 0. That still differs from the
    // project's layer 1, so the two do not disturb each other.
    auto* object = Engine::SceneObject::Create("Loose", nullptr, false);
    auto* binder = object->AddComponent<TestBinder>();  // inactive: no wave
    Settings s(9);
    EXPECT_FALSE(binder->Register<Settings>(nullptr));
    EXPECT_TRUE(binder->Register<Settings>(&s));
    // The loose binder's entry lies on top of the project's, and removing it below uncovers the
    // project's again.
    EXPECT_EQ(ServiceLocator::Resolve<Settings>(), &s);
    EXPECT_TRUE(binder->UnregisterService(&s));
    EXPECT_EQ(ServiceLocator::Resolve<Settings>(), &g_projectSettings);
    EXPECT_TRUE(binder->RegisteredServices().empty());
    Other other;
    // The type check comes before registration, so the failed call leaves no record behind.
    EXPECT_THROW(binder->RegisterChecked<Settings>(&other), Engine::InvalidOperationError);
    EXPECT_TRUE(binder->ReplaceOrRegister<Settings>(&s));
    // The first call finds nothing to remove and registers; this one removes that entry and adds
    // it again. The list must end with one record, not two.
    EXPECT_TRUE(binder->ReplaceOrRegister<Settings>(&s));
    EXPECT_EQ(binder->RegisteredServices().size(), 1u);
    binder->UnregisterAll();
    EXPECT_EQ(ServiceLocator::Resolve<Settings>(), &g_projectSettings);
}

// --- singletons ------------------------------------------------------------------------

class AutoThing : public Utils::UniqueAuto<AutoThing> {
    SA_COMPONENT(AutoThing, "Tests.Services.AutoThing", Utils::UniqueAuto<AutoThing>)

public:
    // Counts the calls to AwakeUniqueInstance, so a repeated or missing one shows up in the
    // number.
    int woke = 0;

protected:
    void AwakeUniqueInstance() override { ++woke; }
};

class Persistent : public Utils::UniqueAutoPersistent<Persistent> {
    SA_COMPONENT(Persistent, "Tests.Services.Persistent", Utils::UniqueAutoPersistent<Persistent>)
};

class Single : public Utils::Unique<Single> {
    SA_COMPONENT(Single, "Tests.Services.Single", Utils::Unique<Single>)

public:
    // Stays 0 on an instance that was turned away, which is how the second one is recognised.
    int woke = 0;

protected:
    void AwakeUniqueInstance() override { ++woke; }
};

TEST_F(ServicesTest, UniqueAutoCreatesOnceAndNamesWithTheFullName) {
    AutoThing* a = AutoThing::Get();
    ASSERT_NE(a, nullptr);
    // The created object is named after the full name given to SA_COMPONENT, not the bare class
    // name.
    EXPECT_EQ(a->GetSceneObject()->Name(), "Tests.Services.AutoThing");
    EXPECT_EQ(a->woke, 1);
    EXPECT_EQ(AutoThing::Get(), a);
    EXPECT_EQ(Engine::CountObjectsOfType<AutoThing>(), 1u);
}

TEST_F(ServicesTest, UniqueDestroysTheSecondInstance) {
    auto* first = Engine::SceneObject::Create("First")->AddComponent<Single>();
    // The reference allows the test to ask after Step whether the object still exists.
    Engine::Ref<Engine::SceneObject> secondObject = Engine::SceneObject::Create("Second");
    auto* second = secondObject->AddComponent<Single>();
    EXPECT_EQ(Single::Get(), first);
    // The rejected instance is still readable here, because its object goes only during the
    // following Step. It must not have been woken as the unique one.
    EXPECT_EQ(second->woke, 0);
    Step();
    EXPECT_FALSE(secondObject);
}

TEST_F(ServicesTest, UniqueAutoPersistentReadsEmptyOnceDestroyed) {
    Persistent* p = Persistent::Get();
    ASSERT_NE(p, nullptr);
    // The object lives in the persistent scene, so loading another scene is not what removes it;
    // the test has to destroy it explicitly.
    EXPECT_TRUE(p->GetSceneObject()->GetScene()->IsPersistent());
    Engine::Destroy(p->GetSceneObject());
    Step();
    EXPECT_EQ(Persistent::Get(), nullptr);  // and never recreated for the run
    // Confirms that the Get call above did not quietly create a replacement.
    EXPECT_EQ(Engine::CountObjectsOfType<Persistent>(), 0u);
}

class GameConfig : public Utils::SingletonSettingsAsset<GameConfig> {
    SA_SETTINGS(GameConfig, "Tests.Services.GameConfig", Utils::SingletonSettingsAsset<GameConfig>)

public:
    // The default of 1 differs from the 7 set by the registered resource, so reading 7 proves that
    // the resource was used and not a fresh object.
    int level = 1;
};

class OtherConfig : public Utils::SingletonSettingsAsset<OtherConfig> {
    SA_SETTINGS(OtherConfig, "Tests.Services.OtherConfig", Utils::SingletonSettingsAsset<OtherConfig>)
};

TEST_F(ServicesTest, SingletonSettingsAssetLoadsByItsShortName) {
    // The key is the short class name, without the Tests.Services prefix of the full type name.
    Engine::Resources::RegisterSettings("GameConfig", [] {
        auto asset = std::make_unique<GameConfig>();
        asset->level = 7;
        return asset;
    });
    GameConfig* config = GameConfig::Get();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->level, 7);
    EXPECT_EQ(GameConfig::Get(), config);
    EXPECT_EQ(GameConfig::FileName(), "GameConfig");
    // No resource of that name and none in memory: none.
    EXPECT_EQ(OtherConfig::Get(), nullptr);
}

TEST_F(ServicesTest, UniqueAnyCreatesOnFirstUse) {
    // Settings has no singleton base of its own. The wrapper supplies the shared instance, and the
    // second call must return the same pointer.
    Settings* s = Utils::UniqueAny<Settings>::Get();
    EXPECT_EQ(Utils::UniqueAny<Settings>::Get(), s);
}

}  // namespace
}  // namespace Framework
