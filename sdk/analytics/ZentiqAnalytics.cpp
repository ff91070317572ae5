/*
 * Sits between the game and the analytics client: it creates the client, forwards events to it and
 * reads remote values from it. Events tracked before Initialize wait in a queue, which Initialize
 * then sends in order. InitGameAnalytics has to create the client before that, because an
 * initialized object with no client drops events. Remote reads give the caller's default until the
 * client reports its configuration ready, either at once in Initialize or later through a polling
 * routine; the waiting callbacks run at that moment.
 */
#include "sdk/analytics/ZentiqAnalytics.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/services/ServiceLocator.h"
#include "sdk/analytics/ABTestsData.h"
#include "sdk/analytics/RemoteValues.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {

namespace {

// Start and finish events share this name, so both belong to the same progression.
constexpr const char* kGameProgression = "game";

Engine::Preferences& Prefs() { return Engine::Preferences::Shared(); }

// A missing key counts as 0, so the first call stores 1. The save follows each step at once
// instead of waiting for a later one.
void IncrementPref(const char* key) {
    Prefs().SetInt(key, Prefs().GetInt(key, 0) + 1);
    (void)Prefs().Save();  // the store logs a failed save itself
}

// The facade's own line, in its format when the SDK object lives.
void ZentiqLog(const std::string& message) {
    if (Zentiq* z = Zentiq::Instance()) {
        z->Log(message);
    } else if (Zentiq::LogEnabled()) {
        Engine::Log::Info("[Zentiq] " + message);
    }
}

ABTestsData* FindTestsData() {
    // A registered instance wins over the asset. The result can be null, and callers must test for
    // it.
    if (ABTestsData* data = ServiceLocator::Resolve<ABTestsData>()) return data;
    return Engine::Resources::Load<ABTestsData>(ABTestsData::AssetName);
}

// Keys a developer keeps out of the repository override the settings' own.
void ApplyKeyOverrides(GameAnalyticsSettings& keys) {
    const ZentiqKeys* local = Engine::Resources::Load<ZentiqKeys>(ZentiqKeys::AssetName);
    if (local == nullptr) return;
    // Each field is replaced on its own: a local asset that fills only androidGameKey leaves the
    // other three keys as the settings have them.
    if (!local->androidGameKey.empty()) keys.androidGameKey = local->androidGameKey;
    if (!local->androidSecretKey.empty()) keys.androidSecretKey = local->androidSecretKey;
    if (!local->iosGameKey.empty()) keys.iosGameKey = local->iosGameKey;
    if (!local->iosSecretKey.empty()) keys.iosSecretKey = local->iosSecretKey;
}

}  // namespace

void ZentiqAnalytics::Log(const std::string& message) const {
    if (Zentiq::LogEnabled()) Engine::Log::Info("[ZentiqAnalytics] " + message);
}

// ---- set-up ----

void ZentiqAnalytics::AddOrUpdatePlatform(AnalyticsSdkSettings& settings, AnalyticsPlatform platform,
                                          const std::string& gameKey, const std::string& secretKey) {
    auto at = std::find_if(settings.platforms.begin(), settings.platforms.end(),
                           [platform](const AnalyticsPlatformKeys& p) { return p.platform == platform; });
    if (at == settings.platforms.end()) {
        settings.platforms.push_back(AnalyticsPlatformKeys{platform, {}, {}, {}});
        // push_back may move the vector's storage and invalidates the end iterator, so the
        // position is taken again from the new entry.
        at = settings.platforms.end() - 1;
    }
    // Runs for new and existing entries alike, so keys that came with the template are
    // overwritten.
    at->gameKey = gameKey;
    at->secretKey = secretKey;
    at->build = Engine::Application::Version();
}

void ZentiqAnalytics::RemovePlatform(AnalyticsSdkSettings& settings, AnalyticsPlatform platform) {
    // Removes every entry of the platform and does nothing when there is none.
    std::erase_if(settings.platforms, [platform](const AnalyticsPlatformKeys& p) { return p.platform == platform; });
}

