#pragma once
// Sprite atlases loaded when a sprite first asks for them (the engine's
// late-bound atlas request), kept by tag for the life of the process: a
// cached tag is handed out at once; a failed load caches nothing, so the
// next request tries again. Two overlapping requests for one tag both load;
// the first to finish fills the cache and the second hands that one out.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Engine {
class Runtime;
class SpriteAtlas;
}  // namespace Engine

namespace Shell {

class SpriteAtlasLoader {
public:
    using AtlasCallback = std::function<void(Engine::SpriteAtlas*)>;
    // Loads an atlas by its address and calls back with it, or with null on
    // failure, now or on a later frame.
    using AtlasSource = std::function<void(const std::string& address,
                                           std::function<void(std::unique_ptr<Engine::SpriteAtlas>)> done)>;

    SpriteAtlasLoader() = delete;

    // Logs whether the device is a low-end one and subscribes RequestAtlas
    // to the engine's atlas requests, once however often it is called.
    static void Start();
    static void RequestAtlas(const std::string& tag, const AtlasCallback& callback);

    static Engine::SpriteAtlas* Cached(const std::string& tag);
    static std::size_t CachedCount() { return Atlases().size(); }

    // The catalogue's atlas loads: by default "atlases/<tag>.json" under the
    // streaming assets, done on the next frame.
    static void SetSource(AtlasSource source);
    static void RegisterStartupHooks(Engine::Runtime& runtime);
    // The earliest start-up stage: an empty cache and the default source.
    static void ReInitStatic();

private:
    static std::map<std::string, std::unique_ptr<Engine::SpriteAtlas>>& Atlases();
    static AtlasSource& Source();
};

}  // namespace Shell
