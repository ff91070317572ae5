/*
 * Finds the bundle of an asset by guid or label and loads both through routines that advance frame
 * by frame, sharing recorded handles between requests for the same thing. Initialize creates the
 * tables and starts the routine that reads the bundles description, fills the tables and preloads
 * the install-time bundles. Asset requests call Initialize themselves; those made before it ends
 * wait in a routine and are resolved afterwards. All state sits in the tables and the
 * initialisation handle, which InitStatic drops together, so routines that waited for
 * initialisation check that both are still current before using them.
 */
#include "framework/bundles/BundleSystem.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/runtime/Application.h"
#include "engine/time/MainThread.h"
#include "engine/runtime/Runtime.h"
#include "framework/utils/ListExtensions.h"

namespace BundlesSystem {

namespace {

const Engine::LogTag kTag{"[BundleSystem] "};

using BundleHandlePtr = AsyncOperationHandlePtr<Engine::AssetBundle>;

// Everything the system holds; absent (null) until Initialize creates it.
struct Tables {
    RuntimeBundlesInfo runtimeBundlesInfo;
    // Filled from the description; a guid missing here belongs to no known bundle and its load
    // fails.
    std::unordered_map<std::string, std::string> assetsGuidsToBundleNames;
    // Made at the first labelled asset: absent when no asset has a label.
    std::unique_ptr<std::unordered_map<std::string, std::unordered_map<std::string, std::string>>> bundleToLabelToGuid;
    // Pending, loaded and failed bundles by name; a repeated request gets the recorded handle,
    // whatever its state.
    std::unordered_map<std::string, BundleHandlePtr> loadedBundles;
    // Asset handles by guid, stored untyped, so the result type name has to be compared before one
    // is shared. Entries stay until the tables are dropped.
    std::unordered_map<std::string, AsyncOperationHandlePtr<>> loadedAssets;
    std::vector<std::string> tempStringsList;
    // Names accepted from the description, used both to answer HasBundle and to detect a name
    // listed twice.
    std::set<std::string> allBundles;
    std::set<std::string> bundlesInAndroidAssetPacks;
    std::unique_ptr<std::vector<std::string>> fastFollowBundles;
    std::vector<std::string> failedInstallTimeBundles;
    // Guid loads asked for while initialisation runs, so that they share a handle too.
    std::unordered_map<std::string, BundleSystem::AssetLoad> waitingForInitialization;
};

// Exists whenever the initialisation handle does: Initialize creates the two together and
// InitStatic drops both. Code that has called Initialize relies on this and uses the tables
// without a null check.
std::unique_ptr<Tables> g_tables;
AsyncOperationHandlePtr<> g_initializationOperation;

// Gives FailedInstallTimeBundles something to refer to while there are no tables.
const std::vector<std::string> kNoNames;

// A name used as a folder and a file name must stay one path part.
bool IsSafeBundleName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length of 3 keeps the NUL character in the set; a plain literal would end
    // before it. "ui.main" passes, "ui/main" does not.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

// Leaves exactly one slash at the seam: "a//" and "/b" give "a/b". An empty first part gives a
// path that starts with a slash.
std::string Join(std::string_view a, std::string_view b) {
    std::string out(a);
    while (!out.empty() && out.back() == '/') out.pop_back();
    std::string_view rest = b;
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    out += '/';
    out += rest;
    return out;
}

std::string BundlesFolder() {
    return Join(BundleSystem::PlayerBuildDataPath(), BundleSystem::PlatformName(BundleSystem::CurrentPlatform()));
}

// A bundle lies in a folder of its own name, so "ui" becomes "ui/ui" under the platform's folder.
std::string BundlePath(const std::string& name) { return Join(Join(BundlesFolder(), name), name); }

void StartRoutine(Engine::Routine routine) {
    Engine::Runtime::Current().Routines().Start(nullptr, std::move(routine));
}

// Drops a request that a routine still holds when the routine ends or is stopped.
template <typename R>
struct ReleaseOnExit {
    // A reference, so the guard must be declared after its request; it is then destroyed first and
    // still finds the request alive.
    R& request;
    ~ReleaseOnExit() { request.Release(); }
};

std::string TypeMismatchText(const std::string& guid, std::string_view loadingAs, std::string_view askedAs) {
    return "Asset with guid " + guid + " is already being loaded as " + std::string(loadingAs) +
           ", not as " + std::string(askedAs);
}

// A handle already recorded for the guid, when its type is the asked one;
// otherwise the fresh handle, failed with the reason.
AsyncOperationHandlePtr<> SameTypeOrFail(const std::string& guid, const AsyncOperationHandlePtr<>& existing,
                                         const BundleSystem::AssetLoad& fresh) {
    // A match returns the recorded handle and leaves the fresh one unused. On a mismatch only the
    // fresh handle fails, and the load already recorded goes on undisturbed.
    if (existing->ResultTypeName() == fresh.handle->ResultTypeName()) return existing;
    const std::string message = TypeMismatchText(guid, existing->ResultTypeName(), fresh.handle->ResultTypeName());
    kTag.Error(message);
    fresh.handle->Fail(message);
    return fresh.handle;
}

// Drops ended bundles that have no object any more. That covers bundles destroyed since they
// loaded and bundles that failed, so both are loaded anew when next asked for; pending ones stay.
void ClearUnloadedBundlesReferences() {
    Tables& t = *g_tables;
    // The names are gathered first because erasing inside the loop would invalidate its iterator.
    t.tempStringsList.clear();
    for (const auto& [name, handle] : t.loadedBundles) {
        if (handle->IsCompleted() && handle->Result() == nullptr) t.tempStringsList.push_back(name);
    }
    for (const std::string& name : t.tempStringsList) t.loadedBundles.erase(name);
}

// Path and handle are taken by value, so they live in the coroutine across its yields, whatever
// the caller does with its own copies.
Engine::Routine LoadAssetBundleRoutine(std::string path, BundleHandlePtr handle) {
    kTag.Info("Load asset bundle from path: " + path);
    Engine::AssetBundleWebRequest request = Engine::AssetBundleWebRequest::Get(path);
    ReleaseOnExit<Engine::AssetBundleWebRequest> release{request};
    handle->SetProgress(0.0f);
    while (!request.IsDone()) {
        co_yield Engine::Next{};
        handle->SetProgress(request.Progress());
    }
    if (request.Result() != Engine::WebRequestResult::Success) {
        kTag.Error("Failed to load AssetBundle: " + request.Error());
        handle->Fail(request.Error());
    } else {
        // Runs before the guard releases the request. The handle refers to the bundle weakly and
        // does not keep it alive.
        handle->Complete(request.Bundle());
    }
}

// When the bundle is still loading, it takes the first 0.9 of the asset's progress and the asset
// itself the last 0.1: a bundle at 0.5 shows 0.45, and an asset at 0.5 after it shows 0.95. A
// bundle that had already ended leaves the whole range to the asset.
Engine::Routine LoadAssetRoutine(std::string guid, BundleHandlePtr bundle, BundleSystem::AssetLoad load) {
    const AsyncOperationHandlePtr<>& asset = load.handle;
    // Decided once at the start, so that the scale does not change in the middle of the load.
    bool bundleCounts = false;
    if (!bundle->IsCompleted()) {
        bundleCounts = true;
        asset->SetProgress(0.9f * bundle->Progress());
    }
    while (!bundle->IsCompleted()) {
        co_yield Engine::Next{};
        asset->SetProgress(0.9f * bundle->Progress());
    }
    // A failed bundle also has a null result, so this test comes first to report the right reason.
    if (bundle->IsFail()) {
        asset->Fail("Asset Guid: " + guid + ". Failed to load asset bundle");
        co_return;
    }
    Engine::AssetBundle* object = bundle->Result();
    if (object == nullptr) {
        // Unloaded elsewhere since it loaded: forget it, so the next request loads it afresh.
        if (g_tables) ClearUnloadedBundlesReferences();
        asset->Fail("Bundle is null, asset guid: " + guid);
        co_return;
    }
    // Assets are looked up inside the bundle by guid, not by file name or label.
    Engine::ResourceRequestPtr request = object->LoadAssetAsync(guid);
    float x = bundleCounts ? 0.9f : 0.0f;
    // Progress is published before the test for the end, so the last value read after a yield is
    // shown too.
    for (;;) {
        asset->SetProgress(x);
        if (request->IsDone()) break;
        co_yield Engine::Next{};
        x = bundleCounts ? 0.9f + (1.0f - 0.9f) * request->Progress() : request->Progress();
    }
    Engine::Object* result = request->Asset();
    if (result == nullptr) {
        // Bytes that are there but do not decode fail with the decoder's reason.
        const std::string reason = object->LoadError(guid);
        asset->Fail(reason.empty() ? guid + " not found in bundle" : reason);
        co_return;
    }
    // The routine knows the handle only as untyped; this call hands the object to the typed one
    // and ends it.
    load.complete(result);
}

// Records the asset load and starts it on the guid's bundle.
AsyncOperationHandlePtr<> StartAssetLoad(const std::string& guid, const std::string& bundleName,
                                         const BundleSystem::AssetLoad& load) {
    // Two assets of one bundle receive the same bundle handle here, so the bundle is fetched once
    // for both.
    BundleHandlePtr bundle = BundleSystem::LoadAssetBundle(bundleName);
    // Recorded before the routine's first step, so a second request in this frame gets the same handle.
    g_tables->loadedAssets[guid] = load.handle;
    StartRoutine(LoadAssetRoutine(guid, std::move(bundle), load));
    return load.handle;
}

// Passes the end of one handle on to another (loads that waited for initialisation).
void Forward(const AsyncOperationHandlePtr<>& from, const BundleSystem::AssetLoad& to) {
    // The load was started or failed on its own handle, so there is nothing to pass on; forwarding
    // would end that handle a second time.
    if (from == to.handle) return;
    // The copy of the load keeps the waiting handle alive until the other one ends. If that one
    // has already ended, the handler runs at once.
    from->AddCompleteHandler([to](AsyncOperationHandle<>& ended) {
        if (ended.IsFail()) {
            to.handle->Fail(ended.Error());
        } else {
            to.complete(ended.ResultObject());
        }
    });
}

// The failed handle goes back to the caller without entering the table of asset loads, so a later
// request for the same asset is judged afresh.
AsyncOperationHandlePtr<> FailUnrecorded(const BundleSystem::AssetLoad& fresh, const std::string& message) {
    kTag.Error(message);
    fresh.handle->Fail(message);
    return fresh.handle;
}

// Reads the initialisation handle's error, so it may be called only while that handle exists and
// has failed.
std::string InitializationFailedText(const std::string& what) {
    return what + ": bundle system initialization failed. " + g_initializationOperation->Error();
}

// Needs the tables in place and the description read. Earlier loads are checked first, so an asset
// already requested is shared without looking up its bundle.
AsyncOperationHandlePtr<> ResolveGuidLoad(const std::string& guid, const BundleSystem::AssetLoad& fresh) {
    Tables& t = *g_tables;
    if (auto it = t.loadedAssets.find(guid); it != t.loadedAssets.end()) return SameTypeOrFail(guid, it->second, fresh);
    auto bundle = t.assetsGuidsToBundleNames.find(guid);
    // Not recorded: every later request repeats the error.
    if (bundle == t.assetsGuidsToBundleNames.end()) {
        return FailUnrecorded(fresh, "Asset with guid " + guid + " not found in any bundle");
    }
    return StartAssetLoad(guid, bundle->second, fresh);
}

AsyncOperationHandlePtr<> ResolveLabelLoad(const std::string& bundleName, const std::string& assetLabel,
                                           const BundleSystem::AssetLoad& fresh) {
    Tables& t = *g_tables;
    // The label table is absent when no asset of the description has a label.
    const std::unordered_map<std::string, std::string>* labels = nullptr;
    if (t.bundleToLabelToGuid) {
        if (auto it = t.bundleToLabelToGuid->find(bundleName); it != t.bundleToLabelToGuid->end()) labels = &it->second;
    }
    // An unknown bundle and a known one without labels both end here with the same message.
    if (labels == nullptr) {
        return FailUnrecorded(fresh, "Bundle '" + bundleName + "' does not contain any assets with labels");
    }
    const auto label = labels->find(assetLabel);
    if (label == labels->end()) {
        return FailUnrecorded(fresh, "Bundle " + bundleName + " does not contain asset with label " + assetLabel);
    }
    const std::string& guid = label->second;
    // Labels resolve to guids before the lookup, so a load by label joins one started by guid. If
    // label "coin" stands for guid "g1" and "g1" is already loading as the same type, both callers
    // get one handle.
    if (auto it = t.loadedAssets.find(guid); it != t.loadedAssets.end()) return SameTypeOrFail(guid, it->second, fresh);
    return StartAssetLoad(guid, bundleName, fresh);
}

Engine::Routine GuidLoadAfterInitialization(std::string guid, BundleSystem::AssetLoad load) {
    // Keeps this run's handle for comparison: after a reset the global is empty or belongs to a
    // new initialisation.
    AsyncOperationHandlePtr<> init = g_initializationOperation;
    while (!init->IsCompleted()) co_yield Engine::Next{};
    // A process reset since the load was asked for: its tables are gone.
    if (!g_tables || init != g_initializationOperation) co_return;
    // Requests made from now on are resolved directly, so the waiting entry has no further use,
    // whether initialisation succeeded or not.
    g_tables->waitingForInitialization.erase(guid);
    if (init->IsFail()) {
        FailUnrecorded(load, InitializationFailedText("Asset with guid " + guid + " cannot load"));
        co_return;
    }
    // A request made after initialisation ended, but before this step, may already have recorded
    // the guid. The returned handle is then a different one, and its end is passed on to the
    // waiting caller.
    Forward(ResolveGuidLoad(guid, load), load);
}

// Waiting label loads are not shared with one another. Each keeps its own handle, and they meet on
// the guid's recorded load once labels can be resolved.
Engine::Routine LabelLoadAfterInitialization(std::string bundleName, std::string assetLabel,
                                             BundleSystem::AssetLoad load) {
    AsyncOperationHandlePtr<> init = g_initializationOperation;
    while (!init->IsCompleted()) co_yield Engine::Next{};
    if (!g_tables || init != g_initializationOperation) co_return;
    if (init->IsFail()) {
        FailUnrecorded(load, InitializationFailedText("Asset with label " + assetLabel + " in bundle " + bundleName +
                                                      " cannot load"));
        co_return;
    }
    Forward(ResolveLabelLoad(bundleName, assetLabel, load), load);
}

Engine::Routine PreloadRoutine(std::vector<std::string> names, AsyncOperationHandlePtr<> handle) {
    std::vector<BundleHandlePtr> pending;
    pending.reserve(names.size());
    // All bundles start together rather than one after another.
    for (const std::string& name : names) pending.push_back(BundleSystem::LoadAssetBundle(name));
    while (!pending.empty()) {
        const float n = static_cast<float>(names.size());
        const int c = static_cast<int>(pending.size());
        float s = 0.0f;
        // Goes from the end because removal moves the last element into the gap: that element was
        // visited already, whereas a forward pass would skip it.
        for (int i = c - 1; i >= 0; --i) {
            // Added before the removal, so a bundle that ends in this round still counts with its
            // own progress; from the next round it counts as 1, even if it failed and reads 0 now.
            s += pending[static_cast<std::size_t>(i)]->Progress();
            if (pending[static_cast<std::size_t>(i)]->IsCompleted()) {
                ListExtensions::RemoveAndReplaceByLast(pending, i);
            }
        }
        // Bundles removed in earlier rounds count as 1 each. With 4 names, 2 of them gone and the
        // others at 0.5 and 1.0, this is (1.5 + 2) / 4 = 0.875.
        handle->SetProgress((s + (n - static_cast<float>(c))) / n);
        co_yield Engine::Next{};
    }
    // Ends with success even when bundles failed; a caller that cares has to look at each bundle's
    // own handle.
    handle->Complete();
}

// Fills the tables from the description; a record that breaks its rules is
// logged and skipped, so the rest still loads.
void FillTables(const RuntimeBundlesInfo& info, std::vector<std::string>& installTime) {
    Tables& t = *g_tables;
    // The caller has checked that the list is present. The skips below come before any table is
    // touched, so a rejected bundle leaves no trace in them.
    for (const RuntimeBundleInfo& bundle : *info.bundles) {
        if (!IsSafeBundleName(bundle.name)) {
            kTag.Error("Bundle name '" + bundle.name + "' in " + std::string(BundleSystem::BundlesInfoFileName) +
                       " is not a plain file name; the bundle is skipped");
            continue;
        }
        if (t.allBundles.count(bundle.name) != 0) {
            kTag.Error("Bundle '" + bundle.name + "' is listed twice in " +
                       std::string(BundleSystem::BundlesInfoFileName) + "; the later entry is skipped");
            continue;
        }
        if (!bundle.assets) {
            kTag.Error("Bundle '" + bundle.name + "' in " + std::string(BundleSystem::BundlesInfoFileName) +
                       " has no \"assets\" list; the bundle is skipped");
            continue;
        }
        if (bundle.deliveryMode == BundleDeliveryMode::InstallTime) {
            installTime.push_back(bundle.name);
        } else if (bundle.deliveryMode == BundleDeliveryMode::FastFollow) {
            t.fastFollowBundles->push_back(bundle.name);
        }
        // A guid listed in two bundles ends up with the later one.
        for (const RuntimeAssetInfo& asset : *bundle.assets) t.assetsGuidsToBundleNames[asset.guid] = bundle.name;
        // The name is taken only now, so an entry skipped for its missing asset list does not
        // block a later complete entry of the same name.
        t.allBundles.insert(bundle.name);
        // Looked up at the first labelled asset, so bundles without labels get no entry. The
        // pointer stays valid because elements of an unordered_map do not move when it grows.
        std::unordered_map<std::string, std::string>* labels = nullptr;
        for (const RuntimeAssetInfo& asset : *bundle.assets) {
            if (!asset.label || asset.label->empty()) continue;
            if (labels == nullptr) {
                if (!t.bundleToLabelToGuid) t.bundleToLabelToGuid = std::make_unique<decltype(t.bundleToLabelToGuid)::element_type>();
                labels = &(*t.bundleToLabelToGuid)[bundle.name];
            }
            // The first use of a label wins: if "icon" names "g1" and then "g2", it keeps meaning
            // "g1", while "g2" can still be loaded by guid.
            if (!labels->emplace(*asset.label, asset.guid).second) {
                kTag.Error("Label '" + *asset.label + "' is used twice in bundle '" + bundle.name + "'; asset " +
                           asset.guid + " keeps no label");
            }
        }
        if (bundle.addToAssetPack.value_or(false)) t.bundlesInAndroidAssetPacks.insert(bundle.name);
    }
}

// Reading the description takes the first 0.1 of the progress and preloading the remaining 0.9, so
// a preload at 0.5 shows 0.55.
Engine::Routine InitializeInternal(std::string path, AsyncOperationHandlePtr<> init) {
    const std::string file(BundleSystem::BundlesInfoFileName);
    std::vector<std::string> installTime;
    // Until this step FastFollowBundles returns null; afterwards it returns a list, possibly
    // empty.
    g_tables->fastFollowBundles = std::make_unique<std::vector<std::string>>();
    Engine::WebRequest request = Engine::WebRequests::Get(path);
    ReleaseOnExit<Engine::WebRequest> release{request};
    // A process reset while waiting drops the tables this routine fills.
    auto reset = [&init] { return init != g_initializationOperation || !g_tables; };
    while (!request.IsDone()) {
        co_yield Engine::Next{};
        // Tested directly after the yield, before the tables are touched. A reset can come in
        // between frames, so any new yield in this routine needs the same test.
        if (reset()) co_return;
        init->SetProgress(0.1f * request.Progress());
    }
    if (request.Result() != Engine::WebRequestResult::Success) {
        const std::string message =
            "BundleSubsystem initialization failed while loading bundles info file " + file + ". " + request.Error();
        kTag.Error(message);
        init->Fail(message);
        co_return;
    }
    RuntimeBundlesInfo& info = g_tables->runtimeBundlesInfo;
    const Engine::Json::ReadResult read = Engine::Json::ReadOver(request.Text(), info);
    std::string problem;
    if (!read.Ok()) {
        problem = read.Describe();
    } else if (!info.bundles) {
        problem = "The \"bundles\" list is missing";
    }
    // Unreadable text and a missing list both end initialisation here, before any bundle is
    // recorded or preloaded.
    if (!problem.empty()) {
        const std::string message =
            "BundleSubsystem initialization failed while parsing bundles info file " + file + ". " + problem;
        kTag.Error(message);
        init->Fail(message);
        co_return;
    }
    FillTables(info, installTime);
    // Frees the description before the preload, which may take many frames. The guard calls
    // Release again when the routine ends, so Release has to allow a second call.
    request.Release();

    AsyncOperationHandlePtr<> preload = BundleSystem::PreloadAssetBundles(installTime);
    while (!preload->IsCompleted()) {
        co_yield Engine::Next{};
        if (reset()) co_return;
        init->SetProgress(0.1f + 0.9f * preload->Progress());
    }
    // The game must not wait on a broken bundle, but the failure must not read as plain success either.
    std::vector<std::string>& failed = g_tables->failedInstallTimeBundles;
    for (const std::string& name : installTime) {
        // A name with no recorded handle counts as failed too, as its entry may have been dropped
        // during the preload.
        auto it = g_tables->loadedBundles.find(name);
        const bool ok = it != g_tables->loadedBundles.end() && it->second->IsSuccess();
        if (!ok && std::find(failed.begin(), failed.end(), name) == failed.end()) failed.push_back(name);
    }
    if (!failed.empty()) {
        std::string names;
        for (const std::string& name : failed) names += (names.empty() ? "" : ", ") + name;
        kTag.Warning("Initialization completed, but install-time bundles failed to load: " + names);
    }
    init->Complete();
}

}  // namespace

// ---------------------------------------------------------------------------

std::string BundleSystem::PlayerBuildDataPath() { return Engine::Application::StreamingAssetsPath() + "/bs"; }

std::string_view BundleSystem::PlatformName(Platform platform) {
    switch (platform) {
        case Platform::Android: return "Android";
        case Platform::iOS: return "iOS";
        case Platform::WebGL: return "WebGL";
        case Platform::Windows: return "Windows";
    }
    // Reached only by a value outside the four cases.
    return "Android";
}

std::string BundleSystem::ResolvePath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Both must go together: with the handle left behind, Initialize would return early and asset
// requests would use tables that no longer exist.
void BundleSystem::InitStatic() {
    g_tables.reset();
    g_initializationOperation.reset();
}

void BundleSystem::RegisterStartupHooks(Engine::Runtime& runtime) {
    runtime.Startup().Add(Engine::StartupStage::ResetStatics, "BundleSystem.InitStatic", &BundleSystem::InitStatic);
}

AsyncOperationHandlePtr<> BundleSystem::Initialize() {
    // A failed initialisation is returned as well, so it is not tried again until InitStatic has
    // run.
    if (g_initializationOperation) return g_initializationOperation;
    g_initializationOperation = std::make_shared<AsyncOperationHandle<>>(3);
    g_tables = std::make_unique<Tables>();
    AsyncOperationHandlePtr<> init = g_initializationOperation;
    // Started last, because the routine uses both the tables and the handle.
    StartRoutine(InitializeInternal(Join(BundlesFolder(), BundlesInfoFileName), init));
    return init;
}

bool BundleSystem::IsInitialized() {
    return g_initializationOperation && g_initializationOperation->IsCompleted() &&
           g_initializationOperation->IsSuccess();
}

Engine::Task BundleSystem::WaitUntilInitializedTask() {
    // Reads the global instead of capturing a handle, so a caller may wait before Initialize has
    // been called; the wait does not start it. Failure ends the wait as success does.
    auto ended = [] { return g_initializationOperation && g_initializationOperation->IsCompleted(); };
    if (ended()) return Engine::Task::Completed();
    return Engine::MainThread::WaitUntilTask(ended);
}

Engine::WaitWhile BundleSystem::WaitUntilInitializedYield() {
    return Engine::WaitWhile{[] { return !g_initializationOperation || !g_initializationOperation->IsCompleted(); }};
}

// Joins a waiting request during initialisation, fails after a failed one, and resolves against
// the tables after a successful one. The fresh handle is returned unless an earlier load of the
// same type can be shared.
AsyncOperationHandlePtr<> BundleSystem::LoadAssetByGuid(const std::string& guid, const AssetLoad& fresh) {
    Initialize();
    if (!g_initializationOperation->IsCompleted()) {
        auto& waiting = g_tables->waitingForInitialization;
        if (auto it = waiting.find(guid); it != waiting.end()) return SameTypeOrFail(guid, it->second.handle, fresh);
        // Entered before the routine starts, since the routine is what removes the entry.
        waiting.emplace(guid, fresh);
        StartRoutine(GuidLoadAfterInitialization(guid, fresh));
        return fresh.handle;
    }
    if (g_initializationOperation->IsFail()) {
        return FailUnrecorded(fresh, InitializationFailedText("Asset with guid " + guid + " cannot load"));
    }
    return ResolveGuidLoad(guid, fresh);
}

AsyncOperationHandlePtr<> BundleSystem::LoadAssetByLabel(const std::string& bundleName, const std::string& assetLabel,
                                                         const AssetLoad& fresh) {
    Initialize();
    if (!g_initializationOperation->IsCompleted()) {
        StartRoutine(LabelLoadAfterInitialization(bundleName, assetLabel, fresh));
        return fresh.handle;
    }
    if (g_initializationOperation->IsFail()) {
        return FailUnrecorded(fresh, InitializationFailedText("Asset with label " + assetLabel + " in bundle " +
                                                              bundleName + " cannot load"));
    }
    return ResolveLabelLoad(bundleName, assetLabel, fresh);
}

// Does not wait for the description and does not ask whether it lists the name, which is what lets
// initialisation itself preload through this method.
AsyncOperationHandlePtr<Engine::AssetBundle> BundleSystem::LoadAssetBundle(const std::string& bundleName) {
    if (!g_tables) Initialize();
    Tables& t = *g_tables;
    if (auto it = t.loadedBundles.find(bundleName); it != t.loadedBundles.end()) return it->second;
    auto handle = std::make_shared<AsyncOperationHandle<Engine::AssetBundle>>(kRetryCount);
    // Recorded before the name is checked, so a rejected name is logged once and later calls get
    // the same failed handle.
    t.loadedBundles[bundleName] = handle;
    if (!IsSafeBundleName(bundleName)) {
        // Never turned into a path outside the bundles folder.
        const std::string error = "Bundle name '" + bundleName + "' is not a plain file name";
        kTag.Error("Failed to load AssetBundle: " + error);
        handle->Fail(error);
        return handle;
    }
    StartRoutine(LoadAssetBundleRoutine(BundlePath(bundleName), handle));
    return handle;
}

AsyncOperationHandlePtr<> BundleSystem::PreloadAssetBundles(const std::vector<std::string>& bundlesNames) {
    auto handle = std::make_shared<AsyncOperationHandle<>>(3);
    // Ends at once, without a frame of delay, and keeps a zero count out of the routine's
    // division.
    if (bundlesNames.empty()) {
        handle->Complete();
        return handle;
    }
    StartRoutine(PreloadRoutine(bundlesNames, handle));
    return handle;
}

// False until the description has been read, even for a bundle that is already loading.
bool BundleSystem::HasBundle(const std::string& name) { return g_tables && g_tables->allBundles.count(name) != 0; }

// The list belongs to the tables, so the pointer is valid only until the next InitStatic.
const std::vector<std::string>* BundleSystem::FastFollowBundles() {
    return g_tables ? g_tables->fastFollowBundles.get() : nullptr;
}

const std::vector<std::string>& BundleSystem::FailedInstallTimeBundles() {
    return g_tables ? g_tables->failedInstallTimeBundles : kNoNames;
}

}  // namespace BundlesSystem
