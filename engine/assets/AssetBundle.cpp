/*
 * Opens the bytes of a bundle into one slot per index entry, builds an entry's objects on its
 * first request, and wraps the download of a bundle file. The bundle keeps the raw bytes and owns
 * the objects made from them, so the pointers LoadAsset returns are borrowed and end with
 * DestroyAssets. A web request shares its state between its copies; when the download succeeds,
 * its callback opens the bytes and hands the bundle to the ResourceStore. A file that arrives but
 * does not open is reported as an error of the request.
 */
#include "engine/assets/AssetBundle.h"

#include <exception>

#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

const LogTag kTag{"[AssetBundle] "};

// Cuts off the query or fragment before looking for the last slash, because a query may contain
// slashes itself: files/cards.bundle?v=a/b gives cards.bundle. A path that ends in a slash gives
// an empty name.
std::string LastPathPart(const std::string& url) {
    std::string path = url;
    const std::size_t query = path.find_first_of("?#");
    if (query != std::string::npos) path.resize(query);
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// ---------------------------------------------------------------------------
// AssetBundle

std::unique_ptr<AssetBundle> AssetBundle::FromBytes(std::string name, std::vector<std::uint8_t> bytes,
                                                    std::string& error) {
    std::vector<AssetBundleFormat::IndexEntry> index;
    // Must run before the bytes are moved into the bundle; on failure error is filled and no
    // bundle is made.
    if (!AssetBundleFormat::ReadIndex(bytes, index, error)) return nullptr;
    std::unique_ptr<AssetBundle> bundle(new AssetBundle(std::move(name)));
    bundle->_bytes = std::move(bytes);
    bundle->_slots.reserve(index.size());
    for (auto& e : index) bundle->_slots.push_back(Slot{std::move(e), {}, false, {}});
    return bundle;
}

AssetBundle::~AssetBundle() { DestroyAssets(); }

void AssetBundle::DestroyAssets() {
    for (Slot& s : _slots) {
        for (auto& o : s.made) {
            // Marked before clear() frees them, so the mark is set while the object still exists.
            if (o) o->MarkDestroyed();
        }
        s.made.clear();
        // The bytes are kept, so after this reset the next LoadAsset builds the objects anew.
        s.tried = false;
    }
}

bool AssetBundle::Contains(std::string_view assetName) const {
    for (const Slot& s : _slots) {
        if (s.entry.name == assetName) return true;
    }
    return false;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(_slots.size());
    for (const Slot& s : _slots) names.push_back(s.entry.name);
    return names;
}

// Names are compared exactly and the first match wins. An unknown name gives null without a log
// entry, and so does a repeated request for an asset that failed before.
Object* AssetBundle::LoadAsset(std::string_view assetName) {
    Slot* slot = nullptr;
    for (Slot& s : _slots) {
        if (s.entry.name == assetName) {
            slot = &s;
            break;
        }
    }
    if (slot == nullptr) return nullptr;
    if (slot->tried) return slot->made.empty() ? nullptr : slot->made.front().get();
    // A broken asset is reported once, not at every request.
    slot->tried = true;
    // ReadIndex checked the range against the file.
    const std::span<const std::uint8_t> data(_bytes.data() + slot->entry.offset, slot->entry.length);
    switch (slot->entry.kind) {
        case AssetBundleFormat::AssetKind::Bytes:
            // The bytes are copied into the text, so an entry of length 0 gives an empty
            // TextAsset, not null.
            slot->made.push_back(std::make_unique<TextAsset>(slot->entry.name,
                                                             std::string(data.begin(), data.end())));
            break;
        case AssetBundleFormat::AssetKind::AudioClip: {
            std::unique_ptr<AudioClip> clip = AudioClip::FromBytes(slot->entry.name, data, slot->error);
            if (clip == nullptr) {
                kTag.Error(Format("{0}/{1}: {2}", Name(), slot->entry.name, slot->error));
                return nullptr;
            }
            slot->made.push_back(std::move(clip));
            break;
        }
        case AssetBundleFormat::AssetKind::Sprite: {
            ImageData image;
            std::string error;
            if (!DecodeImage(data, image, error)) {
                kTag.Error(Format("{0}/{1}: {2}", Name(), slot->entry.name, error));
                return nullptr;
            }
            // The sprite is created from a raw pointer to this texture, so the texture has to
            // exist first. If creation throws, leaving the function frees it and the slot stays
            // empty.
            std::unique_ptr<Texture2D> texture = Texture2D::FromImage(image, slot->entry.name);
            const float w = static_cast<float>(image.width);
            const float h = static_cast<float>(image.height);
            std::unique_ptr<Sprite> sprite;
            try {
                // The rect covers the whole image and the pivot is its middle: 64 by 32 pixels
                // give (32, 16).
                sprite = Sprite::Create(texture.get(), Rect(0.0f, 0.0f, w, h), Vector2(w * 0.5f, h * 0.5f), 100.0f,
                                        {}, nullptr, 1.0f, slot->entry.name);
            } catch (const std::exception& e) {
                kTag.Error(Format("{0}/{1}: {2}", Name(), slot->entry.name, e.what()));
                return nullptr;
            }
            // The order matters: the front object is the one callers receive, so the sprite goes
            // first. The texture is kept in the same slot so that it lives as long as the sprite
            // that uses it.
            slot->made.push_back(std::move(sprite));
            slot->made.push_back(std::move(texture));
            break;
        }
    }
    return slot->made.empty() ? nullptr : slot->made.front().get();
}

std::string AssetBundle::LoadError(std::string_view assetName) const {
    for (const Slot& s : _slots) {
        if (s.entry.name == assetName) return s.error;
    }
    return {};
}

ResourceRequestPtr AssetBundle::LoadAssetAsync(std::string_view assetName) {
    // The asset is decoded right here, within the call; only the delivery waits for the next
    // frame, so a large asset still holds up the caller.
    return ResourceStore::Get().CompleteNextFrame(LoadAsset(assetName));
}

void AssetBundle::Unload() {
    if (!ResourceStore::Get().UnloadBundle(*this)) {
        // Not held by the store (made directly from bytes): only its assets go.
        DestroyAssets();
    }
}

// ---------------------------------------------------------------------------
// AssetBundleWebRequest

struct AssetBundleWebRequest::State {
    WebRequest request;
    Ref<AssetBundle> bundle;
    std::string openError;  // the file arrived but did not open
};

AssetBundleWebRequest AssetBundleWebRequest::Get(std::string url) {
    AssetBundleWebRequest r;
    r._state = std::make_shared<State>();
    // The state owns the request, whose callback would keep the state alive if it held a strong
    // pointer.
    std::weak_ptr<State> weak = r._state;
    // Taken before url is moved into the request below.
    const std::string name = LastPathPart(url);
    r._state->request = WebRequests::Get(std::move(url), [weak, name](WebRequest& done) {
        auto state = weak.lock();
        // Once no copy of the request holds the state, the download is dropped and no bundle is
        // opened.
        if (!state || done.Result() != WebRequestResult::Success) return;
        std::string error;
        std::unique_ptr<AssetBundle> bundle = AssetBundle::FromBytes(name, done.Bytes(), error);
        if (!bundle) {
            state->openError = "Bundle file '" + name + "' is corrupt: " + error;
            return;
        }
        // Ownership goes to the store; the state keeps only a Ref.
        state->bundle = ResourceStore::Get().AdoptBundle(std::move(bundle));
    });
    return r;
}

// Without a state this stays false, so a loop that polls it after Release would not end.
bool AssetBundleWebRequest::IsDone() const { return _state && _state->request.IsDone(); }

float AssetBundleWebRequest::Progress() const { return _state ? _state->request.Progress() : 0.0f; }

WebRequestResult AssetBundleWebRequest::Result() const {
    if (!_state) return WebRequestResult::ConnectionError;
    const WebRequestResult r = _state->request.Result();
    // The transfer itself succeeded, but the bytes were no valid bundle, so callers must not see
    // Success.
    if (r == WebRequestResult::Success && !_state->openError.empty()) return WebRequestResult::DataProcessingError;
    return r;
}

const std::string& AssetBundleWebRequest::Error() const {
    // The function returns a reference, so the text for the case without a state needs static
    // storage.
    static const std::string kNoRequest = "No request";
    if (!_state) return kNoRequest;
    if (!_state->openError.empty()) return _state->openError;
    return _state->request.Error();
}

AssetBundle* AssetBundleWebRequest::Bundle() const {
    if (!_state || Result() != WebRequestResult::Success) return nullptr;
    return _state->bundle.Get();
}

// Copies share the state, so the underlying request is released for them as well, while only this
// object loses its state.
void AssetBundleWebRequest::Release() {
    if (!_state) return;
    _state->request.Release();
    _state.reset();
}

}  // namespace Engine
