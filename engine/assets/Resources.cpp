/*
 * Loads objects by path, owns them for the runtime and completes deferred requests. Load tries its
 * sources in a fixed order, from objects already loaded through templates and registered builders
 * to settings and text files; what it builds or reads is stored, so a later load gets the same
 * object. Copies and bundles are owned here too, and objects leave their list before their closing
 * hooks run. Requests carry the frame they were made in, and CompleteRequests finishes them in a
 * later one. SetCurrent must name a store before Get can be used.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "engine/core/Format.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/assets/AssetBundle.h"
#include "engine/scene/SceneSystem.h"
#include "engine/time/ExceptionBarrier.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {

const LogTag kTag{"[Resources] "};

// Asset paths are relative and stay inside the assets folder.
bool IsSafePath(std::string_view path) {
    // Backslashes are refused anywhere, which leaves '/' as the one separator to split on below.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Compares whole parts, so "a/../b" is refused while "a..b" passes. The <= lets a trailing
    // slash give one last empty part, which is accepted.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == ".." || part == ".") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// The test for a regular file comes first because opening a directory as a stream can succeed on
// some platforms. An empty file reads as success with empty text.
bool ReadWholeFile(const std::string& file, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Matches whole folder names: "ui/a" is under "ui" and "ui/", but "uikit/a" is not, and neither is
// "ui" itself. An empty folder matches everything.
bool UnderFolder(std::string_view path, std::string_view folder) {
    if (folder.empty()) return true;
    if (folder.back() == '/') folder.remove_suffix(1);
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

// Tried in this order. The empty one comes first so that a path already carrying its extension is
// taken as it stands; with both notes.txt and notes.json on disk, "notes" gives the .txt file.
constexpr const char* kTextExtensions[] = {"", ".txt", ".json", ".csv", ".xml", ".bytes"};

// Points to the current store without owning it.
ResourceStore* g_currentStore = nullptr;

}  // namespace

ResourceStore::ResourceStore() = default;
// The assets are destroyed while this store is still current, so their closing hooks can still
// call Get. The comparison leaves the pointer alone if another store has taken over.
ResourceStore::~ResourceStore() {
    DestroyAll();
    if (g_currentStore == this) g_currentStore = nullptr;
}

ResourceStore& ResourceStore::Get() {
    if (g_currentStore == nullptr) throw InvalidOperationError("No engine runtime exists");
    return *g_currentStore;
}

void ResourceStore::SetCurrent(ResourceStore* store) { g_currentStore = store; }

// A second registration of a path replaces the builder but not an asset already built from it,
// because Load looks at the loaded objects first.
void ResourceStore::RegisterSettings(std::string path, SettingsFactory builder) {
    for (auto& [p, b] : _builders) {
        if (p == path) {
            b = std::move(builder);
            return;
        }
    }
    _builders.emplace_back(std::move(path), std::move(builder));
}

Object* ResourceStore::Find(std::string_view path) const {
    for (const Entry& e : _loaded) {
        if (e.path == path) return e.object.get();
    }
    return nullptr;
}

// The returned pointer survives growth of the vector, since entries move but the object stays
// where it is. Duplicates are not looked for here; Load has already called Find.
Object* ResourceStore::Store(std::string path, std::unique_ptr<Object> object) {
    Object* o = object.get();
    _loaded.push_back({std::move(path), std::move(object)});
    return o;
}

// The flag is set before the hook, so an asset whose OnEnable fails still gets its OnDisable and
// OnDestroy.
void ResourceStore::Enable(SettingsAsset& asset) {
    asset._enabled = true;
    Guarded(Format("{0}.OnEnable on '{1}'", asset.GetType().Name(), asset.AssetPath()), [&] { asset.OnEnable(); });
}

std::string ResourceStore::SettingsFile(std::string_view path) const {
    return Folders::StreamingAssetsPath() + "/settings/" + std::string(path) + ".json";
}

// Gives the first candidate that exists, or an empty string, which the caller has to test for.
std::string ResourceStore::TextFile(std::string_view path) const {
    const std::string base = Folders::StreamingAssetsPath() + "/" + std::string(path);
    std::error_code ec;
    for (const char* ext : kTextExtensions) {
        const std::string file = base + ext;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

// Returns null without logging when no source has the path. The cached object is returned whatever
// its kind, without regard to the two flags or the factory.
Object* ResourceStore::Load(std::string_view path, const SettingsFactory& factory, const SettingsReader& reader,
                            bool wantsTemplate, bool wantsText) {
    if (Object* cached = Find(path)) return cached;
    if (wantsTemplate) {
        // Templates are returned directly and not put in _loaded, so they are looked up afresh on
        // the next call.
        if (SceneObject* t = SceneSystem::Get().GetTemplate(path)) return t;
    }
    // Not a structured binding: clang 14 cannot capture one in the lambda below.
    for (const auto& entry : _builders) {
        const std::string& p = entry.first;
        const SettingsFactory& builder = entry.second;
        if (p != path || !builder) continue;
        std::unique_ptr<SettingsAsset> asset;
        Guarded(Format("Resources builder '{0}'", path), [&] { asset = builder(); });
        // A registered builder that yields nothing ends the search; the files below are not tried
        // in its place.
        if (!asset) return nullptr;
        asset->_path = std::string(path);
        if (asset->Name().empty()) asset->SetName(Scene::NameFromPath(path));
        SettingsAsset* raw = asset.get();
        // Stored before it is enabled, so an OnEnable that loads the same path finds this object
        // instead of building a second one without end. The raw pointer is taken first because the
        // move empties asset.
        Store(std::string(path), std::move(asset));
        Enable(*raw);
        return raw;
    }
    // Checked only now because the sources above use the path as a plain key; from here on it
    // becomes part of a file name.
    if (!IsSafePath(path)) return nullptr;
    if (factory) {
        const std::string file = SettingsFile(path);
        std::string text;
        if (ReadWholeFile(file, text)) {
            // The factory must return an object, as the result is used at once. A missing settings
            // file does not reach this point and falls through to the text lookup.
            std::unique_ptr<SettingsAsset> asset = factory();
            asset->_path = std::string(path);
            asset->SetName(Scene::NameFromPath(path));
            if (reader) {
                Guarded(Format("Reading settings '{0}'", file), [&] { reader(*asset, text, file); });
            } else {
                kTag.Warning(Format("No settings reader for {0}: '{1}' keeps its defaults", asset->GetType().Name(), file));
            }
            SettingsAsset* raw = asset.get();
            Store(std::string(path), std::move(asset));
            Enable(*raw);
            return raw;
        }
    }
    if (wantsText) {
        const std::string file = TextFile(path);
        std::string bytes;
        if (!file.empty() && ReadWholeFile(file, bytes)) {
            return Store(std::string(path), std::make_unique<TextAsset>(Scene::NameFromPath(path), std::move(bytes)));
        }
    }
    return nullptr;
}

// For an asset already at hand. The queue shares ownership of the request, so it is completed even
// if the caller drops its pointer. Made in frame 7, it is due in frame 8 at the earliest.
ResourceRequestPtr ResourceStore::CompleteNextFrame(Object* asset) {
    auto request = std::make_shared<ResourceRequest>();
    request->_asset = asset;
    request->_readyAfterFrame = Time::FrameCount();
    _requests.push_back(request);
    return request;
}

// Takes ownership and returns a pointer that stays valid until the bundle is unloaded, however
// many others are added. Null in gives null out.
AssetBundle* ResourceStore::AdoptBundle(std::unique_ptr<AssetBundle> bundle) {
    if (!bundle) return nullptr;
    _bundles.push_back(std::move(bundle));
    return _bundles.back().get();
}

bool ResourceStore::UnloadBundle(AssetBundle& bundle) {
    for (auto it = _bundles.begin(); it != _bundles.end(); ++it) {
        if (it->get() == &bundle) {
            // Taken out of the list before it is destroyed, so code run during the teardown no
            // longer finds it there. Returning from the function ends keep and with it the bundle.
            std::unique_ptr<AssetBundle> keep = std::move(*it);
            _bundles.erase(it);
            keep->MarkDestroyed();  // its destructor destroys the assets made from it
            return true;
        }
    }
    return false;
}

// The load itself runs here, inside the call, and blocks until it is done; only the handover waits
// for a later frame. When nothing is found the request still completes, with a null asset.
ResourceRequestPtr ResourceStore::LoadBg(std::string_view path, const SettingsFactory& factory,
                                         const SettingsReader& reader, bool wantsTemplate, bool wantsText) {
    auto request = std::make_shared<ResourceRequest>();
    request->_asset = Load(path, factory, reader, wantsTemplate, wantsText);
    request->_readyAfterFrame = Time::FrameCount();
    _requests.push_back(request);
    return request;
}

void ResourceStore::CompleteRequests() {
    // Requests finished here may start others: those wait for a later frame.
    std::vector<ResourceRequestPtr> due;
    for (auto it = _requests.begin(); it != _requests.end();) {
        if (Time::FrameCount() > (*it)->_readyAfterFrame) {
            due.push_back(*it);
            it = _requests.erase(it);
        } else {
            ++it;
        }
    }
    // Completed after the scan, from a separate list: a request started by one of these calls is
    // appended to _requests, which would invalidate an iterator still walking it.
    for (auto& r : due) r->Complete();
}

// Collected in a set, so the result is sorted and a path known both to a builder and to a file is
// listed once.
std::vector<std::string> ResourceStore::PathsUnder(std::string_view folder, bool settings, bool templates,
                                                   bool text) const {
    std::set<std::string> paths;
    // One trailing slash is dropped before the check, so "ui/" works like "ui", while "/" alone
    // becomes empty and gives no paths.
    if (!folder.empty() && !IsSafePath(folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder)) return {};
    if (settings) {
        for (const auto& [p, b] : _builders) {
            if (UnderFolder(p, folder)) paths.insert(p);
        }
    }
    if (templates) {
        for (const std::string& name : SceneSystem::Get().TemplateNames()) {
            if (UnderFolder(name, folder)) paths.insert(name);
        }
    }
    std::error_code ec;
    auto scan = [&](const std::string& root, bool settingsFiles) {
        std::filesystem::path dir = root;
        if (!folder.empty()) dir /= std::string(folder);
        if (!std::filesystem::is_directory(dir, ec)) return;
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            if (!it->is_regular_file(ec)) continue;
            // Taken relative to the root, not to the searched folder, so the result is a path that
            // Load accepts: settings/ui/menu.json searched under "ui" becomes "ui/menu" once the
            // five characters of ".json" are cut.
            std::string rel = std::filesystem::relative(it->path(), root, ec).generic_string();
            if (ec) continue;
            if (settingsFiles) {
                if (!rel.ends_with(".json")) continue;
                rel.resize(rel.size() - 5);
            }
            paths.insert(rel);
        }
    };
    const std::string assets = Folders::StreamingAssetsPath();
    if (settings && !assets.empty()) scan(assets + "/settings", true);
    // This scan starts at the assets root, so it also lists the files below settings, with their
    // folder and extension kept: "settings/ui/menu.json".
    if (text && !assets.empty()) scan(assets, false);
    return {paths.begin(), paths.end()};
}

// Drops every loaded text asset without asking whether it is in use, so plain pointers to text
// assets must not be kept across this call.
void ResourceStore::UnloadUnused() {
    // Settings assets keep run-time state and templates are kept for the
    // runtime's life; text assets are only bytes and are read again on demand.
    for (auto it = _loaded.begin(); it != _loaded.end();) {
        if (dynamic_cast<TextAsset*>(it->object.get()) != nullptr) {
            it->object->MarkDestroyed();
            it = _loaded.erase(it);
        } else {
            ++it;
        }
    }
}

// The clone comes back as a raw pointer and is owned from the moment it enters _copies. It is not
// listed in _loaded, so Load keeps returning the original for the path.
SettingsAsset* ResourceStore::Copy(const SettingsAsset& original) {
    SettingsAsset* copy = original.CloneAsset_();
    if (copy == nullptr) {
        kTag.Error(Format("{0} can't be copied", original.GetType().Name()));
        return nullptr;
    }
    copy->_isCopy = true;
    _copies.emplace_back(copy);
    Enable(*copy);
    return copy;
}

// Returns false for an object held in neither list, and leaves it untouched. The cast gives null
// for objects that are not settings assets; those are marked destroyed without any hooks.
bool ResourceStore::DestroyAsset(Object& object) {
    auto* asset = dynamic_cast<SettingsAsset*>(&object);
    // The flag is cleared first so the hooks run at most once. OnDisable comes before OnDestroy,
    // and each has its own guard so that a failure in one does not skip the other.
    auto finish = [&](SettingsAsset* a) {
        if (a != nullptr && a->_enabled) {
            a->_enabled = false;
            Guarded(Format("{0}.OnDisable on '{1}'", a->GetType().Name(), a->AssetPath()), [&] { a->OnDisable(); });
            Guarded(Format("{0}.OnDestroy on '{1}'", a->GetType().Name(), a->AssetPath()), [&] { a->OnDestroy(); });
        }
        object.MarkDestroyed();
    };
    for (auto it = _copies.begin(); it != _copies.end(); ++it) {
        if (it->get() == &object) {
            // Ownership moves to keep and the entry goes before the hooks run: a hook may load,
            // copy or destroy other assets and change this list, and the object has to stay alive
            // until finish is done.
            std::unique_ptr<SettingsAsset> keep = std::move(*it);
            _copies.erase(it);
            finish(keep.get());
            return true;
        }
    }
    for (auto it = _loaded.begin(); it != _loaded.end(); ++it) {
        if (it->object.get() == &object) {
            std::unique_ptr<Object> keep = std::move(it->object);
            _loaded.erase(it);
            finish(asset);
            return true;
        }
    }
    return false;
}

// The visitor must not load, copy or destroy assets, since both lists are walked in place.
// Templates and assets made from bundles are not visited.
void ResourceStore::ForEachAsset(const std::function<void(Object&)>& visit) const {
    for (const Entry& e : _loaded) visit(*e.object);
    for (const auto& c : _copies) visit(*c);
}

// Pending requests are dropped without being completed. The loops test for an empty list again on
// every turn instead of iterating, because closing hooks may change the lists as they go.
void ResourceStore::DestroyAll() {
    _requests.clear();
    while (!_bundles.empty()) UnloadBundle(*_bundles.back());
    while (!_copies.empty()) DestroyAsset(*_copies.front());
    while (!_loaded.empty()) DestroyAsset(*_loaded.front().object);
}

// Three outcomes: a failed read is an error, a read that succeeded with remarks is a warning, and
// a fully good one logs nothing.
void Resources::Detail::ReportSettingsRead(const Json::ReadResult& result, const std::string& file) {
    if (result.Failed()) {
        kTag.Error(Format("Settings file '{0}' is corrupt, defaults kept: {1}", file, result.Describe()));
    } else if (!result.Ok()) {
        kTag.Warning(Format("Settings file '{0}': {1}", file, result.Describe()));
    }
}

// Goes to the current store, so it throws when no store has been set.
void Resources::RegisterSettings(std::string path, ResourceStore::SettingsFactory builder) {
    ResourceStore::Get().RegisterSettings(std::move(path), std::move(builder));
}

void Resources::UnloadUnused() { ResourceStore::Get().UnloadUnused(); }

}  // namespace Engine
