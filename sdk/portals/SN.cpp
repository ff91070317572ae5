/*
 * Chooses one platform for the run, starts it with its modules and then answers the callers that
 * waited. Initialize queues a callback and enters InitializeInternal, which finds the settings,
 * builds the candidates once and calls Init on the chosen platform. Init collects the modules, and
 * InitModules walks them through their completion callbacks until the last one reaches
 * FlushCallbacks. That sets _complete and empties the static queue. _chosen is set before the
 * modules start, so Manager can return a platform whose modules are not ready yet.
 */
#include "sdk/portals/SN.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "framework/utils/StaticResets.h"
#include "framework/utils/WebHelpers.h"
#include "sdk/portals/SocialModules.h"
#include "sdk/portals/SocialPlatforms.h"

namespace SNLibrary {

BuildTarget CurrentBuildTarget() {
    return Engine::Application::Platform() == "WebGL" ? BuildTarget::WebGL : BuildTarget::Android;
}

// --- modules and settings ----------------------------------------------------------------

const Engine::TypeInfo* SocialModule::Platform() const {
    return manager != nullptr ? &manager->Platform() : nullptr;
}

SocialModuleDefinition& SocialModuleDefinition::operator=(const SocialModuleDefinition& other) {
    // Needed because the map is cleared before the other one is read: assigning a definition to
    // itself would leave it empty.
    if (this == &other) return *this;
    moduleType = other.moduleType;
    networkModuleMap.Clear();
    for (const auto& [key, module] : other.networkModuleMap) networkModuleMap.Set(key, module);
    networkModuleMap.keyData = other.networkModuleMap.keyData;
    networkModuleMap.valueData = other.networkModuleMap.valueData;
    return *this;
}

std::shared_ptr<SocialModule> SocialModuleDefinition::GetPlatformImplementationType(const Engine::TypeInfo& platform) const {
    if (const auto* found = networkModuleMap.Find(Framework::Utils::SerializableType(platform))) return *found;
    // A family that is served alike everywhere needs just one entry, under the default platform.
    // Google Play without an entry of its own then gets that module.
    if (const auto* fallback = networkModuleMap.Find(Framework::Utils::SerializableType(DefaultSocialPlatform::StaticType()))) {
        return *fallback;
    }
    return nullptr;
}

// This value counts only while forceChangeDefaultPlatform is on; InitializeInternal does not read
// it otherwise.
SocialSettings::GlobalSettings::GlobalSettings() : forceDefaultPlatform(DefaultSocialPlatform::StaticType()) {}

SocialSettings::DebugSettings::DebugSettings() : platformType(&DefaultSocialPlatform::StaticType()) {}

void SocialSettings::DebugSettings::VkSettings::ParseFrom(std::string_view iframeUrl) {
    const auto query = Framework::Web::GETParameters::ParseParametersFromURL(iframeUrl);
    // A key that the parser returns overwrites the field even when its value is empty; only a
    // missing key leaves it alone.
    const auto take = [&](const char* key, std::string& into) {
        if (auto it = query.find(key); it != query.end()) into = it->second;
    };
    take("api_id", appId);
    take("sid", sid);
    take("secret", secret);
    take("viewer_id", viewerId);
    take("auth_key", authKey);
}

// All modules are entered under the default platform, and the lookup falls back to that entry, so
// they also serve when another platform is chosen. As the first definition has no other key, the
// candidates can only be Google Play and the default platform.
std::unique_ptr<SocialSettings> SocialSettings::MakeFallback() {
    auto s = std::make_unique<SocialSettings>();
    const auto add = [&](const Engine::TypeInfo& family, std::shared_ptr<SocialModule> module) {
        SocialModuleDefinition d;
        d.moduleType = family;
        d.networkModuleMap.Set(Framework::Utils::SerializableType(DefaultSocialPlatform::StaticType()), std::move(module));
        s->activeModulesDefinition.push_back(std::move(d));
    };
    add(AdsModule::StaticType(), std::make_shared<AdsModuleDefault>());
    add(ScoreModule::StaticType(), std::make_shared<ScoreModule>());
    add(InitializationDataModule::StaticType(), std::make_shared<InitializationDataModule>());
    add(InitializeModule::StaticType(), std::make_shared<InitializeModule>());
    return s;
}

// --- SocialPlatform ----------------------------------------------------------------------

void SocialPlatform::Init(Callback onComplete) {
    onInitComplete = std::move(onComplete);
    // Emptied first so that a second Init does not start the earlier modules again next to the new
    // ones.
    modules.clear();
    if (settings != nullptr) {
        for (const SocialModuleDefinition& definition : settings->activeModulesDefinition) {
            std::shared_ptr<SocialModule> module = definition.GetPlatformImplementationType(Platform());
            if (!module) {
                // A family without a module does not stop start-up. It is logged and left out, and
                // Module returns null for it afterwards.
                Engine::Log::Error("[SocialPlatform] couldn't find module implementation " +
                                   definition.moduleType.Name() + "!");
            } else if (module->IsSupported()) {
                // Modules are appended in the order of the settings, which is also the order in
                // which InitModules starts them.
                modules.push_back(std::move(module));
            } else {
                Engine::Log::Info("[SocialPlatform] module " + module->GetType().Name() + " is not supported!");
            }
        }
    }
    InternalInit([this] { InitModules(0); });
}

// Each step passes the next index on as the module's completion callback, so a module that
// finishes on a later frame holds back those after it. An index past the end finishes start-up,
// and so an empty list completes at once. A module must report exactly once: without a report
// start-up stops there, and a second one would start the following modules again.
void SocialPlatform::InitModules(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= modules.size()) {
        if (onInitComplete) onInitComplete();
        return;
    }
    SocialModule& module = *modules[static_cast<std::size_t>(index)];
    // Set before Init because Platform and Module on the module return null without a manager. All
    // modules are collected by now, so Init can find a sibling that has not started yet.
    module.manager = this;
    module.Init([this, index] { InitModules(index + 1); });
}

