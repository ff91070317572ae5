#pragma once
// The UI counterpart of the world's tile scroller: fills its own rect with
// pooled image tiles of one sprite and scrolls them endlessly by an X/Y
// offset, moving one child container and wrapping it back by whole tiles
// (the grid and wrap rule of Framework::Graphics::TileGrid). Units are canvas
// units: a tile measures its sprite in pixels. Changes only set dirty flags;
// the late step does the work once, and rebuilds the grid when the rect was
// resized. Tiles are made only when the grid grows, never while scrolling.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBehaviour.h"
#include "framework/graphics/TilePool.h"
#include "framework/utils/RangedValues.h"

namespace Engine {
class Canvas;
}

namespace Framework::UGUI {

class ImageTileScroller : public Engine::UIBehaviour {
    SA_COMPONENT(ImageTileScroller, "Framework.UGUI.ImageTileScroller", Engine::UIBehaviour)

public:
    struct TileData {
        Engine::RectTransform* rect = nullptr;
        Engine::SceneObject* sceneObject = nullptr;
        Engine::Image* image = nullptr;
        Engine::Transform* Root() const { return rect; }
    };

    ImageTileScroller() = default;
    ImageTileScroller(const ImageTileScroller& other);

    Engine::Sprite* TileSprite() const { return _tileSprite.Get(); }
    void SetTileSprite(Engine::Sprite* sprite);
    Engine::Material* SpriteTileMaterial() const { return _spriteTileMaterial.Get(); }
    void SetSpriteTileMaterial(Engine::Material* material);
    Engine::Color SpriteTileColor() const { return _spriteTileColor; }
    void SetSpriteTileColor(const Engine::Color& color);
    // Shrinks each tile inside its cell by the value on each side.
    void SetExpandTileSize(const ToggleVector2& expand) {
        _expandTileSize = expand;
        SetDirtyAll();
    }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }
    void SetMaskable(bool v) { _maskable = v; }

    bool TileX() const { return _tileX; }
    void SetTileX(bool v);
    bool TileY() const { return _tileY; }
    void SetTileY(bool v);
    float TileScale() const { return _tileScale; }
    void SetTileScale(float v);
    void SetKeepTilesScale(bool v) {
        _keepTilesScale = v;
        SetDirtyAll();
    }

    float OffsetX() const { return _offsetX * _tileScale; }
    void SetOffsetX(float value);
    float OffsetY() const { return _offsetY * _tileScale; }
    void SetOffsetY(float value);

    const Engine::Bounds& TileBounds() const { return _tileBounds; }

    void SetDirtyAll();
    void SetDirtyOffset() { _dirtyOffset = true; }
    // Measures the sprite again; the grid is rebuilt in the next late step.
    void MarkRebuild();
    // The same, and the late step at once.
    void ForceRebuild();
    // The late step: a resized rect or a dirty grid lays the tiles out again;
    // a dirty offset moves the container and wraps it.
    void ManualUpdate();

    // Centre = the pivot, size = the rect, both in sprite pixels; all zero
    // without a sprite.
    static Engine::Bounds GetSpriteBounds(const Engine::Sprite* sprite);

    Engine::SceneObject* SceneObject() { return GetSceneObject(); }
    Engine::RectTransform* GetTransform() { return rectTransform(); }
    Engine::RectTransform* GetContainer();
    Engine::Transform* GetPoolContainer();

    // For tests and tools.
    const std::vector<TileData>& UsedTiles() const { return _tiles.Used(); }
    int PooledTiles() const { return _tiles.Parked(); }
    float TilePitchX() const { return _tileWidth; }
    float TilePitchY() const { return _tileHeight; }
    int TilesMade() const { return _tilesMade; }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void CalculateScales();
    void DoTilesLayout();
    void RefreshTilesOffsets();
    bool GetTile(float x, float y);
    bool MakeTile(TileData& out);
    void RefreshInverse();
    Engine::Vector2 RectSize();

    Engine::Ref<Engine::Sprite> _tileSprite;
    Engine::Ref<Engine::Material> _spriteTileMaterial;
    Engine::Color _spriteTileColor = Engine::Color::White();
    ToggleVector2 _expandTileSize{0.0f, false};
    bool _raycastTarget = true;
    bool _maskable = true;
    bool _tileX = true;
    bool _tileY = true;
    float _tileScale = 1.0f;
    float _invTileScale = 1.0f;
    bool _keepTilesScale = true;
    float _offsetX = 0.0f;
    float _offsetY = 0.0f;
    bool _showTilesInHierarchy = false;

    Engine::Canvas* _canvas = nullptr;
    Engine::Bounds _tileBounds;
    Engine::Vector2 _sizeRect;
    float _tileWidth = 0.0f;
    float _tileHeight = 0.0f;
    bool _dirtyTile = false;
    bool _dirtyOffset = false;
    float _tileLossyScaleX = 1.0f;
    float _tileLossyScaleY = 1.0f;
    Engine::RectTransform* _container = nullptr;
    Engine::Transform* _poolContainer = nullptr;
    Framework::Graphics::TilePool<TileData> _tiles;
    bool _created = false;
    int _tilesMade = 0;
};

}  // namespace Framework::UGUI
