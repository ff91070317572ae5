#pragma once
// The portal layer's facade. At start-up SN picks one platform object for
// the build and the hosting page (the first available candidate whose
// conditions hold, unless the settings or a script force another), hands it
// the modules the settings assign to it, starts the platform, then its
// modules one after another, each once the one before reported completion,
// and finally answers every caller of Initialize in call order.
//
//   SN::Initialize(a); SN::Initialize(b);   // both wait
//   ... last module completes ...           // a(), then b()
//   SN::Initialize(c);                      // c() at once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/io/Json.h"
#include "engine/time/Routine.h"
#include "framework/services/Singletons.h"
#include "framework/utils/SerializableCollections.h"
#include "framework/utils/SerializableType.h"
#include "sdk/portals/PortalUtils.h"

namespace SNLibrary {

class SocialPlatform;
class SocialSettings;

// The build target the platforms check their availability against. The
// runtime's platform name decides: "WebGL" is the browser build, anything
// else the phone build (desktop runs present themselves as the phone).
enum class BuildTarget { Android, WebGL };
BuildTarget CurrentBuildTarget();

// One service family of the portal layer, served per platform.
class SocialModule : public Engine::Typed {
    SA_TYPE(SocialModule, "SNLibrary.SocialModule", Engine::Typed)

public:
    using Callback = std::function<void()>;
    ~SocialModule() override = default;

    // Called once by the platform; must end by calling onComplete.
    virtual void Init(Callback onComplete) = 0;
    virtual bool IsSupported() { return true; }

    const Engine::TypeInfo* Platform() const;
    template <typename T>
    T* Module() const;
    template <typename T>
    T* ManagerAs() const;

    // Set by the platform just before Init.
    SocialPlatform* manager = nullptr;

    SA_JSON_RECORD(SocialModule)
    template <class Self, class V>
    static void JsonFields(Self&, V&) {}
};

// A module family and the module serving it on each platform.
struct SocialModuleDefinition {
    Framework::Utils::SerializableType moduleType;
    Framework::Utils::EngineSerializeReferenceDictionary<Framework::Utils::SerializableType, SocialModule> networkModuleMap;

    SocialModuleDefinition() = default;
    // The map's entries cannot be copied or assigned in place: rebuilt entry by entry.
    SocialModuleDefinition(const SocialModuleDefinition& other) { *this = other; }
    SocialModuleDefinition(SocialModuleDefinition&& other) { *this = other; }
    SocialModuleDefinition& operator=(const SocialModuleDefinition& other);
    SocialModuleDefinition& operator=(SocialModuleDefinition&& other) { return *this = static_cast<const SocialModuleDefinition&>(other); }

    // The platform's module, else the default platform's; null when neither is mapped.
    std::shared_ptr<SocialModule> GetPlatformImplementationType(const Engine::TypeInfo& platform) const;

    SA_JSON_FIELDS(SocialModuleDefinition, moduleType, networkModuleMap)
};

class SocialSettings : public Engine::SettingsAsset {
    SA_SETTINGS(SocialSettings, "SNLibrary.SocialSettings", Engine::SettingsAsset)

public:
    static constexpr const char* kResourceName = "SocialSettings";

    struct GlobalSettings {
        bool hasAndroidDownloadLink = false;
        SecuredString androidAppPackage;
        SecuredString alternativeAndroidAppPackageUrl;
        bool hasIOSDownloadLink = false;
        SecuredString iosAppID;
        SecuredString alternativeIOSAppIDUrl;
        bool forceChangeDefaultPlatform = false;
        Framework::Utils::SerializableType forceDefaultPlatform;
        GlobalSettings();
        SA_JSON_FIELDS(GlobalSettings, hasAndroidDownloadLink, androidAppPackage, alternativeAndroidAppPackageUrl,
                       hasIOSDownloadLink, iosAppID, alternativeIOSAppIDUrl, forceChangeDefaultPlatform,
                       forceDefaultPlatform)
    };

    // Debug values for social-network builds; no settings file holds them and
    // they are never logged (the query carries secrets).
    struct DebugSettings {
        struct VkSettings {
            std::string appId, sid, secret, viewerId, authKey;
            // From the address's query: api_id, sid, secret, viewer_id, auth_key;
            // absent ones stay as they are.
            void ParseFrom(std::string_view iframeUrl);
        };
        struct FbSettings {
            std::string fbAppId, signedRequest;
        };
        struct ApiSettings {
            std::string devServerApi, devServerApiUrl, serverApiTestMode;
        };
        bool debugEnabled = false;
        const Engine::TypeInfo* platformType = nullptr;  // the default platform unless set
        VkSettings vkSettings;
        FbSettings fbSettings;
        ApiSettings apiSettings;
        DebugSettings();
    };

    SocialSettings() = default;
    SocialSettings(const SocialSettings&) = default;

    GlobalSettings globalSettings;
    std::vector<SocialModuleDefinition> activeModulesDefinition;

    // What runs when no settings asset exists: the default platform's
    // adverts, score, start-up data and initialise modules.
    static std::unique_ptr<SocialSettings> MakeFallback();

    SA_JSON_FIELDS(SocialSettings, globalSettings, activeModulesDefinition)
};

// One store or web portal the game can run on.
class SocialPlatform : public Engine::Typed {
    SA_TYPE(SocialPlatform, "SNLibrary.SocialPlatform", Engine::Typed)

public:
    using Callback = std::function<void()>;
    ~SocialPlatform() override = default;

