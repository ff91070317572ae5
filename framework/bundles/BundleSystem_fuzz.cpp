// Hostile bytes as "BundlesInfo.json" (first byte even) or as a bundle file
// (first byte odd): initialisation and every load end, in success or failure,
// within a bounded number of frames, and nothing crashes.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/render/Sprite.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleFormat.h"
#include "engine/runtime/Runtime.h"
#include "framework/bundles/BundleSystem.h"

namespace {

using BundlesSystem::AsyncOperationHandlePtr;
using BundlesSystem::BundleSystem;

// LoadAsset takes a const BundleAssetRefT<T>& and deduces T from the base class, so passing a
// SpriteRef asks for an Engine::Sprite without naming the type.
class SpriteRef final : public BundlesSystem::BundleAssetRefT<Engine::Sprite> {
public:
    explicit SpriteRef(std::string guid) : BundleAssetRefT(std::move(guid)) {}
};

struct Harness {
    std::string root;
    std::unique_ptr<Engine::Runtime> runtime;

    Harness() {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string, and it holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "bundles-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        root = pattern;
        // The folder goes at exit; the runtime itself is left alone (see below).
        static const struct RemoveAtExit {
            std::string path;
            ~RemoveAtExit() {
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
            }
        } cleanup{root};
        Engine::Log::SetConsoleEnabled(false);
        Engine::RuntimeOptions options;
        options.persistentDataPath = root + "/data";
        options.temporaryCachePath = root + "/cache";
        options.streamingAssetsPath = root + "/assets";
        runtime = std::make_unique<Engine::Runtime>(options);
        BundleSystem::RegisterStartupHooks(*runtime);
        runtime->Start();
    }

    std::string Folder() const { return root + "/assets/bs/Android"; }

    // The parent folders are created on each write because every input starts by deleting the
    // assets folder. A failed write aborts, so no input runs against a half-written folder.
    void Write(const std::string& path, std::span<const std::uint8_t> bytes) const {
        if (!Engine::Folders::CreateFolders(std::filesystem::path(path).parent_path().string()).Ok()) std::abort();
        if (!Engine::WriteFile(path, bytes).Ok()) std::abort();
    }

    // Completion is tested before each step, so handles that have already ended cost no frame.
    // With frames = 40 a handle has to be complete by the 40th check, which comes after 39 steps.
    bool StepUntil(const std::vector<AsyncOperationHandlePtr<>>& handles, int frames) {
        for (int i = 0; i < frames; ++i) {
            bool all = true;
            for (const auto& h : handles) all = all && h->IsCompleted();
            if (all) return true;
            runtime->Step(1.0f / 60.0f);
        }
        return false;
    }
};

// The container is well formed but its payloads are tiny: g2 holds just the first four bytes of a
// PNG signature, with no image behind them.
std::vector<std::uint8_t> ValidBundle() {
    using Engine::AssetBundleFormat::AssetKind;
    std::vector<std::uint8_t> out;
    std::string error;
    const std::string clip = "clip";
    if (!Engine::AssetBundleFormat::Write({{"g1", AssetKind::AudioClip, {clip.begin(), clip.end()}},
                                           {"g2", AssetKind::Sprite, {0x89, 'P', 'N', 'G'}}},
                                          out, error)) {
        std::abort();
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Never destroyed: the runtime must not outlive the process-wide web
    // service, whose static dies first at exit.
    static Harness& h = *new Harness();
    // An empty input has no selector byte, and size - 1 would wrap round to a huge length.
    if (size == 0) return 0;
    std::error_code ec;
    std::filesystem::remove_all(h.root + "/assets", ec);
    // The first byte only picks the target. The input 00 7B 7D is even, so the two bytes "{}"
    // become the description; 01 7B 7D would make them the bundle file.
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    if ((data[0] & 1) == 0) {
        h.Write(h.Folder() + "/BundlesInfo.json", rest);
        h.Write(h.Folder() + "/b/b", ValidBundle());
    } else {
        // Delivery mode 1 is install time, so the raw bundle bytes are already read during
        // initialisation, before any asset is asked for.
        const std::string info =
            R"({"bundles":[{"name":"b","deliveryMode":1,"assets":[{"guid":"g1","label":"l1"},{"guid":"g2"},{"guid":"g3"}]}]})";
        h.Write(h.Folder() + "/BundlesInfo.json", {reinterpret_cast<const std::uint8_t*>(info.data()), info.size()});
        h.Write(h.Folder() + "/b/b", rest);
    }

    // Without the reset, Initialize would return the handle of the previous input and the new
    // files would never be read.
    BundleSystem::InitStatic();
    auto init = BundleSystem::Initialize();
    if (!h.StepUntil({init}, 40)) std::abort();
    std::vector<AsyncOperationHandlePtr<>> loads = {
        BundleSystem::LoadAsset(BundlesSystem::BundleAssetAudioClipRef("g1")),
        BundleSystem::LoadAsset(SpriteRef("g2")),
        BundleSystem::LoadAsset(SpriteRef("g3")),
        BundleSystem::LoadAsset<Engine::AudioClip>("b", "l1"),
    };
    for (const auto& l : loads) {
        // StepUntil dereferences each handle, so a null one has to be caught first.
        if (!l) std::abort();
    }
    if (!h.StepUntil(loads, 40)) std::abort();
    // Bundles stay in the runtime's store until unloaded: keep memory flat across inputs.
    if (Engine::AssetBundle* b = BundleSystem::LoadAssetBundle("b")->Result()) b->Unload();
    return 0;
}
