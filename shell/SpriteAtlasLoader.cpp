/*
 * Answers the engine's requests for sprite atlases by tag, from a cache first and otherwise
 * through a replaceable source. The cache owns each loaded atlas and callbacks receive plain
 * pointers into it.
 */
#include "shell/SpriteAtlasLoader.h"

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlasManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/MainThread.h"
#include "shell/QualityAdoption.h"

namespace Shell {

namespace {

void LoadFromStreamingAssets(const std::string& address,
                             std::function<void(std::unique_ptr<Engine::SpriteAtlas>)> done) {
    // The tag serves as the file name: "menu" becomes atlases/menu.json under the streaming assets
    // folder. The file is read inside the posted task.
    const std::string path = Engine::Folders::StreamingAssetsPath() + "/atlases/" + address + ".json";
    Engine::MainThread::Post([path, done = std::move(done)] { done(Engine::SpriteAtlas::Load(path)); });
}

void OnAtlasRequested(const std::string& tag, const SpriteAtlasLoader::AtlasCallback& callback) {
    SpriteAtlasLoader::RequestAtlas(tag, callback);
}

}  // namespace

std::map<std::string, std::unique_ptr<Engine::SpriteAtlas>>& SpriteAtlasLoader::Atlases() {
    static std::map<std::string, std::unique_ptr<Engine::SpriteAtlas>> atlases;
    return atlases;
}

SpriteAtlasLoader::AtlasSource& SpriteAtlasLoader::Source() {
    static AtlasSource source = LoadFromStreamingAssets;
    return source;
}

void SpriteAtlasLoader::Start() {
    Engine::Log::Info(std::string("Low end device? ") + (QualityAdoption::IsLowEndDevice() ? "True" : "False"));
    auto& requested = Engine::SpriteAtlasManager::AtlasRequested();
    const auto listener = Engine::Delegate::Of(&OnAtlasRequested);
    // Removing first keeps a single listener when Start runs twice; otherwise one request would be
    // answered twice.
    requested.Remove(listener);
    requested.Add(listener);
}

void SpriteAtlasLoader::RequestAtlas(const std::string& tag, const AtlasCallback& callback) {
    if (Engine::SpriteAtlas* cached = Cached(tag)) {
        if (callback) callback(cached);
        return;
    }
    Engine::Log::Info("Load atlas " + tag);
    // Tag and callback are captured by value because the source may answer after this call has
    // returned.
    Source()(tag, [tag, callback](std::unique_ptr<Engine::SpriteAtlas> atlas) {
        // A failed load is not cached, so the next request for the tag asks the source again.
        if (atlas == nullptr) {
            if (callback) callback(nullptr);
            return;
        }
        // An earlier request for the same tag may have finished first.
        auto& atlases = Atlases();
        auto it = atlases.find(tag);
        // If two requests overlap, the second atlas is dropped and both callbacks get the first
        // one's pointer.
        if (it == atlases.end()) it = atlases.emplace(tag, std::move(atlas)).first;
        if (callback) callback(it->second.get());
    });
}

Engine::SpriteAtlas* SpriteAtlasLoader::Cached(const std::string& tag) {
    const auto it = Atlases().find(tag);
    return it != Atlases().end() ? it->second.get() : nullptr;
}

void SpriteAtlasLoader::SetSource(AtlasSource source) {
    // An empty source restores the default, so RequestAtlas can call Source() without a check.
    Source() = source ? std::move(source) : AtlasSource(LoadFromStreamingAssets);
}

void SpriteAtlasLoader::RegisterStartupHooks(Engine::Runtime& runtime) {
    runtime.Startup().Add(Engine::StartupStage::ResetStatics, "SpriteAtlasLoader.ReInitStatic", &ReInitStatic);
}

void SpriteAtlasLoader::ReInitStatic() {
    // Destroys the cached atlases, so pointers handed out earlier must not be used after this.
    Atlases().clear();
    Source() = LoadFromStreamingAssets;
    Engine::SpriteAtlasManager::Reset();
}

}  // namespace Shell