    virtual const Engine::TypeInfo& Platform() const { return GetType(); }
    // This platform is the one hosting the game now.
    virtual bool ValidateConditions() = 0;
    // The platform exists in the running build target.
    virtual bool IsAvailableOnThisPlatform() = 0;
    // Must call onComplete when done.
    virtual void InternalInit(Callback onComplete) = 0;
    virtual void SignIn(Callback /*onComplete*/) {}
    virtual bool HasMoreGamesLink() { return true; }
    virtual void Moregames() {}
    virtual std::string Locale() { return "en_US"; }
    virtual bool CanInvite() { return false; }
    virtual void Invite() {}

    void Init(Callback onComplete);
    void InitModules(int index);
    template <typename T>
    T* Module() const {
        for (const auto& m : modules) {
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    T* As() {
        return dynamic_cast<T*>(this);
    }
    bool Authenticated() const { return authenticated; }
    bool ShowSponsorLogo() const;
    std::string GetSponsorUrl() const;
    bool ShowAndroidDownloadLink() const { return false; }
    std::string GetAndroidDownloadLink() const;
    std::string GetIOSDownloadLink() const;
    // Fetches the alternative store ids named in the settings; failures keep them empty.
    void LoadAlternativeMobileAppBundleId();

    const SocialSettings* settings = nullptr;
    bool authenticated = false;
    Callback onInitComplete;
    std::vector<std::shared_ptr<SocialModule>> modules;
    std::string alternativeAndroidBundleId;
    std::string alternativeIOSAppID;

    static constexpr const char* kIosStoreAppPage = "https://apps.apple.com/us/app/id";
};

// Makes a platform object of a platform type; null for a type that is not one.
std::unique_ptr<SocialPlatform> MakeSocialPlatform(const Engine::TypeInfo* platformType);

class SN : public Framework::Utils::UniqueAutoPersistent<SN> {
    SA_COMPONENT(SN, "SNLibrary.SN", Framework::Utils::UniqueAutoPersistent<SN>)

public:
    using Callback = std::function<void()>;

    SN() = default;
    SN(const SN&) = delete;

    // Starts or joins start-up; onComplete runs once the platform and its
    // modules are ready, or at once when they already are.
    static void Initialize(Callback onComplete);
    static bool Initialized();
    static SocialPlatform* Manager();
    template <typename T>
    static T* ManagerAs() {
        SocialPlatform* m = Manager();
        return m != nullptr ? m->As<T>() : nullptr;
    }
    // Read after start-up; null before.
    static const Engine::TypeInfo* Platform();
    template <typename T>
    static T* Module() {
        SocialPlatform* m = Manager();
        return m != nullptr ? m->Module<T>() : nullptr;
    }
    // Takes effect for a later choice.
    static void ForceSwitchPlatform(const Engine::TypeInfo* platformType);
    // The live instance, never made by asking.
    static SN* Existing();
    // Application load: no callers waiting.
    static void ReInitStatic();

    // Runs the action after the given scaled seconds.
    void PendingActionForSeconds(Callback action, float seconds);

    // The candidates made at the first start-up, in choice order.
    const std::vector<std::unique_ptr<SocialPlatform>>& Candidates() const { return socialPlatformInstances; }

    Engine::Ref<SocialSettings> settings;
    bool autoInitialize = false;

protected:
    void AwakeUniqueInstance() override;

private:
    static void FlushCallbacks();
    void InitializeInternal(Callback onComplete);
    void BuildCandidates(const SocialSettings& s);
    Engine::Routine PendingRoutine(Callback action, float seconds);

    std::unique_ptr<SocialPlatform> manager;  // candidates moved here when chosen
    SocialPlatform* _chosen = nullptr;
    std::vector<const Engine::TypeInfo*> socialPlatformTypes;
    std::vector<std::unique_ptr<SocialPlatform>> socialPlatformInstances;
    const Engine::TypeInfo* forcedPlatformFromScript = nullptr;
    bool initializing = false;
    bool _candidatesBuilt = false;
    bool _complete = false;  // the platform and its modules are ready
    std::unique_ptr<SocialSettings> _fallbackSettings;
    static inline std::vector<Callback> onCompleteCallbacks;
};

// A base for a social network's user service; nothing in the game sets one.
class SNService {
public:
    using UsersList = std::function<void(const std::vector<SocialUser>&)>;
    using Callback = std::function<void()>;
    virtual ~SNService() = default;

    static SNService* SetInstance(std::unique_ptr<SNService> service);
    static SNService* Current();

    virtual std::string UserId() const { return "-1"; }
    virtual std::string AuthKey() const { return {}; }
    virtual std::string Sid() const { return {}; }
    virtual std::string AppId() const { return "0"; }
    virtual const Engine::TypeInfo* Type() const { return nullptr; }
    virtual bool TestMode() const { return testMode; }
    virtual void GetUsersProfiles(const std::string& /*uidsList*/, UsersList /*onComplete*/, Callback /*onError*/) {}
    virtual void Init(bool /*testMode*/, Callback /*onComplete*/) {}
    virtual void LoadBaseData(Callback /*onComplete*/, Callback /*onError*/) {}

    std::string Locale() const { return player.locale; }
    void CallErrorMethod(const Callback& method) const {
        if (method) method();
    }

    bool testMode = false;
    SocialUser player;
    std::vector<SocialUser> appFriendsProfiles;
    std::string appFriendIdsList;

private:
    static std::unique_ptr<SNService>& Instance();
};

template <typename T>
T* SocialModule::Module() const {
    return manager != nullptr ? manager->Module<T>() : nullptr;
}
template <typename T>
T* SocialModule::ManagerAs() const {
    return manager != nullptr ? manager->As<T>() : nullptr;
}

}  // namespace SNLibrary
