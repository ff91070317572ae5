#pragma once
// Asset bundles: a file of named assets (AssetBundleFormat) read whole and
// opened once. The asset store of the runtime owns every opened bundle; a
// bundle owns the assets made from it and destroys them when it is unloaded.
//
// Assets by kind: Bytes gives a TextAsset of the raw bytes (settings JSON),
// Sprite gives a Sprite over a Texture2D of the whole PNG, pivot in the
// centre, 100 pixels per unit, and AudioClip gives an AudioClip decoded once
// (a long Ogg streams from the bytes).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/net/WebRequest.h"
#include "engine/assets/AssetBundleFormat.h"
#include "engine/assets/Resources.h"

namespace Engine {

class AssetBundle final : public Object {
    SA_TYPE(AssetBundle, "Engine.AssetBundle", Object)

public:
    // A bundle over a file's bytes; null with the reason when the index is bad.
    static std::unique_ptr<AssetBundle> FromBytes(std::string name, std::vector<std::uint8_t> bytes,
                                                  std::string& error);

    AssetBundle(const AssetBundle&) = delete;
    ~AssetBundle() override;

    bool Contains(std::string_view assetName) const;
    // In index order.
    std::vector<std::string> GetAllAssetNames() const;

    // The asset, made on first use and the same object afterwards; null when
    // the name is absent or its bytes do not decode (logged).
    Object* LoadAsset(std::string_view assetName);
    // The same, handed over at the next frame's routine stage.
    ResourceRequestPtr LoadAssetAsync(std::string_view assetName);
    // Why the asset's bytes did not decode; empty when they did, or were not tried.
    std::string LoadError(std::string_view assetName) const;

    // Destroys the bundle held by the runtime's asset store, and the assets made from it.
    void Unload();

private:
    explicit AssetBundle(std::string name) : Object(std::move(name)) {}
    void DestroyAssets();

    struct Slot {
        AssetBundleFormat::IndexEntry entry;
        std::vector<std::unique_ptr<Object>> made;  // the asset first, then what it owns
        bool tried = false;
        std::string error;
    };
    std::vector<std::uint8_t> _bytes;
    std::vector<Slot> _slots;
};

// A GET of a bundle file (http(s), file:// or a local path) that opens the
// bundle when the bytes arrive. A file that arrives but does not open reads
// as DataProcessingError with the reason.
class AssetBundleWebRequest {
public:
    AssetBundleWebRequest() = default;
    static AssetBundleWebRequest Get(std::string url);

    bool IsValid() const { return _state != nullptr; }
    bool IsDone() const;
    float Progress() const;
    WebRequestResult Result() const;
    const std::string& Error() const;
    // The opened bundle (held by the asset store); null unless Success.
    AssetBundle* Bundle() const;
    // Drops the request and its bytes; an opened bundle stays in the store.
    void Release();

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace Engine