void ZentiqAnalytics::InitGameAnalytics() {
    ZentiqLog("Initializing GameAnalytics");
    // This check has to come before Instantiate below, which itself adds a component of this type.
    if (Engine::FindObjectOfType<AnalyticsSdkComponent>(true) != nullptr) {
        throw Engine::EngineError(
            "Looks like GameAnalytics has been added manually to the scene. please remove your GameAnalytics object");
    }
    const ZentiqSettings* settings = Zentiq::Settings();
    // A copy, so the overrides never write into the shared settings. Without settings it starts
    // from defaults, which the local keys can still fill.
    GameAnalyticsSettings keys = settings != nullptr ? settings->gameAnalyticsSettings : GameAnalyticsSettings{};
    ApplyKeyOverrides(keys);
    const Engine::SceneObject* original =
        keys.gameAnalyticsTemplate.empty() ? nullptr
                                           : Engine::Resources::Load<Engine::SceneObject>(keys.gameAnalyticsTemplate);
    const AnalyticsSdkComponent* originalSdk =
        original != nullptr ? original->GetComponent<AnalyticsSdkComponent>() : nullptr;
    // An empty template name, a template that does not load and one without the component all end
    // here, with _sdk not assigned.
    if (originalSdk == nullptr) {
        Engine::Log::Warning("[ZentiqAnalytics] No analytics template '" + keys.gameAnalyticsTemplate +
                           "' with an analytics component: events stay pending");
        return;
    }
    // From here on the code changes the instance and not the template it was made from.
    AnalyticsSdkComponent* sdk = Engine::Instantiate(originalSdk);
    _sdk = sdk;
    AnalyticsSdkSettings& sdkSettings = sdk->SdkSettings();
    // Both keys are needed. If either is empty, an Android entry inherited from the template is
    // removed, so the client does not start with half a pair.
    if (keys.androidGameKey.empty() || keys.androidSecretKey.empty()) {
        RemovePlatform(sdkSettings, AnalyticsPlatform::Android);
    } else {
        AddOrUpdatePlatform(sdkSettings, AnalyticsPlatform::Android, keys.androidGameKey, keys.androidSecretKey);
    }
    sdkSettings.infoLogBuild = true;
    sdkSettings.infoLogEditor = true;
    Engine::SceneObject* object = sdk->GetSceneObject();
    Engine::SceneManager::SurviveSceneLoads(object);
    object->SetActive(true);
    // The allowed values of dimension 3 are the running tests, so the stored
    // group can be reported; clearing them would refuse every group.
    ABTestsData* tests = FindTestsData();
    if (tests != nullptr) {
        tests->InitializeTests();
        sdkSettings.customDimensions03 = tests->RunningTests();
    } else {
        // No group is reported without tests data, so no value needs to be allowed, and a list
        // inherited from the template is dropped.
        sdkSettings.customDimensions03.clear();
    }
    // Platforms, log flags and allowed dimension values must be in place by now, since the client
    // starts from them; the player's group follows once it has started.
    sdk->Initialize();
    if (tests != nullptr && ABTestsData::CanSendGAEvents()) {
        const std::string group = tests->PlayerTest();
        // A player in no test has an empty group, and the dimension is then left unset.
        if (!group.empty()) sdk->SetCustomDimension03(group);
    }
}

void ZentiqAnalytics::Initialize() {
    // Makes later calls harmless: the launch is counted once and only one polling routine is
    // started.
    if (_initialized) return;
    IncrementPref(kAppLaunchCountKey);
    // Must be set before the queue is sent. The Track calls test this flag, and with it still
    // false they would put each event back in the queue.
    _initialized = true;
    // Events tracked before go out first, also before anything a
    // configuration callback tracks.
    SendPendingEvents();
    AnalyticsSdkComponent* sdk = _sdk.Get();
    // When the configuration is already there, the callbacks run inside this call and no routine
    // is started.
    if (sdk != nullptr && sdk->IsRemoteConfigsReady()) {
        SetRemoteConfigReady();
        return;
    }
    // The SDK object is the preferred host for the routine, with the client as fallback. With
    // neither, nothing polls, and remote reads keep giving defaults.
    Engine::Behaviour* host = Zentiq::Instance();
    if (host == nullptr) host = sdk;
    if (host == nullptr) {
        Engine::Log::Warning("[ZentiqAnalytics] No SDK object: remote configuration is not polled");
        return;
    }
    host->StartRoutine(WaitForRemoteConfig());
}

Engine::Routine ZentiqAnalytics::WaitForRemoteConfig() {
    for (;;) {
        // Looked up again on each round, because the client may go away during a wait. Without a
        // client the loop simply keeps waiting.
        AnalyticsSdkComponent* sdk = _sdk.Get();
        if (sdk != nullptr && sdk->IsRemoteConfigsReady()) break;
        co_yield Engine::WaitSeconds{kRemoteConfigPollSeconds};
    }
    SetRemoteConfigReady();
}

void ZentiqAnalytics::SetRemoteConfigReady() {
    // Set before the callbacks run, so they can already read remote values, and a callback they
    // add runs at once instead of joining the list being walked.
    _remoteConfigReady = true;
    RunRemoteConfigCallbacks();
}

void ZentiqAnalytics::RunRemoteConfigCallbacks() {
    // A throwing callback stops the rest and leaves the list as it is.
    for (std::size_t i = 0; i < _onRemoteConfigReadyCallbacks.size(); ++i) {
        // Calling a copy keeps the function alive even if the list changes while it runs.
        std::function<void()> action = _onRemoteConfigReadyCallbacks[i];
        if (action) action();
    }
    _onRemoteConfigReadyCallbacks.clear();
}

