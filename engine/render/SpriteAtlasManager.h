#pragma once
// Late-bound sprite atlases: a sprite whose atlas is not loaded asks for it
// by tag, and whoever listens (the game's atlas loader) loads it and hands it
// back through the callback, or hands back null when it cannot.
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace Engine {

class SpriteAtlas;

class SpriteAtlasManager {
public:
    using AtlasCallback = std::function<void(SpriteAtlas*)>;

    SpriteAtlasManager() = delete;

    // Raised for every request; listeners call the callback once, now or later.
    static Event<const std::string&, const AtlasCallback&>& AtlasRequested();

    // Asks the listeners for the atlas of `tag`; false when nobody listens
    // (the callback is then never called).
    static bool RequestAtlas(const std::string& tag, const AtlasCallback& callback);

    // Forgets every listener (the earliest start-up stage).
    static void Reset();
};

}  // namespace Engine
