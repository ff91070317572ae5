/*
 * Converts wanted sizes into local scales and edits single parts of colours and rotations. A scale
 * is the wanted size divided by the sprite's bounds, so it depends on the sprite assigned at the
 * time of the call and has to be set again after a sprite change. Renderer functions for size do
 * nothing or return 0 without a sprite, whereas mask functions for size throw. Images take another
 * path: their size goes into the rect transform and needs no sprite.
 */
#include "framework/view/SpriteExtensions.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/scene/Transform.h"
#include "framework/math/ScalarMath.h"

using Engine::Vector2;
using Engine::Vector3;
using Framework::Math::sgn;

namespace {

// The size at scale 1, which the setters divide by and the getters multiply with the scale; the
// depth of the bounds is dropped.
Vector2 SpriteSize(const Engine::Sprite& sprite) {
    const Vector3 s = sprite.GetBounds().size();
    return {s.x, s.y};
}

// Reads all three angles and writes them back with z replaced, since the transform is set with a
// full set of angles.
void SetEulerZ(Engine::Transform& t, float angleDeg) {
    Vector3 e = t.EulerAngles();
    e.z = angleDeg;
    t.SetEulerAngles(e);
}

// Turns a missing sprite into an exception, so the callers can use the reference without a check
// of their own.
const Engine::Sprite& MaskSprite(const Engine::SpriteMask& mask) {
    const Engine::Sprite* sprite = mask.GetSprite();
    if (sprite == nullptr) throw Engine::InvalidOperationError("SpriteMask has no sprite");
    return *sprite;
}

}  // namespace

Vector2 SpriteExtensions::NormalizedPivot(const Engine::Sprite& sprite) {
    const Engine::Rect& r = sprite.GetRect();
    const Vector2 p = sprite.Pivot();
    // Pivot and rectangle share one unit, which cancels out: a pivot of (16, 0) in a 32 by 64
    // rectangle gives (0.5, 0).
    return {p.x / r.width, p.y / r.height};
}

Vector2 SpriteExtensions::NormalizedPivotRelativeCenter(const Engine::Sprite& sprite) {
    const Vector2 n = NormalizedPivot(sprite);
    // Moves the origin to the middle: a centred pivot gives (0, 0), a lower-left one (-0.5, -0.5).
    return {n.x - 0.5f, n.y - 0.5f};
}

void SpriteRendererExtensions::SetWidthHeight(Engine::SpriteRenderer& renderer, float width, float height) {
    const Engine::Sprite* sprite = renderer.GetSprite();
    Engine::Transform* t = renderer.GetTransform();
    if (sprite == nullptr || t == nullptr) return;
    const Vector2 b = SpriteSize(*sprite);
    const Vector3 l = t->LocalScale();
    // Only the sign of the old scale is used, not its amount. A 2 by 4 sprite with scale (-1, 1,
    // 1) set to 6 by 2 gets (-3, 0.5, 1).
    t->SetLocalScale({sgn(l.x) * width / b.x, height / b.y * sgn(l.y), l.z});
}

void SpriteRendererExtensions::SetWidthHeight(Engine::SpriteRenderer& renderer, float widthHeight) {
    SetWidthHeight(renderer, widthHeight, widthHeight);
}

void SpriteRendererExtensions::SetWidth(Engine::SpriteRenderer& renderer, float width) {
    const Engine::Sprite* sprite = renderer.GetSprite();
    Engine::Transform* t = renderer.GetTransform();
    if (sprite == nullptr || t == nullptr) return;
    Vector3 l = t->LocalScale();
    // The old amount of the scale drops out, so setting the same width twice changes nothing more;
    // y and z stay as they were.
    l.x = sgn(l.x) * width / SpriteSize(*sprite).x;
    t->SetLocalScale(l);
}

void SpriteRendererExtensions::SetHeight(Engine::SpriteRenderer& renderer, float height) {
    const Engine::Sprite* sprite = renderer.GetSprite();
    Engine::Transform* t = renderer.GetTransform();
    if (sprite == nullptr || t == nullptr) return;
    Vector3 l = t->LocalScale();
    l.y = sgn(l.y) * height / SpriteSize(*sprite).y;
    t->SetLocalScale(l);
}

void SpriteRendererExtensions::SetWidthSaveAspect(Engine::SpriteRenderer& renderer, float width) {
    const Engine::Sprite* sprite = renderer.GetSprite();
    Engine::Transform* t = renderer.GetTransform();
    if (sprite == nullptr || t == nullptr) return;
    const Vector3 l = t->LocalScale();
    // The same amount goes to y below, so the proportions kept are those of the sprite itself, and
    // an earlier uneven stretch is lost. With positive scales, a 2 by 4 sprite set to width 6 gets
    // scale 3 and becomes 12 high.
    const float s = sgn(l.x) * width / SpriteSize(*sprite).x;
    t->SetLocalScale({s, sgn(l.y) * s, l.z});
}

void SpriteRendererExtensions::SetHeightSaveAspect(Engine::SpriteRenderer& renderer, float height) {
    const Engine::Sprite* sprite = renderer.GetSprite();
    Engine::Transform* t = renderer.GetTransform();
    if (sprite == nullptr || t == nullptr) return;
    const Vector3 l = t->LocalScale();
    // Here the height decides: with positive scales, a 2 by 4 sprite set to height 2 gets scale
    // 0.5 on both axes and becomes 1 wide.
    const float s = sgn(l.y) * height / SpriteSize(*sprite).y;
    t->SetLocalScale({sgn(l.x) * s, s, l.z});
}

