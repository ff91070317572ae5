/*
 * Tiles a rect with copies of one sprite and scrolls them by moving their shared container.
 * Setters store a value and raise _dirtyTile or _dirtyOffset; ManualUpdate consumes both, laying
 * the grid out again if needed and then placing and wrapping the container. Awake opens the way
 * for this through _created, and OnEnable does the first layout. CalculateScales has to run before
 * a layout or a wrap, because both read the pitch it computes. Tiles come from _tiles, which is
 * given MakeTile for when a new one is needed.
 */
#include "ui/ImageTileScroller.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "framework/graphics/TileGrid.h"

namespace Framework::UGUI {

namespace {

constexpr std::uint32_t kHideInHierarchy = 1;  // hidden from the editor's hierarchy
constexpr std::uint32_t kHideAndDontSave = 61;  // hidden, locked and never saved

// Rejects zero, negative, infinite and NaN pitches, which would give no usable tile count.
bool UsablePitch(float pitch) { return pitch > 0.0f && std::isfinite(pitch); }

// A position the offset can reach: an infinite offset (a tile scale of 0)
// must not put NaN into the container's matrix.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

// Copies the settings only. Container, pool, tiles and measurements stay at their defaults, so the
// copy does not hold pointers to the original's tiles; OnEnable measures and lays out afresh.
ImageTileScroller::ImageTileScroller(const ImageTileScroller& o)
    : UIBehaviour(o),
      _tileSprite(o._tileSprite),
      _spriteTileMaterial(o._spriteTileMaterial),
      _spriteTileColor(o._spriteTileColor),
      _expandTileSize(o._expandTileSize),
      _raycastTarget(o._raycastTarget),
      _maskable(o._maskable),
      _tileX(o._tileX),
      _tileY(o._tileY),
      _tileScale(o._tileScale),
      _invTileScale(o._invTileScale),
      _keepTilesScale(o._keepTilesScale),
      _offsetX(o._offsetX),
      _offsetY(o._offsetY),
      _showTilesInHierarchy(o._showTilesInHierarchy) {}

Engine::Bounds ImageTileScroller::GetSpriteBounds(const Engine::Sprite* sprite) {
    if (sprite == nullptr) return Engine::Bounds({0, 0, 0}, {0, 0, 0});
    const Engine::Rect& r = sprite->GetRect();
    return Engine::Bounds({sprite->Pivot().x, sprite->Pivot().y, 0.0f}, {r.width, r.height, 0.0f});
}

void ImageTileScroller::Awake() {
    UIBehaviour::Awake();
    _created = true;
    _tiles.Forget();
}

void ImageTileScroller::OnEnable() {
    UIBehaviour::OnEnable();
    if (SceneObject() != nullptr) _canvas = Engine::Canvas::FindCanvasOf(*SceneObject());
    _tileBounds = GetSpriteBounds(_tileSprite.Get());
    _sizeRect = RectSize();
    CalculateScales();
    // Parking comes first so that enabling a second time reuses the existing tiles instead of
    // laying a second grid over them.
    _tiles.ParkUsed(GetPoolContainer());
    DoTilesLayout();
}

void ImageTileScroller::LateUpdate() { ManualUpdate(); }

Engine::Vector2 ImageTileScroller::RectSize() {
    Engine::RectTransform* rt = GetTransform();
    if (rt == nullptr) return {};
    const Engine::Rect r = rt->GetRect();
    return {r.width, r.height};
}

void ImageTileScroller::RefreshInverse() { _invTileScale = 1.0f / _tileScale; }

void ImageTileScroller::SetDirtyAll() {
    _dirtyTile = true;
    // Done at once, not in the late step, because SetOffsetX and SetOffsetY may be called before
    // then and divide by the tile scale through this inverse.
    RefreshInverse();
}

void ImageTileScroller::MarkRebuild() {
    // Needed when the same sprite has changed its rect or pivot, since SetTileSprite returns early
    // for an unchanged pointer.
    _tileBounds = GetSpriteBounds(_tileSprite.Get());
    SetDirtyAll();
}

void ImageTileScroller::ForceRebuild() {
    if (!_created) return;
    MarkRebuild();
    ManualUpdate();
}

void ImageTileScroller::SetTileSprite(Engine::Sprite* sprite) {
    if (_tileSprite.Get() == sprite) return;
    _tileSprite = Engine::Ref<Engine::Sprite>(sprite);
    // Without a sprite the tiles go immediately, parked ones included, rather than in the next
    // late step.
    if (sprite == nullptr) {
        _tiles.DestroyUsed();
        _tiles.DestroyParked();
        return;
    }
    _tileBounds = GetSpriteBounds(sprite);
    if (!_created) return;
    // GetTile sets no sprite on a reused tile, so those already made are updated here; the dirty
    // grid then gives them their new size.
    _tiles.ForEach([sprite](TileData& t) {
        if (t.image != nullptr) t.image->SetSprite(sprite);
    });
    SetDirtyAll();
}

void ImageTileScroller::SetSpriteTileMaterial(Engine::Material* material) {
    if (_spriteTileMaterial.Get() == material) return;
    _spriteTileMaterial = Engine::Ref<Engine::Material>(material);
    if (!_created) return;
    _tiles.ForEach([material](TileData& t) {
        if (t.image != nullptr) t.image->SetMaterial(material);
    });
    SetDirtyAll();
}

void ImageTileScroller::SetSpriteTileColor(const Engine::Color& color) {
    if (_spriteTileColor == color) return;
    _spriteTileColor = color;
    // Before Awake the stored colour is enough: MakeTile reads it. A colour never changes the
    // grid, so no dirty flag is raised below.
    if (!_created) return;
    _tiles.ForEach([this, &color](TileData& t) {
        if (t.image == nullptr) return;
        t.image->SetColor(color);
        t.image->raycastTarget = _raycastTarget;
    });
}

void ImageTileScroller::SetTileX(bool v) {
    if (_tileX == v) return;
    _tileX = v;
    SetDirtyAll();
}

void ImageTileScroller::SetTileY(bool v) {
    if (_tileY == v) return;
    _tileY = v;
    SetDirtyAll();
}

void ImageTileScroller::SetTileScale(float v) {
    if (_tileScale == v) return;
    _tileScale = v;
    SetDirtyAll();
}

void ImageTileScroller::SetOffsetX(float value) {
    // Stored in units of the tile scale: 20 at a scale of 0.5 is kept as 40. A later scale change
    // leaves the 40 alone, so the visible offset grows or shrinks with the tiles.
    const float v = value * _invTileScale;
    if (v == _offsetX) return;
    _offsetX = v;
    _dirtyOffset = true;
}

void ImageTileScroller::SetOffsetY(float value) {
    const float v = value * _invTileScale;
    if (v == _offsetY) return;
    _offsetY = v;
    _dirtyOffset = true;
}

void ImageTileScroller::ManualUpdate() {
    if (!_created) return;
    const Engine::Vector2 size = RectSize();
    // Resizing raises no flag of its own; comparing with the last laid-out size is how it is
    // noticed.
    if (size.x != _sizeRect.x || size.y != _sizeRect.y) {
        _sizeRect = size;
        _dirtyTile = true;
    }
    if (_dirtyTile || _dirtyOffset) CalculateScales();
    if (_dirtyTile) {
        _tiles.ParkUsed(GetPoolContainer());
        DoTilesLayout();
        _dirtyTile = false;
        // A new layout may have changed the pitch, so the container has to be placed and wrapped
        // again even if the offset did not move.
        _dirtyOffset = true;
    } else if (!_dirtyOffset) {
        return;
    }
    Engine::RectTransform* container = GetContainer();
    if (container == nullptr) return;
    const Engine::Vector3 p = container->LocalPosition();
    // Always computed from the full stored offset, not from the last wrapped position, so wrapping
    // errors do not add up over time.
    container->SetLocalPosition({Finite(_offsetX * _tileLossyScaleX), Finite(_offsetY * _tileLossyScaleY), p.z});
    RefreshTilesOffsets();
    _dirtyOffset = false;
}

void ImageTileScroller::CalculateScales() {
    float sx = 1.0f;
    float sy = 1.0f;
    if (_keepTilesScale && GetTransform() != nullptr) {
        // Dividing by the lossy scale cancels the scale inherited from the parents. With a 100
        // pixel sprite, a tile scale of 0.5 and a lossy scale of 2, the local pitch is 25, which
        // shows as 50.
        const Engine::Vector3 s = GetTransform()->LossyScale();
        sx = s.x;
        sy = s.y;
    }
    RefreshInverse();
    _tileLossyScaleX = _tileScale / sx;
    _tileLossyScaleY = _tileScale / sy;
    _tileWidth = _tileBounds.size().x * _tileLossyScaleX;
    _tileHeight = _tileBounds.size().y * _tileLossyScaleY;
}

void ImageTileScroller::DoTilesLayout() {
    // No sprite, an empty one or a tile scale of 0: nothing to tile with.
    if (_tileSprite.Get() == nullptr || !UsablePitch(_tileWidth) || !UsablePitch(_tileHeight)) return;
    using Framework::Graphics::TileGrid;
    // A width of 250 at a pitch of 100 counts 4, and the inclusive loop below makes 5 columns.
    // With a centred pivot they span -250 to 250, so the rect's 125 on each side stays covered
    // while the container moves by up to half a tile.
    const int cols = TileGrid::Count(_sizeRect.x, _tileWidth);
    const int rows = TileGrid::Count(_sizeRect.y, _tileHeight);
    // An axis that is not tiled keeps the single index 0, and Position is given a count of 0 to
    // match.
    const int lastCol = _tileX ? cols : 0;
    const int lastRow = _tileY ? rows : 0;
    const float cx = _tileBounds.center.x * _tileLossyScaleX;
    const float cy = _tileBounds.center.y * _tileLossyScaleY;
    for (int i = 0; i <= lastCol; ++i) {
        const float x = TileGrid::Position(i, _tileX ? cols : 0, _tileWidth, cx);
        for (int j = 0; j <= lastRow; ++j) {
            const float y = TileGrid::Position(j, _tileY ? rows : 0, _tileHeight, cy);
            // A failed tile ends the whole layout, as the next one would lack the same sprite.
            if (!GetTile(x, y)) return;
        }
    }
}

void ImageTileScroller::RefreshTilesOffsets() {
    using Framework::Graphics::TileGrid;
    Engine::RectTransform* container = GetContainer();
    Engine::Vector3 p = container->LocalPosition();
    // Moving by whole tiles leaves the picture unchanged, since the tiles are alike: at a pitch of
    // 100 and a centre of 50, 150 becomes -50.
    p.x = TileGrid::Wrap(p.x, _tileWidth, _tileBounds.center.x * _tileLossyScaleX);
    p.y = TileGrid::Wrap(p.y, _tileHeight, _tileBounds.center.y * _tileLossyScaleY);
    container->SetLocalPosition(p);
}

bool ImageTileScroller::GetTile(float x, float y) {
    TileData tile;
    if (!_tiles.Take(tile, [this](TileData& t) { return MakeTile(t); })) return false;
    // Parent, size, scale, position and layer are set on every take, because a reused tile still
    // carries those of its previous place.
    tile.rect->SetParent(GetContainer(), false);
    Engine::Vector2 size{_tileWidth, _tileHeight};
    if (_expandTileSize.enabled) {
        const Engine::Vector2 e = _expandTileSize.Value();
        // Only the tile shrinks, not the pitch: 5 on each side turns a 100 cell into a 90 tile
        // with gaps of 10. A negative value makes neighbours overlap.
        size = {_tileWidth - 2.0f * e.x, _tileHeight - 2.0f * e.y};
    }
    tile.rect->SetSizeDelta(size);
    tile.rect->SetLocalScale({1.0f, 1.0f, 1.0f});
    tile.rect->SetLocalPosition({x, y, 0.0f});
    tile.sceneObject->SetLayer(SceneObject()->Layer());
    _tiles.AddUsed(tile);
    return true;
}

bool ImageTileScroller::MakeTile(TileData& out) {
    Engine::Sprite* sprite = _tileSprite.Get();
    if (sprite == nullptr) return false;
    Engine::SceneObject* o = Engine::SceneObject::Create("Tile", GetContainer(), true, true);
    Engine::RectTransform* rt = o->GetRectTransform();
    // Both anchors meet in one point, so the size delta set in GetTile is the tile's full size.
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    // The tile's pivot is the sprite's, so the box convention holds: a tile at
    // centre - pitch / 2 has its middle on the origin.
    const Engine::Rect& r = sprite->GetRect();
    // The sprite's pivot is in pixels and the rect's is a fraction: 50 of 100 becomes 0.5. An
    // empty sprite rect is skipped to avoid dividing by zero.
    if (r.width > 0.0f && r.height > 0.0f) rt->SetPivot({sprite->Pivot().x / r.width, sprite->Pivot().y / r.height});
    auto* image = o->AddComponent<Engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(_spriteTileColor);
    image->raycastTarget = _raycastTarget;
    if (_spriteTileMaterial.Get() != nullptr) image->SetMaterial(_spriteTileMaterial.Get());
    out = {rt, o, image};
    ++_tilesMade;
    return true;
}

Engine::RectTransform* ImageTileScroller::GetContainer() {
    if (_container != nullptr) return _container;
    Engine::SceneObject* owner = SceneObject();
    // A child of this name is adopted before a new one is made, so a scroller whose pointer is
    // still null does not end up with two containers. The name is therefore part of the contract.
    for (std::size_t i = 0; i < owner->ChildCount(); ++i) {
        Engine::SceneObject* c = owner->ChildAt(i);
        if (c->Name() == "Container" && c->GetRectTransform() != nullptr) return _container = c->GetRectTransform();
    }
    Engine::SceneObject* o = Engine::SceneObject::Create("Container", owner->GetTransform(), true, true);
    Engine::RectTransform* rt = o->GetRectTransform();
    rt->SetLocalPosition({0.0f, 0.0f, 0.0f});
    rt->SetLocalScale({1.0f, 1.0f, 1.0f});
    o->SetLayer(owner->Layer());
    if (!_showTilesInHierarchy) o->SetHideFlags(kHideInHierarchy);
    return _container = rt;
}

Engine::Transform* ImageTileScroller::GetPoolContainer() {
    if (_poolContainer != nullptr) return _poolContainer;
    Engine::SceneObject* owner = SceneObject();
    // Found by name like the container, but any transform will do, since parked tiles are not laid
    // out here.
    for (std::size_t i = 0; i < owner->ChildCount(); ++i) {
        if (owner->ChildAt(i)->Name() == "Pool") return _poolContainer = owner->ChildAt(i)->GetTransform();
    }
    Engine::SceneObject* o = Engine::SceneObject::Create("Pool", owner->GetTransform(), true, true);
    o->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    o->SetLayer(owner->Layer());
    o->SetHideFlags(_showTilesInHierarchy ? 52u : kHideAndDontSave);
    return _poolContainer = o->GetTransform();
}

}  // namespace Framework::UGUI