bool SocialPlatform::ShowSponsorLogo() const {
    const auto* data = Module<InitializationDataModule>();
    return data != nullptr && data->showSponsorLogo;
}

std::string SocialPlatform::GetSponsorUrl() const {
    const auto* data = Module<InitializationDataModule>();
    return data != nullptr ? data->sponsorUrl.Value() : std::string();
}

std::string SocialPlatform::GetAndroidDownloadLink() const {
    std::string id = alternativeAndroidBundleId;
    // A fetched id wins over the one in the settings, which is used until a download has delivered
    // something acceptable.
    if (id.empty() && settings != nullptr) id = settings->globalSettings.androidAppPackage.Value();
    return "market://details?id=" + id;
}

std::string SocialPlatform::GetIOSDownloadLink() const {
    std::string id = alternativeIOSAppID;
    if (id.empty() && settings != nullptr) id = settings->globalSettings.iosAppID.Value();
    return std::string(kIosStoreAppPage) + id;
}

namespace {
// A store id fetched from the web goes into a store address: only plain
// package-name characters are taken.
bool IsPlainStoreId(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id) {
        // Explicit ranges keep the locale out of the test. One bad character refuses the whole
        // text, so "com.example.other" passes but the same text with a line break at its end does
        // not.
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}
}  // namespace

void SocialPlatform::LoadAlternativeMobileAppBundleId() {
    if (settings == nullptr) return;
    // The platform outlives its downloads: SN keeps it for the whole run.
    if (const std::string url = settings->globalSettings.alternativeAndroidAppPackageUrl.Value(); !url.empty()) {
        SimpleWebLoader::Load(url, [this](const std::string& text) {
            if (IsPlainStoreId(text)) alternativeAndroidBundleId = text;
            else Engine::Log::Warning("[SocialPlatform] the alternative Android package id is not a package name; ignored");
        }, {});
    }
    if (const std::string url = settings->globalSettings.alternativeIOSAppIDUrl.Value(); !url.empty()) {
        SimpleWebLoader::Load(url, [this](const std::string& text) {
            if (IsPlainStoreId(text)) alternativeIOSAppID = text;
            else Engine::Log::Warning("[SocialPlatform] the alternative iOS app id is not an id; ignored");
        }, {});
    }
}