void ZentiqAnalytics::AddOnRemoteConfigReadyCallback(std::function<void()> action) {
    if (!action) return;
    // A late caller gets its action run right here, before this method returns.
    if (_remoteConfigReady) {
        action();
    } else {
        _onRemoteConfigReadyCallbacks.push_back(std::move(action));
    }
}

void ZentiqAnalytics::SendPendingEvents() {
    Log("Send GA pending events");
    std::vector<GameAnalyticsPendingEvent> pending;
    // The swap empties the member first, so the loop walks a local list that nothing called from
    // it can change.
    pending.swap(_beforeInitPendingGAEvents);
    for (const GameAnalyticsPendingEvent& e : pending) {
        switch (e.type) {
            // Queued names are still raw; Track_CustomEvent cleans them as it sends.
            case GAEventType::Design: Track_CustomEvent(e.name); break;
            case GAEventType::DesignWithArgument: Track_CustomEvent(e.name, e.value); break;
            case GAEventType::Progression: {
                std::vector<std::string> names;
                // Rebuilds the list of one to three names in their order, leaving out the unset
                // ones.
                for (const auto* p : {&e.progression01, &e.progression02, &e.progression03}) {
                    if (p->has_value()) names.push_back(**p);
                }
                SendProgression(e.progressionStatus, std::move(names), e.score);
                break;
            }
        }
    }
}

// ---- remote values ----

std::optional<std::string> ZentiqAnalytics::RemoteText(const std::string& key) const {
    const AnalyticsSdkComponent* sdk = _sdk.Get();
    if (!_remoteConfigReady || sdk == nullptr) return std::nullopt;
    std::optional<std::string> text = sdk->GetRemoteConfigsValueAsString(key);
    // An empty text counts as a missing key, so the getters fall back to their default and
    // IsRemoteValueExist says false.
    if (!text || text->empty()) return std::nullopt;
    return text;
}

// The first settled answer for a key is kept and returned from then on. That includes the default
// for a missing key: after a call with default 5, a call with default 9 still gives 5. Text that
// does not parse is not kept, so each call then gets its own default.
int ZentiqAnalytics::GetRemoteIntValue(const std::string& key, int defaultValue) {
    // Returning before the cache is touched keeps early defaults out of it; otherwise they would
    // hide the real values later.
    if (!_remoteConfigReady) return defaultValue;
    if (const auto it = _intRemoteValues.find(key); it != _intRemoteValues.end()) return it->second;
    int value = defaultValue;
    if (const std::optional<std::string> text = RemoteText(key)) {
        const std::optional<int> parsed = RemoteValues::ParseInt(*text);
        if (!parsed) return defaultValue;
        value = *parsed;
    }
    _intRemoteValues.emplace(key, value);
    return value;
}

float ZentiqAnalytics::GetRemoteFloatValue(const std::string& key, float defaultValue) {
    if (!_remoteConfigReady) return defaultValue;
    if (const auto it = _floatRemoteValues.find(key); it != _floatRemoteValues.end()) return it->second;
    float value = defaultValue;
    if (const std::optional<std::string> text = RemoteText(key)) {
        const std::optional<float> parsed = RemoteValues::ParseFloat(*text);
        if (!parsed) return defaultValue;
        value = *parsed;
    }
    _floatRemoteValues.emplace(key, value);
    return value;
}

std::string ZentiqAnalytics::GetRemoteStringValue(const std::string& key, const std::string& defaultValue) {
    if (!_remoteConfigReady) return defaultValue;
    if (const auto it = _stringRemoteValues.find(key); it != _stringRemoteValues.end()) return it->second;
    // Text needs no parsing, so once the configuration is ready the first answer, remote or
    // default, is always kept.
    std::string value = RemoteText(key).value_or(defaultValue);
    _stringRemoteValues.emplace(key, value);
    return value;
}

// Asks the client directly and not the caches, so a key whose default was cached still counts as
// missing. Before the configuration is ready the answer is false.
bool ZentiqAnalytics::IsRemoteValueExist(const std::string& key) { return RemoteText(key).has_value(); }

// ---- events ----

std::string ZentiqAnalytics::EventName(const std::string& name) {
    std::string out = name;
    std::replace(out.begin(), out.end(), '\t', '_');
    // Together the two passes turn "level 1\tdone" into "level_1_done". Only design events go
    // through here; progression names are sent as given.
    std::replace(out.begin(), out.end(), ' ', '_');
    return out;
}

