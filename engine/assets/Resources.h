#pragma once
// Assets by path: templates, settings assets and text assets, loaded at once
// or in the background, cached for the runtime's life (the same object each
// time). A missing name, or one that is not of the asked type, gives none and
// logs nothing.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Json.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/AsyncOperation.h"

namespace Engine {

class AssetBundle;

// Plain data assets loaded once from assets/settings/<Name>.json: a field the
// file lacks keeps the default its constructor set. OnEnable runs after the
// load (and for every copy) and resets run-time state.
class SettingsAsset : public Object {
    SA_TYPE(SettingsAsset, "Engine.SettingsAsset", Object)

public:
    ~SettingsAsset() override = default;

    const std::string& AssetPath() const noexcept { return _path; }
    bool IsCopy() const noexcept { return _isCopy; }

    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // A deep copy through the copy constructor (SA_SETTINGS supplies it).
    virtual SettingsAsset* CloneAsset_() const { return nullptr; }

protected:
    SettingsAsset() = default;
    SettingsAsset(const SettingsAsset& other) : Object(other), _path(other._path) {}

private:
    friend class ResourceStore;
    std::string _path;
    bool _isCopy = false;
    bool _enabled = false;
};

// The bytes of a file under the streaming-assets folder (UTF-8 text).
class TextAsset final : public Object {
    SA_TYPE(TextAsset, "Engine.TextAsset", Object)

public:
    TextAsset(std::string name, std::string bytes) : Object(std::move(name)), _bytes(std::move(bytes)) {}
    const std::string& Text() const noexcept { return _bytes; }
    const std::string& Bytes() const noexcept { return _bytes; }

private:
    std::string _bytes;
};

namespace Detail {
template <typename T>
SettingsAsset* CloneSettingsAs(const T& original) {
    if constexpr (std::is_abstract_v<T> || !std::is_copy_constructible_v<T>) {
        return nullptr;
    } else {
        return new T(original);
    }
}
}  // namespace Detail

// A background load: done at the next frame's routine stage.
class ResourceRequest : public AsyncOperation {
public:
    Object* Asset() const noexcept { return _asset.Get(); }
    template <typename T>
    T* AssetAs() const noexcept {
        return dynamic_cast<T*>(_asset.Get());
    }

private:
    friend class ResourceStore;
    Ref<Object> _asset;
    std::int64_t _readyAfterFrame = 0;
};
using ResourceRequestPtr = std::shared_ptr<ResourceRequest>;

// The asset store of a runtime (which makes it the current one).
class ResourceStore {
public:
    using SettingsFactory = std::function<std::unique_ptr<SettingsAsset>()>;
    // Reads a settings file over an asset that holds its constructor defaults.
    using SettingsReader = std::function<void(SettingsAsset& asset, std::string_view text, const std::string& file)>;

    ResourceStore();
    ~ResourceStore();
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    // Throws InvalidOperationError when no runtime exists.
    static ResourceStore& Get();
    static void SetCurrent(ResourceStore* store);

    void RegisterSettings(std::string path, SettingsFactory builder);

    // The cached object for a path, loading it on first use; factory makes a
    // settings asset of the asked type for a settings file (may be empty).
    Object* Load(std::string_view path, const SettingsFactory& factory, const SettingsReader& reader,
                 bool wantsTemplate, bool wantsText);
    ResourceRequestPtr LoadBg(std::string_view path, const SettingsFactory& factory, const SettingsReader& reader,
                              bool wantsTemplate, bool wantsText);
    // Every loadable path under a folder ("" for all), sorted.
    std::vector<std::string> PathsUnder(std::string_view folder, bool settings, bool templates, bool text) const;
    // Drops cached assets that nothing references any more (their Refs were the only users).
    void UnloadUnused();

    SettingsAsset* Copy(const SettingsAsset& original);
    bool DestroyAsset(Object& object);
    // Loaded assets in load order, then copies.
    void ForEachAsset(const std::function<void(Object&)>& visit) const;
    void CompleteRequests();
    void DestroyAll();

    // A request for an asset already at hand, done at the next frame's routine stage.
    ResourceRequestPtr CompleteNextFrame(Object* asset);

    // Opened bundles live here until unloaded or until the runtime ends.
    AssetBundle* AdoptBundle(std::unique_ptr<AssetBundle> bundle);
    // Destroys the bundle and its assets; false when the store does not hold it.
    bool UnloadBundle(AssetBundle& bundle);
    std::size_t BundleCount() const { return _bundles.size(); }

private:
    struct Entry {
        std::string path;
        std::unique_ptr<Object> object;
    };
    Object* Find(std::string_view path) const;
    Object* Store(std::string path, std::unique_ptr<Object> object);
    void Enable(SettingsAsset& asset);
    std::string SettingsFile(std::string_view path) const;
    std::string TextFile(std::string_view path) const;