// --- SN ----------------------------------------------------------------------------------

SN* SN::Existing() { return Framework::Utils::Detail::SingletonInstance<SN>::Instance().Get(); }

// The queue is static and outlives the SN instance. Without this, callers left over from one
// application load would be answered in the next.
void SN::ReInitStatic() { onCompleteCallbacks.clear(); }

// True from the moment a platform is chosen, while its modules may still be starting. Code that
// needs the modules waits for the callback of Initialize.
bool SN::Initialized() {
    SN* sn = Existing();
    return sn != nullptr && sn->_chosen != nullptr;
}

SocialPlatform* SN::Manager() {
    SN* sn = Existing();
    return sn != nullptr ? sn->_chosen : nullptr;
}

const Engine::TypeInfo* SN::Platform() {
    SocialPlatform* m = Manager();
    return m != nullptr ? &m->Platform() : nullptr;
}

// Must come before the choice: once _chosen is set, InitializeInternal returns without reading
// this value. Null lifts the force again.
void SN::ForceSwitchPlatform(const Engine::TypeInfo* platformType) { Get()->forcedPlatformFromScript = platformType; }

void SN::FlushCallbacks() {
    // A callback may call Initialize again; it is answered at once, since
    // start-up is complete by now, and never lands in the list being run.
    if (SN* sn = Existing()) sn->_complete = true;
    std::vector<Callback> waiting = std::move(onCompleteCallbacks);
    // A moved-from vector may hold anything, so it is cleared to be certainly empty before
    // callbacks run.
    onCompleteCallbacks.clear();
    for (Callback& callback : waiting) {
        if (callback) callback();
    }
}

void SN::Initialize(Callback onComplete) {
    Framework::StaticResets::Add(&ReInitStatic);
    // Only a finished start-up answers at once: a platform chosen while its
    // modules still start would answer a later caller before earlier ones.
    if (SN* sn = Existing(); sn != nullptr && sn->_complete) {
        if (onComplete) onComplete();
        return;
    }
    // Queued before Get, which can create the instance: with autoInitialize set, start-up may
    // begin from there, and this caller must already be in the list. An empty callback is queued
    // too and skipped by FlushCallbacks.
    onCompleteCallbacks.push_back(std::move(onComplete));
    SN* sn = Get();
    // The flag is not reset after start-up, so later callers only join the queue and a second run
    // is not begun.
    if (sn == nullptr || sn->initializing) return;
    sn->InitializeInternal(&FlushCallbacks);
}

void SN::AwakeUniqueInstance() {
    Framework::StaticResets::Add(&ReInitStatic);
    if (autoInitialize) InitializeInternal(&FlushCallbacks);
}

// Google Play always comes first, followed by the keys of the first module definition; maps of
// later definitions are not consulted. The order matters because the first candidate whose
// conditions hold is chosen, so a platform that always accepts belongs at the end of that map.
void SN::BuildCandidates(const SocialSettings& s) {
    _candidatesBuilt = true;
    socialPlatformTypes = {&GooglePlaySocialPlatform::StaticType()};
    const auto keep = [this](const Engine::TypeInfo* type) {
        std::unique_ptr<SocialPlatform> platform = MakeSocialPlatform(type);
        if (platform && platform->IsAvailableOnThisPlatform()) socialPlatformInstances.push_back(std::move(platform));
    };
    for (const Engine::TypeInfo* type : socialPlatformTypes) keep(type);
    if (s.activeModulesDefinition.empty()) return;
    for (const auto& [key, module] : s.activeModulesDefinition.front().networkModuleMap) {
        (void)module;
        const Engine::TypeInfo* type = key.SystemType();
        if (type == nullptr) continue;
        bool known = false;
        // Google Play is in the list already, and settings that map it as well would otherwise add
        // a second instance of it.
        for (const Engine::TypeInfo* t : socialPlatformTypes) known = known || t == type;
        if (known) continue;
        socialPlatformTypes.push_back(type);
        keep(type);
    }
}

