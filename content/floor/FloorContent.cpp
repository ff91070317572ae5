/*
 * Builds the arena floor in one pass and takes it down again. The constructor turns each listed
 * texture into a sprite and pairs it with one shared material as a ground style, then hands the
 * finished list to the GroundNew on a new scene object. That object refers to art which DrawnFloor
 * owns, so the art has to stay in place for as long as the object exists.
 */
#include "content/floor/FloorContent.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/graphics/TileScroller.h"
#include "framework/graphics/TileScrollerResizers.h"
#include "gameplay/floor/GroundNew.h"
#include "gameplay/floor/GroundStyles.h"

namespace Content {

namespace {
constexpr Engine::LogTag kTag{"[DrawnFloor] "};
}

DrawnFloor::DrawnFloor(Engine::Transform* parent) {
    _material = std::make_unique<Engine::Material>(FloorShader, "ArenaFloor");
    _styles = std::make_unique<Gameplay::GroundStyles>();
    for (const char* file : FloorTextureFiles) {
        const std::string path = Engine::Application::StreamingAssetsPath() + "/" + file;
        std::unique_ptr<Engine::Texture2D> texture = Engine::Texture2D::Load(path);
        Engine::Sprite* tile = nullptr;
        if (texture) {
            const float w = static_cast<float>(texture->Width());
            const float h = static_cast<float>(texture->Height());
            // The texture's width divided by the tile side gives pixels per unit: a 512 pixel wide
            // texture gives 512 / 256 = 2, so the tile is 256 units wide at any resolution. Height
            // uses the same ratio.
            _tiles.push_back(Engine::Sprite::Create(texture.get(), {0.0f, 0.0f, w, h}, {w * 0.5f, h * 0.5f},
                                                    w / FloorTileSize, {}, nullptr, 1.0f, file));
            tile = _tiles.back().get();
            // Moving the pointer leaves the texture at the same address, so the sprite made from
            // it stays valid.
            _textures.push_back(std::move(texture));
        } else {
            kTag.Error(std::string("No floor tile ") + path + ": that floor style draws nothing");
        }
        // Added even when the tile is null, so a style's index still matches its place in
        // FloorTextureFiles.
        _styles->styles.push_back({Engine::Ref<Engine::Material>(_material.get()), Engine::Ref<Engine::Sprite>(tile)});
    }

    // Made switched off so that the floor wakes with its scroller set up.
    _floor = Engine::SceneObject::Create("Floor", parent, false);
    auto* scroller = _floor->AddComponent<Framework::Graphics::TileScroller>();
    scroller->SetTileType(Framework::Graphics::TileScroller::TypeOfTheTile::Sprite);
    scroller->SetLayer(FloorLayer);
    _floor->AddComponent<Framework::Graphics::TileScrollerCameraExResizer>();
    _ground = _floor->AddComponent<Gameplay::GroundNew>();
    _ground->_groundStyles = Engine::Ref<Gameplay::GroundStyles>(_styles.get());
    _floor->SetActive(true);
}

DrawnFloor::~DrawnFloor() {
    // The destructor's body runs before the members are released, so the floor goes while its
    // material, sprites and styles still exist.
    if (_floor != nullptr) Engine::DestroyImmediate(_floor);
}

}  // namespace Content
