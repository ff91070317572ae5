/*
 * Covers an area with copies of one tile, a sprite or a template object, and scrolls by moving
 * their shared container instead of the tiles. Setters store a value and then either raise a dirty
 * flag or pass the change straight to existing tiles. ManualUpdate, called from LateUpdate, turns
 * the flags into work: scales, parking, layout, then offset and wrap. It does nothing until Awake
 * has run. The tile's measured bounds feed both scales and layout, so they must be current before
 * that pass.
 */
#include "framework/graphics/TileScroller.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/graphics/TileGrid.h"

namespace Framework::Graphics {

namespace {

constexpr std::uint32_t kHideAndDontSave = 61;  // hidden, locked and never saved in the editor

float SafeInverse(float v) { return 1.0f / v; }

}  // namespace

// ---- TileScrollerUtils --------------------------------------------------------

Engine::Bounds TileScrollerUtils::GetSpriteBounds(const Engine::Sprite* sprite) {
    if (sprite == nullptr) return {};
    const float ppu = sprite->PixelsPerUnit();
    const Engine::Rect& r = sprite->GetRect();
    // The centre carries the pivot, not the middle of the box: the layout reads it as the distance
    // from the tile's lower corner to its origin. A sprite 64 pixels wide with its pivot at 32 and
    // 100 pixels per unit gives centre 0.32 and size 0.64.
    return Engine::Bounds({sprite->Pivot().x / ppu, sprite->Pivot().y / ppu, 0.0f},
                          {r.width / ppu, r.height / ppu, 0.0f});
}

// On false, out is left untouched, so the caller must look at the result before using the box.
bool TileScrollerUtils::GetRenderBounds(const Engine::SceneObject* o, Engine::Bounds& out) {
    const auto* renderer = o != nullptr ? o->GetComponent<Engine::Renderer>() : nullptr;
    if (renderer == nullptr) return false;
    out = renderer->GetBounds();
    return true;
}

Engine::Bounds TileScrollerUtils::MergeBounds(const Engine::Bounds& a, const Engine::Bounds& b) {
    const Engine::Vector3 amin = a.min(), amax = a.max(), bmin = b.min(), bmax = b.max();
    Engine::Bounds m;
    // Takes the outer edges per axis and flattens z to 0: x spans of 0 to 2 and 1 to 5 merge into
    // 0 to 5.
    m.SetMinMax({std::min(amin.x, bmin.x), std::min(amin.y, bmin.y), 0.0f},
                {std::max(amax.x, bmax.x), std::max(amax.y, bmax.y), 0.0f});
    return m;
}

// Walks the tree depth first and grows one world-space box. The object must not be null, as its
// children are read without a check; GetBounds tests that before calling.
Engine::Bounds TileScrollerUtils::GetBoundsInternal(const Engine::SceneObject* o) {
    Engine::Bounds result;
    bool found = GetRenderBounds(o, result);
    for (std::size_t i = 0; i < o->ChildCount(); ++i) {
        const Engine::SceneObject* child = o->ChildAt(i);
        // Only the children's own flags are tested, not the root's, so the walk still goes through
        // a template that is itself switched off.
        if (!child->ActiveSelf()) continue;
        Engine::Bounds b;
        const auto* r = child->GetComponent<Engine::Renderer>();
        if (r != nullptr && r->IsEnabled()) {
            b = r->GetBounds();
            result = found ? MergeBounds(result, b) : b;
            found = true;
        }
        // The subtree's box: a zero box at the origin when it has no renderer.
        b = GetBoundsInternal(child);
        result = found ? MergeBounds(result, b) : b;
        found = true;
    }
    return found ? result : Engine::Bounds();
}

Engine::Bounds TileScrollerUtils::GetBounds(const Engine::SceneObject* o) {
    if (o == nullptr) return {};
    Engine::Bounds b = GetBoundsInternal(o);
    // Makes the box relative to the object's origin. This has to come first, because min() on the
    // next line depends on the shifted centre.
    b.center = b.center - o->GetTransform()->Position();
    // Replaces the centre by the distance from the lower corner to the origin, the same meaning
    // GetSpriteBounds gives it. A box from -1 to 3 has min -1, so its centre becomes 1 while the
    // size stays 4.
    b.center = Engine::Vector3{0.0f, 0.0f, 0.0f} - b.min();
    return b;
}

// ---- TileScroller -----------------------------------------------------------------

TileScroller::TileScroller(const TileScroller& o)
    : Engine::Behaviour(o),
      _tileType(o._tileType),
      _tileTemplate(o._tileTemplate),
      _tileSprite(o._tileSprite),
      _spriteTileMaterial(o._spriteTileMaterial),
      _spriteTileColor(o._spriteTileColor),
      _expandTileSize(o._expandTileSize),
      _width(o._width),
      _height(o._height),
      _tileX(o._tileX),
      _tileY(o._tileY),
      _wrapX(o._wrapX),
      _wrapY(o._wrapY),
      _uniformTileScale(o._uniformTileScale),
      _tileScale(o._tileScale),
      _invTileScale(o._invTileScale),
      _tileScaleX(o._tileScaleX),
      _invTileScaleX(o._invTileScaleX),
      _tileScaleY(o._tileScaleY),
      _invTileScaleY(o._invTileScaleY),
      _keepTilesScale(o._keepTilesScale),
      _offsetX(o._offsetX),
      _offsetY(o._offsetY),
      _sortingLayer(o._sortingLayer),
      _orderInLayer(o._orderInLayer),
      _showTilesInHiearchy(o._showTilesInHiearchy) {}

void TileScroller::Awake() {
    // From here on, setters also reach into existing tiles and ManualUpdate does its work; earlier
    // calls only store values and flags.
    _created = true;
    _tiles.Forget();
    MeasureTile();
}

void TileScroller::LateUpdate() { ManualUpdate(); }

void TileScroller::MeasureTile() {
    if (_tileType == TypeOfTheTile::Sprite) {
        if (_tileSprite.Get() != nullptr) _tileBounds = TileScrollerUtils::GetSpriteBounds(_tileSprite.Get());
    } else {
        _tileBounds = TileScrollerUtils::GetBounds(_tileTemplate.Get());
    }
    ExpandTileBounds();
}

// Adds to the current size instead of setting it, so two calls on the same bounds would widen the
// tile twice. Only the spacing changes: the tiles are drawn at their old size, and a positive
// value shows as a gap between them.
void TileScroller::ExpandTileBounds() {
    if (!_expandTileSize.enabled) return;
    const Engine::Vector2 v = _expandTileSize.Value();
    _tileBounds.SetSize(_tileBounds.size() + Engine::Vector3{v.x, v.y, 0.0f});
}

// Refreshes only the inverses of the scale mode in use. Those of the other mode may be out of date
// until the mode is switched, which comes through here again.
void TileScroller::RefreshInverse() {
    if (_uniformTileScale) {
        _invTileScale = SafeInverse(_tileScale);
    } else {
        _invTileScaleX = SafeInverse(_tileScaleX);
        _invTileScaleY = SafeInverse(_tileScaleY);
    }
}

// Marks the layout only, since ManualUpdate raises the offset flag itself after a layout. The
// inverses are renewed at once because an offset may be set before the next update.
void TileScroller::SetDirtyAll() {
    _dirtyTile = true;
    RefreshInverse();
}

// Measures the tile again and lays the area out anew, for changes that no setter sees. Existing
// tiles go through the pool and are reused as they are.
void TileScroller::Rebuild() {
    MeasureTile();
    SetDirtyAll();
}

void TileScroller::SetTileType(TypeOfTheTile type) {
    if (_tileType == type) return;
    _tileType = type;
    // Tiles of the two types are not interchangeable, as a template tile has no recorded sprite
    // renderer, so the pool must not hand old ones to the new type.
    DestroyAllTiles();
    SetDirtyAll();
}

void TileScroller::SetTileTemplate(Engine::SceneObject* tileTemplate) {
    if (_tileTemplate.Get() == tileTemplate) return;
    _tileTemplate = Engine::Ref<Engine::SceneObject>(tileTemplate);
    // While sprites are in use the template is only remembered; there are no tiles of it to
    // replace.
    if (_tileType != TypeOfTheTile::Template) return;
    DestroyAllTiles();
    if (tileTemplate == nullptr) return;
    _tileBounds = TileScrollerUtils::GetBounds(tileTemplate);
    ExpandTileBounds();
    SetDirtyAll();
}

void TileScroller::SetTileSprite(Engine::Sprite* sprite) {
    if (_tileSprite.Get() == sprite) return;
    _tileSprite = Engine::Ref<Engine::Sprite>(sprite);
    if (_tileType != TypeOfTheTile::Sprite) return;
    if (sprite == nullptr) {
        DestroyAllTiles();
        return;
    }
    _tileBounds = TileScrollerUtils::GetSpriteBounds(sprite);
    ExpandTileBounds();
    if (!_created) return;
    // Parked tiles are changed too, because they return to the layout later without their sprite
    // being set again.
    _tiles.ForEach([sprite](TileData& t) {
        if (t.spriteRenderer != nullptr) t.spriteRenderer->SetSprite(sprite);
    });
    SetDirtyAll();
}

void TileScroller::SetSpriteTileMaterial(Engine::Material* material) {
    if (_spriteTileMaterial.Get() == material) return;
    _spriteTileMaterial = Engine::Ref<Engine::Material>(material);
    if (_tileType != TypeOfTheTile::Sprite || !_created) return;
    _tiles.ForEach([material](TileData& t) {
        if (t.spriteRenderer != nullptr) t.spriteRenderer->SetSharedMaterial(material);
    });
    SetDirtyAll();
}

void TileScroller::SetSpriteTileColor(const Engine::Color& color) {
    if (_spriteTileColor == color) return;
    _spriteTileColor = color;
    if (_tileType != TypeOfTheTile::Sprite || !_created) return;
    // A colour does not affect the tile's size, so no new layout is requested.
    _tiles.ForEach([&color](TileData& t) {
        if (t.spriteRenderer != nullptr) t.spriteRenderer->SetColor(color);
    });
}

void TileScroller::SetWidth(float v) {
    // Setting the same value every frame costs nothing; a different one lays out all tiles again
    // at the next update.
    if (_width == v) return;
    _width = v;
    SetDirtyAll();
}

void TileScroller::SetHeight(float v) {
    if (_height == v) return;
    _height = v;
    SetDirtyAll();
}

void TileScroller::SetTileX(bool v) {
    if (_tileX == v) return;
    _tileX = v;
    SetDirtyAll();
}

void TileScroller::SetTileY(bool v) {
    if (_tileY == v) return;
    _tileY = v;
    SetDirtyAll();
}

void TileScroller::SetUniformTileScale(bool v) {
    if (_uniformTileScale == v) return;
    _uniformTileScale = v;
    SetDirtyAll();
}

void TileScroller::SetTileScale(float v) {
    if (_tileScale == v) return;
    _tileScale = v;
    // In the per-axis mode the value is stored without effect until the uniform mode is switched
    // on.
    if (_uniformTileScale) SetDirtyAll();
}

void TileScroller::SetTileScaleX(float v) {
    if (_tileScaleX == v) return;
    _tileScaleX = v;
    if (!_uniformTileScale) SetDirtyAll();
}

void TileScroller::SetTileScaleY(float v) {
    if (_tileScaleY == v) return;
    _tileScaleY = v;
    if (!_uniformTileScale) SetDirtyAll();
}

Engine::Vector2 TileScroller::TileScale2() const {
    return _uniformTileScale ? Engine::Vector2{_tileScale, _tileScale} : Engine::Vector2{_tileScaleX, _tileScaleY};
}

float TileScroller::OffsetX() const { return _offsetX * (_uniformTileScale ? _tileScale : _tileScaleX); }

void TileScroller::SetOffsetX(float value) {
    // The offset is stored with the tile scale divided out. At scale 2, setting 3 stores 1.5, and
    // the getter multiplies it back to 3. A later scale change therefore keeps the scroll position
    // relative to the tile.
    const float v = value * (_uniformTileScale ? _invTileScale : _invTileScaleX);
    if (v == _offsetX) return;
    _offsetX = v;
    _dirtyOffset = true;
}

float TileScroller::OffsetY() const { return _offsetY * (_uniformTileScale ? _tileScale : _tileScaleY); }

void TileScroller::SetOffsetY(float value) {
    const float v = value * (_uniformTileScale ? _invTileScale : _invTileScaleY);
    if (v == _offsetY) return;
    _offsetY = v;
    _dirtyOffset = true;
}

float TileScroller::NormalizedOffsetX() const { return _offsetX / _tileBounds.size().x; }

void TileScroller::SetNormalizedOffsetX(float value) {
    // One unit here is one tile: with a measured width of 2, the value 0.25 stores an offset of
    // 0.5.
    const float v = _tileBounds.size().x * value;
    if (v == _offsetX) return;
    _offsetX = v;
    _dirtyOffset = true;
}

float TileScroller::NormalizedOffsetY() const { return _offsetY / _tileBounds.size().y; }

void TileScroller::SetNormalizedOffsetY(float value) {
    const float v = _tileBounds.size().y * value;
    if (v == _offsetY) return;
    _offsetY = v;
    _dirtyOffset = true;
}

void TileScroller::SetLayer(const std::string& layer) {
    _sortingLayer = layer;
    SetLayerAndOrderChanged();
}

void TileScroller::SetOrderInLayer(int order) {
    _orderInLayer = order;
    SetLayerAndOrderChanged();
}

// Every renderer collected from the tile gets the same layer and order, so differing orders among
// a template's parts are overwritten.
void TileScroller::ApplyLayerAndOrder(Engine::SceneObject* tile) {
    std::vector<Engine::Renderer*> renderers;
    tile->GetComponentsInChildren(renderers, true);
    for (Engine::Renderer* r : renderers) {
        r->SetSortingLayerName(_sortingLayer);
        r->SetSortingOrder(_orderInLayer);
    }
}

void TileScroller::SetLayerAndOrderChanged() {
    if (!_created) return;
    // Take hands out a parked tile without applying layer and order again, so the parked ones must
    // be kept current here.
    _tiles.ForEach([this](TileData& t) { ApplyLayerAndOrder(t.sceneObject); });
}

void TileScroller::ManualUpdate() {
    if (!_created) return;
    // Scales come first, as layout and container position both use them. They are also renewed for
    // a mere offset change, which picks up a changed parent scale.
    if (_dirtyTile || _dirtyOffset) CalculateScales();
    if (_dirtyTile) {
        // Parking before the layout lets the layout draw on the tiles just released; in the
        // opposite order it would make new ones and then park them.
        _tiles.ParkUsed(GetPoolContainer());
        DoTilesLayout();
        _dirtyTile = false;
        // A new layout may have changed the scales, so the container has to be placed again as
        // well.
        _dirtyOffset = true;
    } else if (!_dirtyOffset) {
        return;
    }
    Engine::Transform* container = GetContainer();
    const Engine::Vector3 p = container->LocalPosition();
    // Sets the position from the full stored offset instead of adding a step, so repeated wrapping
    // cannot build up an error.
    container->SetLocalPosition({_offsetX * _tileLossyScaleX, _offsetY * _tileLossyScaleY, p.z});
    RefreshTilesOffsets();
    _dirtyOffset = false;
}

void TileScroller::CalculateScales() {
    float sx = 1.0f;
    float sy = 1.0f;
    // Dividing by the object's overall scale cancels it for the tiles: under an object scaled by
    // 2, a tile scale of 1 becomes 0.5 locally and looks the same size as before.
    if (_keepTilesScale) {
        const Engine::Vector3 s = GetTransform()->LossyScale();
        sx = s.x;
        sy = s.y;
    }
    RefreshInverse();
    _tileLossyScaleX = (_uniformTileScale ? _tileScale : _tileScaleX) / sx;
    _tileLossyScaleY = (_uniformTileScale ? _tileScale : _tileScaleY) / sy;
    // The distance from one tile to the next, in the container's local units and including any
    // added spacing.
    _tileWidth = _tileBounds.size().x * _tileLossyScaleX;
    _tileHeight = _tileBounds.size().y * _tileLossyScaleY;
}

void TileScroller::DoTilesLayout() {
    const int cols = TileGrid::Count(_width, _tileWidth);
    const int rows = TileGrid::Count(_height, _tileHeight);
    // The loops include the last index, so an even count yields one tile more, centred around the
    // middle. For a width of 100 and a pitch of 30, five tiles span 150, leaving 25 on each side
    // for the shift that remains after wrapping. An axis that is not tiled gets a single tile.
    const int lastCol = _tileX ? cols : 0;
    const int lastRow = _tileY ? rows : 0;
    const float cx = _tileBounds.center.x * _tileLossyScaleX;
    const float cy = _tileBounds.center.y * _tileLossyScaleY;
    for (int i = 0; i <= lastCol; ++i) {
        const float x = TileGrid::Position(i, _tileX ? cols : 0, _tileWidth, cx);
        for (int j = 0; j <= lastRow; ++j) {
            const float y = TileGrid::Position(j, _tileY ? rows : 0, _tileHeight, cy);
            // A tile fails only when the pool is empty and none can be made, and the next position
            // would meet the same state, so the layout stops here.
            if (!GetTile(x, y)) return;
        }
    }
}

// Moves the container back by whole tiles, which looks the same because the tiles repeat. With
// pitch 30 and centre 15, an offset of 40 places the container at 10, while the stored offset and
// its getter still say 40.
void TileScroller::RefreshTilesOffsets() {
    Engine::Transform* container = GetContainer();
    Engine::Vector3 p = container->LocalPosition();
    if (_wrapX) p.x = TileGrid::Wrap(p.x, _tileWidth, _tileBounds.center.x * _tileLossyScaleX);
    if (_wrapY) p.y = TileGrid::Wrap(p.y, _tileHeight, _tileBounds.center.y * _tileLossyScaleY);
    container->SetLocalPosition(p);
}

bool TileScroller::GetTile(float x, float y) {
    TileData tile;
    if (!_tiles.Take(tile, [this](TileData& t) { return MakeTile(t); })) return false;
    // A reused tile still hangs under the pool with its old scale and position. Parent, scale and
    // position are therefore all set here, for new and reused tiles alike.
    tile.transform->SetParent(GetContainer(), false);
    tile.transform->SetLocalScale({_tileLossyScaleX, _tileLossyScaleY, 1.0f});
    tile.transform->SetLocalPosition({x, y, 0.0f});
    // Applied on each use, since the scroller's own layer may have changed while the tile was
    // parked.
    tile.sceneObject->SetLayer(GetSceneObject()->Layer());
    // ParkUsed and DestroyUsed find a tile only through this record.
    _tiles.AddUsed(tile);
    return true;
}

bool TileScroller::MakeTile(TileData& out) {
    // Both branches check their source before creating an object, so a missing template or sprite
    // leaves nothing behind.
    if (_tileType == TypeOfTheTile::Template) {
        if (_tileTemplate.Get() == nullptr) return false;
        Engine::SceneObject* o = Engine::Instantiate(_tileTemplate.Get(), GetContainer(), false);
        if (o == nullptr) return false;
        o->SetName("Tile");
        ApplyLayerAndOrder(o);
        // The null renderer marks a template tile, which is why the sprite setters test it before
        // use.
        out = {o->GetTransform(), o, nullptr};
    } else {
        if (_tileSprite.Get() == nullptr) return false;
        Engine::SceneObject* o = Engine::SceneObject::Create("Tile", GetContainer());
        auto* r = o->AddComponent<Engine::SpriteRenderer>();
        r->SetSprite(_tileSprite.Get());
        r->SetColor(_spriteTileColor);
        if (_spriteTileMaterial.Get() != nullptr) r->SetSharedMaterial(_spriteTileMaterial.Get());
        r->SetSortingLayerName(_sortingLayer);
        r->SetSortingOrder(_orderInLayer);
        out = {o->GetTransform(), o, r};
    }
    // Counts tiles created, not placed: a tile taken from the pool does not pass through here.
    ++_tilesMade;
    return true;
}

// The two containers stay in place and serve the next layout.
void TileScroller::DestroyAllTiles() {
    _tiles.DestroyUsed();
    _tiles.DestroyParked();
}

namespace {
Engine::Transform* FindOrMakeChild(Engine::SceneObject* owner, const char* name, bool resetScale, bool hide) {
    for (std::size_t i = 0; i < owner->ChildCount(); ++i) {
        // A direct child that already bears the name is taken over with its scale, layer and flags
        // as they are; only a newly created one receives the settings below.
        if (owner->ChildAt(i)->Name() == name) return owner->ChildAt(i)->GetTransform();
    }
    Engine::SceneObject* o = Engine::SceneObject::Create(name, owner->GetTransform());
    o->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (resetScale) o->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    o->SetLayer(owner->Layer());
    o->SetHideFlags(hide ? kHideAndDontSave : 52u);  // 52: never saved
    return o->GetTransform();
}
}  // namespace

Engine::Transform* TileScroller::GetContainer() {
    // The transform is remembered, so the search by name runs only until one has been found or
    // made.
    if (_container == nullptr) _container = FindOrMakeChild(GetSceneObject(), "Container", true, !_showTilesInHiearchy);
    return _container;
}

Engine::Transform* TileScroller::GetPoolContainer() {
    // The pool's own scale is not reset and has no visible effect: tiles under it are inactive,
    // and GetTile sets their local scale when they leave.
    if (_poolContainer == nullptr) _poolContainer = FindOrMakeChild(GetSceneObject(), "Pool", false, !_showTilesInHiearchy);
    return _poolContainer;
}

}  // namespace Framework::Graphics
