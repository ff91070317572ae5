#pragma once
// The asset-bundle system: loads the bundles shipped under the streaming
// assets ("/bs/Android/<name>/<name>"), as listed by "BundlesInfo.json" in the
// same folder. It answers which bundle holds a guid, which guid a label names
// inside a bundle, and which bundles exist; loads each bundle and each asset
// at most once, hands every caller of the same load the same handle, and
// preloads the install-time bundles at initialisation.
//
// Main thread only. Loads run as routines of the current runtime and resume
// on later frames; nothing blocks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"
#include "engine/assets/AssetBundle.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"
#include "framework/bundles/AsyncOperationHandle.h"
#include "framework/bundles/BundleAssetRef.h"

namespace Engine {
class Runtime;
}

namespace BundlesSystem {

enum class Platform : std::int32_t { Android = 0, iOS = 2, WebGL = 3, Windows = 4 };

enum class BundleDeliveryMode : std::int32_t { InstallTime = 1, FastFollow = 2, OnDemand = 3 };

// The records of "BundlesInfo.json"; keys are the field names.
struct RuntimeAssetInfo {
    std::string guid;
    std::optional<std::string> label;  // absent or "" means none
    std::string path;                  // the project path; not read at run time
    SA_JSON_FIELDS(RuntimeAssetInfo, guid, label, path)
};

struct RuntimeBundleInfo {
    std::string name;
    BundleDeliveryMode deliveryMode{};
    std::optional<bool> addToAssetPack;
    std::optional<std::vector<RuntimeAssetInfo>> assets;
    SA_JSON_FIELDS(RuntimeBundleInfo, name, deliveryMode, addToAssetPack, assets)
};

struct RuntimeBundlesInfo {
    std::optional<std::vector<RuntimeBundleInfo>> bundles;
    SA_JSON_FIELDS(RuntimeBundlesInfo, bundles)
};

class BundleSystem {
public:
    static constexpr std::string_view BuildPath = "Assets/Bundles";  // the build side's; unused at run time
    static constexpr std::string_view BundlesInfoFileName = "BundlesInfo.json";
    static constexpr int kRetryCount = 5;  // the maximum given to every bundle-load handle

    // The streaming-assets folder followed by "/bs".
    static std::string PlayerBuildDataPath();
    static Platform CurrentPlatform() { return Platform::Android; }
    static std::string_view PlatformName(Platform platform);
    // Every backslash made a forward slash.
    static std::string ResolvePath(std::string path);

    // Starts initialisation on the first call; every call returns the same handle.
    static AsyncOperationHandlePtr<> Initialize();
    // The initialisation handle exists, is completed and succeeded.
    static bool IsInitialized();
    // Finishes once initialisation has ended, in success or failure (callers
    // read IsInitialized); already finished when it has.
    static Engine::Task WaitUntilInitializedTask();
    // For routines: waits until initialisation has ended, either way.
    static Engine::WaitWhile WaitUntilInitializedYield();

    // Loads by guid. Before initialisation has ended the load starts it (when
    // needed) and waits for it.
    template <typename T>
    static AsyncOperationHandlePtr<T> LoadAsset(const BundleAssetRefT<T>& assetRef) {
        return Typed<T>(LoadAssetByGuid(assetRef.Guid(), MakeLoad<T>()));
    }
    template <typename T>
    static AsyncOperationHandlePtr<T> LoadAsset(const BundleAssetRefByLabel& assetRef) {
        return LoadAsset<T>(assetRef.BundleName(), assetRef.AssetLabel());
    }
    // Loads by label within a bundle.
    template <typename T>
    static AsyncOperationHandlePtr<T> LoadAsset(const std::string& bundleName, const std::string& assetLabel) {
        return Typed<T>(LoadAssetByLabel(bundleName, assetLabel, MakeLoad<T>()));
    }
    static AsyncOperationHandlePtr<Engine::AssetBundle> LoadAssetBundle(const std::string& bundleName);
    // Loads several bundles and reports their joint progress; completes with
    // success once every one has ended, failed ones included.
    static AsyncOperationHandlePtr<> PreloadAssetBundles(const std::vector<std::string>& bundlesNames);

    static bool HasBundle(const std::string& name);
    // The fast-follow bundles in file order; null before initialisation.
    static const std::vector<std::string>* FastFollowBundles();
    // Install-time bundles that failed to load at initialisation, in file
    // order; filled when initialisation completes.
    static const std::vector<std::string>& FailedInstallTimeBundles();

    // The process-start reset: no tables, no initialisation handle.
    static void InitStatic();
    static void RegisterStartupHooks(Engine::Runtime& runtime);

    // A typed handle behind a type-free one, with the step that completes it.
    struct AssetLoad {
        AsyncOperationHandlePtr<> handle;
        std::function<void(Engine::Object*)> complete;
    };

private:
    template <typename T>
    static AssetLoad MakeLoad() {
        auto handle = std::make_shared<AsyncOperationHandle<T>>(3);
        AsyncOperationHandle<T>* raw = handle.get();
        return AssetLoad{handle, [raw](Engine::Object* asset) { raw->CompleteWithObject(asset); }};
    }
    template <typename T>
    static AsyncOperationHandlePtr<T> Typed(const AsyncOperationHandlePtr<>& handle) {
        // The loads below only return a handle of the asked type: they fail a
        // fresh one when a guid is already loading as another type.
        auto typed = std::dynamic_pointer_cast<AsyncOperationHandle<T>>(handle);
        SA_ASSERT(typed != nullptr, "bundle load returned a handle of another type");
        return typed;
    }

    static AsyncOperationHandlePtr<> LoadAssetByGuid(const std::string& guid, const AssetLoad& fresh);
    static AsyncOperationHandlePtr<> LoadAssetByLabel(const std::string& bundleName, const std::string& assetLabel,
                                                      const AssetLoad& fresh);
};

}  // namespace BundlesSystem
