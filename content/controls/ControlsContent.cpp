/*
 * Loads the controls' atlas from a path joined from the streaming assets folder and the atlas
 * name, anew on each call.
 */
#include "content/controls/ControlsContent.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/runtime/Application.h"

namespace Content {

std::unique_ptr<Engine::SpriteAtlas> LoadControlsAtlas() {
    return Engine::SpriteAtlas::Load(Engine::Application::StreamingAssetsPath() + "/atlases/" + ControlsAtlasName +
                                     ".json");
}

}  // namespace Content