void ZentiqAnalytics::Track_CustomEvent(const std::string& name) {
    if (!_initialized) {
        // The 0.0f only fills the field; the Design type makes the replay call the overload
        // without a value.
        _beforeInitPendingGAEvents.push_back({GAEventType::Design, name, 0.0f, {}, {}, {}, {}, {}});
        return;
    }
    if (AnalyticsSdkComponent* sdk = _sdk.Get()) sdk->NewDesignEvent(EventName(name), std::nullopt);
}

void ZentiqAnalytics::Track_CustomEvent(const std::string& name, float value) {
    if (!_initialized) {
        // The separate type keeps a real value of 0 distinct from an event with no value.
        _beforeInitPendingGAEvents.push_back({GAEventType::DesignWithArgument, name, value, {}, {}, {}, {}, {}});
        return;
    }
    if (AnalyticsSdkComponent* sdk = _sdk.Get()) sdk->NewDesignEvent(EventName(name), value);
}

void ZentiqAnalytics::SendProgression(GAProgressionStatus status, std::vector<std::string> names,
                                      std::optional<int> score) {
    // The queued event has room for three names, which is the most the overloads below pass.
    if (!_initialized) {
        GameAnalyticsPendingEvent e;
        e.type = GAEventType::Progression;
        e.progressionStatus = status;
        if (names.size() > 0) e.progression01 = names[0];
        if (names.size() > 1) e.progression02 = names[1];
        if (names.size() > 2) e.progression03 = names[2];
        e.score = score;
        _beforeInitPendingGAEvents.push_back(std::move(e));
        return;
    }
    if (AnalyticsSdkComponent* sdk = _sdk.Get()) sdk->NewProgressionEvent(status, names, score);
}

void ZentiqAnalytics::Track_ProgressionEvent(GAProgressionStatus status, const std::string& p1) {
    // nullopt means no score was given, which is not the same as a score of 0.
    SendProgression(status, {p1}, std::nullopt);
}
void ZentiqAnalytics::Track_ProgressionEvent(GAProgressionStatus status, const std::string& p1, int score) {
    SendProgression(status, {p1}, score);
}
void ZentiqAnalytics::Track_ProgressionEvent(GAProgressionStatus status, const std::string& p1, const std::string& p2,
                                             int score) {
    SendProgression(status, {p1, p2}, score);
}
void ZentiqAnalytics::Track_ProgressionEvent(GAProgressionStatus status, const std::string& p1, const std::string& p2,
                                             const std::string& p3, int score) {
    SendProgression(status, {p1, p2, p3}, score);
}

void ZentiqAnalytics::Track_InstantGameStarted() {
    // A game started before Initialize is neither counted nor queued, unlike the plain Track
    // calls.
    if (!_initialized) return;
    InstantGameSessionStarted = true;
    // Counted before the listener is called, so InstantGamesPlayed already includes this game when
    // it runs.
    IncrementPref(kGamePlayCountKey);
    Track_ProgressionEvent(GAProgressionStatus::Start, kGameProgression);
    if (InternalEvents::OnGameStarted) InternalEvents::OnGameStarted();
}

void ZentiqAnalytics::Track_InstantGameFinished(bool playerPossiblySatisfied, float score) {
    if (!_initialized) return;
    // The count went up at the start, so the third game started also finishes as number 3.
    const int count = InstantGamesPlayed();
    // Cleared before the event and the listener, so a listener sees the session as over and may
    // start the next one.
    InstantGameSessionStarted = false;
    Track_ProgressionEvent(playerPossiblySatisfied ? GAProgressionStatus::Complete : GAProgressionStatus::Fail,
                           kGameProgression, Engine::Mathf::TruncToInt(score));
    if (InternalEvents::OnGamePlayed) InternalEvents::OnGamePlayed(count, playerPossiblySatisfied);
}

// Same steps as the overload above, but the event carries no score at all.
void ZentiqAnalytics::Track_InstantGameFinished(bool playerPossiblySatisfied) {
    if (!_initialized) return;
    const int count = InstantGamesPlayed();
    InstantGameSessionStarted = false;
    Track_ProgressionEvent(playerPossiblySatisfied ? GAProgressionStatus::Complete : GAProgressionStatus::Fail,
                           kGameProgression);
    if (InternalEvents::OnGamePlayed) InternalEvents::OnGamePlayed(count, playerPossiblySatisfied);
}

// Holds only after Initialize has counted this launch: on the first launch the count is 0 before
// it and 1 after it, and on the second it becomes 2.
bool ZentiqAnalytics::IsFirstTimeAppLaunched() const { return Prefs().GetInt(kAppLaunchCountKey, 0) == 1; }

// Counts games started, so one that was left unfinished is included.
int ZentiqAnalytics::InstantGamesPlayed() const { return Prefs().GetInt(kGamePlayCountKey, 0); }

}  // namespace ZentiqSDK