void SpriteRendererExtensions::SetHeightSaveAspect(Engine::SpriteRenderer& /*renderer*/, Vector2 spriteSize,
                                                   Engine::Transform& transform, float height) {
    const float s = height / spriteSize.y;
    // Overwrites the whole scale, so an earlier mirroring is lost and z becomes 1, unlike in the
    // overload above.
    transform.SetLocalScale({s, s, 1.0f});
}

float SpriteRendererExtensions::GetWidth(const Engine::SpriteRenderer& renderer) {
    const Engine::Sprite* sprite = renderer.GetSprite();
    const Engine::Transform* t = renderer.GetTransform();
    if (sprite == nullptr || t == nullptr) return 0.0f;
    // The absolute value makes a mirrored sprite measure positive: 2 wide at scale -3 gives 6.
    // Only the local scale counts, so scaling by parent objects is not included.
    return std::fabs(SpriteSize(*sprite).x * t->LocalScale().x);
}

float SpriteRendererExtensions::GetHeight(const Engine::SpriteRenderer& renderer) {
    const Engine::Sprite* sprite = renderer.GetSprite();
    const Engine::Transform* t = renderer.GetTransform();
    if (sprite == nullptr || t == nullptr) return 0.0f;
    return std::fabs(SpriteSize(*sprite).y * t->LocalScale().y);
}

void SpriteRendererExtensions::SetAlpha(Engine::SpriteRenderer& renderer, float alpha) {
    Engine::Color c = renderer.GetColor();
    c.a = alpha;
    renderer.SetColor(c);
}

void SpriteRendererExtensions::SetColorKeepAlpha(Engine::SpriteRenderer& renderer, const Engine::Color& color) {
    // The alpha passed in with the colour is ignored; the renderer's current one is used instead.
    renderer.SetColor({color.r, color.g, color.b, renderer.GetColor().a});
}

void SpriteRendererExtensions::SetRotation(Engine::SpriteRenderer& renderer, float angleDeg) {
    if (Engine::Transform* t = renderer.GetTransform()) SetEulerZ(*t, angleDeg);
}

float SpriteMaskExtensions::GetWidth(const Engine::SpriteMask& mask) {
    // The sign of the scale stays in the result, unlike for renderers: a sprite 3 wide at scale -2
    // gives -6.
    return SpriteSize(MaskSprite(mask)).x * mask.GetTransform()->LocalScale().x;
}

float SpriteMaskExtensions::GetHeight(const Engine::SpriteMask& mask) {
    return SpriteSize(MaskSprite(mask)).y * mask.GetTransform()->LocalScale().y;
}

void SpriteMaskExtensions::SetWidth(Engine::SpriteMask& mask, float width) {
    Engine::Transform* t = mask.GetTransform();
    Vector3 l = t->LocalScale();
    // A missing sprite throws here, before the scale is written, so a failed call leaves the mask
    // unchanged.
    l.x = width / SpriteSize(MaskSprite(mask)).x;
    t->SetLocalScale(l);
}

void SpriteMaskExtensions::SetHeight(Engine::SpriteMask& mask, float height) {
    Engine::Transform* t = mask.GetTransform();
    Vector3 l = t->LocalScale();
    l.y = height / SpriteSize(MaskSprite(mask)).y;
    t->SetLocalScale(l);
}

void SpriteMaskExtensions::SetWidthHeight(Engine::SpriteMask& mask, float width, float height) {
    Engine::Transform* t = mask.GetTransform();
    const Vector2 b = SpriteSize(MaskSprite(mask));
    // The x and y scales are computed afresh, so positive sizes undo any mirroring; z is kept.
    t->SetLocalScale({width / b.x, height / b.y, t->LocalScale().z});
}

void SpriteMaskExtensions::SetRotation(Engine::SpriteMask& mask, float angleDeg) {
    SetEulerZ(*mask.GetTransform(), angleDeg);
}

void ImageExtensions::SetAlpha(Engine::Image& image, float alpha) {
    Engine::Color c = image.GetColor();
    c.a = alpha;
    image.SetColor(c);
}

// Returns the same image, so calls can be chained.
Engine::Image& ImageExtensions::SetColorKeepAlpha(Engine::Image& image, const Engine::Color& color) {
    image.SetColor({color.r, color.g, color.b, image.GetColor().a});
    return image;
}

Engine::Image& ImageExtensions::SetWidth(Engine::Image& image, float width) {
    Engine::RectTransform& rt = image.GetRectTransform();
    // A size delta is relative to the anchors. It equals the width only where the left and right
    // anchors coincide; on a stretched rect it is added to the anchored span.
    rt.SetSizeDelta({width, rt.SizeDelta().y});
    return image;
}

Engine::Image& ImageExtensions::SetHeight(Engine::Image& image, float height) {
    Engine::RectTransform& rt = image.GetRectTransform();
    rt.SetSizeDelta({rt.SizeDelta().x, height});
    return image;
}
