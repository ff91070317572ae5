#pragma once
// Sizing, tinting and turning helpers for sprites, sprite renderers, masks
// and UI images. Sizes are world units applied through the local scale, relative to
// the sprite's own bounds at scale 1.
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Engine {
class Transform;
}

class SpriteExtensions {
public:
    // Pivot over the rectangle's size: (0, 0) lower-left, (1, 1) upper-right.
    static Engine::Vector2 NormalizedPivot(const Engine::Sprite& sprite);
    static Engine::Vector2 NormalizedPivotRelativeCenter(const Engine::Sprite& sprite);
};

// A renderer without a sprite is left alone and measures 0. The setters keep
// each axis's sign, so mirrored sprites stay mirrored.
class SpriteRendererExtensions {
public:
    static void SetWidthHeight(Engine::SpriteRenderer& renderer, float width, float height);
    static void SetWidthHeight(Engine::SpriteRenderer& renderer, float widthHeight);
    static void SetWidth(Engine::SpriteRenderer& renderer, float width);
    static void SetHeight(Engine::SpriteRenderer& renderer, float height);
    static void SetWidthSaveAspect(Engine::SpriteRenderer& renderer, float width);
    static void SetHeightSaveAspect(Engine::SpriteRenderer& renderer, float height);
    // Scales the transform alone; the renderer is not read.
    static void SetHeightSaveAspect(Engine::SpriteRenderer& renderer, Engine::Vector2 spriteSize,
                                    Engine::Transform& transform, float height);
    static float GetWidth(const Engine::SpriteRenderer& renderer);
    static float GetHeight(const Engine::SpriteRenderer& renderer);
    static void SetAlpha(Engine::SpriteRenderer& renderer, float alpha);
    static void SetColorKeepAlpha(Engine::SpriteRenderer& renderer, const Engine::Color& color);
    // Degrees about z; x and y kept.
    static void SetRotation(Engine::SpriteRenderer& renderer, float angleDeg);
};

// Masks must carry a sprite; signs are not kept.
class SpriteMaskExtensions {
public:
    static float GetWidth(const Engine::SpriteMask& mask);
    static float GetHeight(const Engine::SpriteMask& mask);
    static void SetWidth(Engine::SpriteMask& mask, float width);
    static void SetHeight(Engine::SpriteMask& mask, float height);
    static void SetWidthHeight(Engine::SpriteMask& mask, float width, float height);
    static void SetRotation(Engine::SpriteMask& mask, float angleDeg);
};

// UI images: sizes in canvas units through the rect's size delta.
class ImageExtensions {
public:
    static void SetAlpha(Engine::Image& image, float alpha);
    static Engine::Image& SetColorKeepAlpha(Engine::Image& image, const Engine::Color& color);
    static Engine::Image& SetWidth(Engine::Image& image, float width);
    static Engine::Image& SetHeight(Engine::Image& image, float height);
};
