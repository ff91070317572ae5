#pragma once
// Covers a rectangle of its object with copies of one tile (a sprite or an
// object template) and scrolls them endlessly: the tiles sit in a child
// container, the offset moves the container, and the container is wrapped
// back by whole tiles, so a fixed grid slightly larger than the area always
// suffices. Changes only set dirty flags; the work happens once in the late
// step (ManualUpdate). Tiles are pooled and never made or destroyed while
// scrolling.
//
// Tile box convention (TileScrollerUtils): the box size is the tile's width
// and height; its centre holds the offset of the tile's pivot from its
// lower-left corner, so a tile placed at centre x scale - width / 2 has its
// visual middle at the origin, whatever its pivot.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/graphics/TilePool.h"
#include "framework/utils/RangedValues.h"

namespace Framework::Graphics {

class TileScrollerUtils {
public:
    static Engine::Bounds GetSpriteBounds(const Engine::Sprite* sprite);
    static Engine::Bounds GetBounds(const Engine::SceneObject* sceneObject);
    // A renderer-less child subtree merges a zero box at the world origin
    // (merged, not skipped): templates are measured as they always were.
    static Engine::Bounds GetBoundsInternal(const Engine::SceneObject* sceneObject);
    static bool GetRenderBounds(const Engine::SceneObject* sceneObject, Engine::Bounds& out);
    // The 2D union on z = 0.
    static Engine::Bounds MergeBounds(const Engine::Bounds& a, const Engine::Bounds& b);
};

class TileScroller : public Engine::Behaviour {
    SA_COMPONENT(TileScroller, "Framework.Graphics.TileScroller", Engine::Behaviour)

public:
    enum class TypeOfTheTile : int { Template = 0, Sprite = 1 };

    struct TileData {
        Engine::Transform* transform = nullptr;
        Engine::SceneObject* sceneObject = nullptr;
        Engine::SpriteRenderer* spriteRenderer = nullptr;
        Engine::Transform* Root() const { return transform; }
    };

    TileScroller() = default;
    TileScroller(const TileScroller& other);

    TypeOfTheTile TileType() const { return _tileType; }
    void SetTileType(TypeOfTheTile type);
    Engine::SceneObject* TileTemplate() const { return _tileTemplate.Get(); }
    void SetTileTemplate(Engine::SceneObject* tileTemplate);
    Engine::Sprite* TileSprite() const { return _tileSprite.Get(); }
    void SetTileSprite(Engine::Sprite* sprite);
    Engine::Material* SpriteTileMaterial() const { return _spriteTileMaterial.Get(); }
    void SetSpriteTileMaterial(Engine::Material* material);
    Engine::Color SpriteTileColor() const { return _spriteTileColor; }
    void SetSpriteTileColor(const Engine::Color& color);
    void SetExpandTileSize(const ToggleVector2& expand) { _expandTileSize = expand; }

    float Width() const { return _width; }
    void SetWidth(float v);
    float Height() const { return _height; }
    void SetHeight(float v);
    bool TileX() const { return _tileX; }
    void SetTileX(bool v);
    bool TileY() const { return _tileY; }
    void SetTileY(bool v);
    void SetWrapX(bool v) { _wrapX = v; }
    void SetWrapY(bool v) { _wrapY = v; }
    bool UniformTileScale() const { return _uniformTileScale; }
    void SetUniformTileScale(bool v);
    float TileScale() const { return _tileScale; }
    void SetTileScale(float v);
    void SetTileScaleX(float v);
    void SetTileScaleY(float v);
    Engine::Vector2 TileScale2() const;
    void SetKeepTilesScale(bool v) {
        _keepTilesScale = v;
        SetDirtyAll();
    }

    float OffsetX() const;
    void SetOffsetX(float value);
    float OffsetY() const;
    void SetOffsetY(float value);
    float NormalizedOffsetX() const;
    void SetNormalizedOffsetX(float value);
    float NormalizedOffsetY() const;
    void SetNormalizedOffsetY(float value);

    const std::string& Layer() const { return _sortingLayer; }
    void SetLayer(const std::string& layer);
    int OrderInLayer() const { return _orderInLayer; }
    void SetOrderInLayer(int order);

    const Engine::Bounds& TileBounds() const { return _tileBounds; }

    void SetDirtyAll();
    void SetDirtyOffset() { _dirtyOffset = true; }
    void Rebuild();
    void ManualUpdate();
    void SetLayerAndOrderChanged();

    Engine::SceneObject* SceneObject() { return GetSceneObject(); }
    Engine::Transform* GetContainer();
    Engine::Transform* GetPoolContainer();

    // For tests and tools.
    const std::vector<TileData>& UsedTiles() const { return _tiles.Used(); }
    int PooledTiles() const { return _tiles.Parked(); }
    float TilePitchX() const { return _tileWidth; }
    float TilePitchY() const { return _tileHeight; }
    Engine::Vector2 TileLossyScale() const { return {_tileLossyScaleX, _tileLossyScaleY}; }
    // Tiles made since creation (a warm scroll makes none).
    int TilesMade() const { return _tilesMade; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void MeasureTile();
    void ExpandTileBounds();
    void CalculateScales();
    void DoTilesLayout();
    void RefreshTilesOffsets();
    bool GetTile(float x, float y);
    bool MakeTile(TileData& out);
    void DestroyAllTiles();
    void RefreshInverse();
    void ApplyLayerAndOrder(Engine::SceneObject* tile);

    TypeOfTheTile _tileType = TypeOfTheTile::Template;
    Engine::Ref<Engine::SceneObject> _tileTemplate;
    Engine::Ref<Engine::Sprite> _tileSprite;
    Engine::Ref<Engine::Material> _spriteTileMaterial;
    Engine::Color _spriteTileColor = Engine::Color::White();
    ToggleVector2 _expandTileSize{0.0f, false};
    float _width = 100.0f;
    float _height = 100.0f;
    bool _tileX = true;
    bool _tileY = true;
    bool _wrapX = true;
    bool _wrapY = true;
    bool _uniformTileScale = true;
    float _tileScale = 1.0f;
    float _invTileScale = 1.0f;
    float _tileScaleX = 1.0f;
    float _invTileScaleX = 1.0f;
    float _tileScaleY = 1.0f;
    float _invTileScaleY = 1.0f;
    bool _keepTilesScale = true;
    float _offsetX = 0.0f;
    float _offsetY = 0.0f;
    std::string _sortingLayer = "Default";
    int _orderInLayer = 0;
    bool _showTilesInHiearchy = false;

    Engine::Bounds _tileBounds;
    float _tileWidth = 0.0f;
    float _tileHeight = 0.0f;
    bool _dirtyTile = false;
    bool _dirtyOffset = false;
    float _tileLossyScaleX = 1.0f;
    float _tileLossyScaleY = 1.0f;
    Engine::Transform* _container = nullptr;
    Engine::Transform* _poolContainer = nullptr;
    TilePool<TileData> _tiles;
    bool _created = false;
    int _tilesMade = 0;
};

}  // namespace Framework::Graphics