void SN::InitializeInternal(Callback onComplete) {
    initializing = true;
    if (_chosen != nullptr) {
        if (onComplete) onComplete();
        return;
    }
    if (!settings) settings = Engine::Resources::Load<SocialSettings>(SocialSettings::kResourceName);
    const SocialSettings* s = settings.Get();
    if (s == nullptr) {
        Engine::Log::Error(
            "[SocialNetwork] Couldn't find SocialSettings in the resources: the settings asset belongs in the "
            "resources folder as \"SocialSettings\". Starting the default platform with its default modules.");
        if (!_fallbackSettings) _fallbackSettings = SocialSettings::MakeFallback();
        s = _fallbackSettings.get();
    }

    if (!_candidatesBuilt) BuildCandidates(*s);
    Engine::Log::Info("[SocialNetwork] Available platforms:");
    for (const auto& candidate : socialPlatformInstances) Engine::Log::Info("\t" + candidate->Platform().Name());
    Engine::Log::Info("[SocialNetwork] Initializing");

    const Engine::TypeInfo* chosenType = nullptr;
    // Conditions are asked in candidate order and the first that holds wins; the ones after it are
    // not asked.
    for (const auto& candidate : socialPlatformInstances) {
        if (candidate->ValidateConditions()) {
            chosenType = &candidate->Platform();
            break;
        }
    }
    if (s->globalSettings.forceChangeDefaultPlatform) chosenType = s->globalSettings.forceDefaultPlatform.SystemType();
    // Applied last, so a script overrides the settings, and both override the conditions. Either
    // may name a type that is not among the candidates; the search below then finds nothing.
    if (forcedPlatformFromScript != nullptr) chosenType = forcedPlatformFromScript;

    for (auto& candidate : socialPlatformInstances) {
        if (chosenType != nullptr && &candidate->Platform() == chosenType) {
            _chosen = candidate.get();
            break;
        }
    }
    if (_chosen == nullptr) {
        // Reached when no candidate fits, for example when CrazyGames is forced on the phone
        // build. This object is owned by manager, while other choices stay owned by the candidate
        // list; _chosen merely points at one or the other.
        manager = std::make_unique<DefaultSocialPlatform>();
        _chosen = manager.get();
    }
    // The platform keeps a bare pointer, so the settings have to live in a member, either settings
    // or _fallbackSettings, and not in a local.
    _chosen->settings = s;
    _chosen->Init(std::move(onComplete));
}

void SN::PendingActionForSeconds(Callback action, float seconds) { StartRoutine(PendingRoutine(std::move(action), seconds)); }

// Both parameters are taken by value because the coroutine keeps them across the wait, when the
// caller's own objects may be gone.
Engine::Routine SN::PendingRoutine(Callback action, float seconds) {
    co_yield Engine::WaitSeconds{seconds};
    if (action) action();
}

// --- SNService ---------------------------------------------------------------------------

std::unique_ptr<SNService>& SNService::Instance() {
    static std::unique_ptr<SNService> instance;
    return instance;
}
SNService* SNService::SetInstance(std::unique_ptr<SNService> service) {
    // Replacing the service destroys the previous one, so pointers obtained earlier from Current
    // become invalid. Passing null leaves no service set.
    Instance() = std::move(service);
    return Instance().get();
}
SNService* SNService::Current() { return Instance().get(); }

}  // namespace SNLibrary