    std::vector<std::pair<std::string, SettingsFactory>> _builders;
    std::vector<Entry> _loaded;
    std::vector<std::unique_ptr<SettingsAsset>> _copies;
    std::vector<ResourceRequestPtr> _requests;
    std::vector<std::unique_ptr<AssetBundle>> _bundles;
};

namespace Resources {

void RegisterSettings(std::string path, ResourceStore::SettingsFactory builder);

namespace Detail {
template <typename T>
ResourceStore::SettingsFactory FactoryFor() {
    if constexpr (std::is_base_of_v<SettingsAsset, T> && std::is_default_constructible_v<T> &&
                  !std::is_abstract_v<T>) {
        return [] { return std::unique_ptr<SettingsAsset>(new T()); };
    } else {
        return {};
    }
}
void ReportSettingsRead(const Json::ReadResult& result, const std::string& file);

// The settings reader of a type: its record JSON fields (a missing field
// keeps its default, a wrong type keeps it with a warning, a corrupt file
// keeps every default with an error), or its own
// `static void ReadSettings(T&, std::string_view text, const std::string& file)`.
template <typename T>
ResourceStore::SettingsReader ReaderFor() {
    if constexpr (requires(T& t, std::string_view s, const std::string& f) { T::ReadSettings(t, s, f); }) {
        return [](SettingsAsset& a, std::string_view text, const std::string& file) {
            T::ReadSettings(static_cast<T&>(a), text, file);
        };
    } else if constexpr (Json::Detail::IsRecord<T>) {
        return [](SettingsAsset& a, std::string_view text, const std::string& file) {
            ReportSettingsRead(Json::ReadOver(text, static_cast<T&>(a)), file);
        };
    } else {
        return {};
    }
}
template <typename T>
constexpr bool WantsTemplate = std::is_same_v<T, SceneObject> || std::is_same_v<T, Object>;
template <typename T>
constexpr bool WantsText = std::is_same_v<T, TextAsset> || std::is_same_v<T, Object>;
}  // namespace Detail

template <typename T>
T* Load(std::string_view path) {
    Object* o = ResourceStore::Get().Load(path, Detail::FactoryFor<T>(), Detail::ReaderFor<T>(),
                                          Detail::WantsTemplate<T>, Detail::WantsText<T>);
    return dynamic_cast<T*>(o);
}

template <typename T>
ResourceRequestPtr LoadBg(std::string_view path) {
    return ResourceStore::Get().LoadBg(path, Detail::FactoryFor<T>(), Detail::ReaderFor<T>(),
                                       Detail::WantsTemplate<T>, Detail::WantsText<T>);
}

// Every T under a folder, sorted by path.
template <typename T>
std::vector<T*> LoadAll(std::string_view folder) {
    std::vector<T*> out;
    const bool settings = std::is_base_of_v<SettingsAsset, T> || std::is_same_v<T, Object>;
    for (const std::string& path :
         ResourceStore::Get().PathsUnder(folder, settings, Detail::WantsTemplate<T>, Detail::WantsText<T>)) {
        if (T* t = Load<T>(path)) out.push_back(t);
    }
    return out;
}

// Every loaded asset of a type: in load order, copies last.
template <typename T>
std::vector<T*> FindAssetsOfType() {
    std::vector<T*> out;
    ResourceStore::Get().ForEachAsset([&](Object& o) {
        if (auto* t = dynamic_cast<T*>(&o)) out.push_back(t);
    });
    return out;
}

void UnloadUnused();

}  // namespace Resources

// An independent deep copy of a settings asset; its OnEnable runs.
template <typename T>
    requires std::is_base_of_v<SettingsAsset, T>
T* Instantiate(const T* original) {
    if (original == nullptr) return nullptr;
    return static_cast<T*>(ResourceStore::Get().Copy(*original));
}

}  // namespace Engine

// A settings asset class: SA_SETTINGS(Class, "Full.Name", Base, Interface...).
#define SA_SETTINGS(SaClass_, FullName, ...)                                                                    \
    SA_TYPE(SaClass_, FullName, __VA_ARGS__)                                                                    \
public:                                                                                                         \
    ::Engine::SettingsAsset* CloneAsset_() const override { return ::Engine::Detail::CloneSettingsAs<SaClass_>(*this); } \
                                                                                                                \
private:
