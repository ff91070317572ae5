/*
 * Passes requests for an atlas, by tag and with their callback, to the listeners of one shared
 * event.
 */
#include "engine/render/SpriteAtlasManager.h"

namespace Engine {

Event<const std::string&, const SpriteAtlasManager::AtlasCallback&>& SpriteAtlasManager::AtlasRequested() {
    // Built on first use, so it exists whenever a listener subscribes.
    static Event<const std::string&, const AtlasCallback&> event;
    return event;
}

bool SpriteAtlasManager::RequestAtlas(const std::string& tag, const AtlasCallback& callback) {
    if (AtlasRequested().IsEmpty()) return false;
    AtlasRequested().Invoke(tag, callback);
    return true;
}

void SpriteAtlasManager::Reset() { AtlasRequested().Clear(); }

}  // namespace Engine
