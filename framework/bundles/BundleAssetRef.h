#pragma once
// References to bundle assets, set in the editor and stored with the asset or
// scene that owns them: by guid (typed by the asset they stand for) or by
// bundle and label. References have no equality of their own: two are the
// same key only when they are the same object.
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Json.h"

namespace BundlesSystem {

class BundleAssetRefBase {
public:
    virtual ~BundleAssetRefBase() = default;
    // The asset's guid as listed in "BundlesInfo.json".
    const std::string& Guid() const { return _guid; }

private:
    std::string _guid;

    SA_JSON_FIELDS(BundleAssetRefBase, _guid)

protected:
    explicit BundleAssetRefBase(std::string guid = {}) : _guid(std::move(guid)) {}
    BundleAssetRefBase(const BundleAssetRefBase&) = default;
    BundleAssetRefBase& operator=(const BundleAssetRefBase&) = default;
};

// T: the asset type the reference stands for.
template <typename T>
class BundleAssetRefT : public BundleAssetRefBase {
public:
    using AssetType = T;

protected:
    explicit BundleAssetRefT(std::string guid = {}) : BundleAssetRefBase(std::move(guid)) {}
};

// A sound clip: the bundle decodes it once and hands out the same clip.
class BundleAssetAudioClipRef final : public BundleAssetRefT<Engine::AudioClip> {
public:
    explicit BundleAssetAudioClipRef(std::string guid = {}) : BundleAssetRefT(std::move(guid)) {}
};

class BundleAssetRefByLabel {
public:
    BundleAssetRefByLabel() = default;
    BundleAssetRefByLabel(std::string bundleName, std::string assetLabel)
        : _bundleName(std::move(bundleName)), _assetLabel(std::move(assetLabel)) {}

    const std::string& BundleName() const { return _bundleName; }
    const std::string& AssetLabel() const { return _assetLabel; }

private:
    std::string _bundleName;
    std::string _assetLabel;

    SA_JSON_FIELDS(BundleAssetRefByLabel, _bundleName, _assetLabel)
};

}  // namespace BundlesSystem
