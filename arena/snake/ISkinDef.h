#pragma once
// A skin as the snake renderers see it: colours, sprites, head animation and
// where a worn hat or glasses sit. The shell's SkinDef implements it. The
// operations are declared in the interface's slot order.
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/io/Json.h"

namespace Engine {
class Sprite;
}

namespace Arena {

// Placement of a worn item on a skin's head.
struct HatParameters {
    // False: the item is not drawn on this skin.
    bool supported = true;
    // Radians added to the item's angle.
    float rotation = 0.0f;
    // Multiplies the head radius times the item's own scale.
    float scale = 1.0f;
    // In head radii, turned with the head.
    Engine::Vector2 offset{0.0f, 0.0f};
    bool applyHeadAnimationRotation = true;

    SA_JSON_FIELDS(HatParameters, supported, rotation, scale, offset, applyHeadAnimationRotation)
};

class ISkinDef {
public:
    virtual ~ISkinDef() = default;

    virtual int ID() const = 0;                                       // 0
    virtual bool AvailableOnAndroid() const = 0;                      // 1
    virtual bool AvailableOnIOS() const = 0;                          // 2
    virtual bool UnlockedByDefault() const = 0;                       // 3
    virtual bool CanUnlockByAds() const = 0;                          // 4
    virtual bool CanUnlockByCoins() const = 0;                        // 5
    virtual void GetHeadRotation(float& currentRotation) const = 0;   // 6
    virtual float GetDeformScaleAt(int partIndex) const = 0;          // 7
    virtual Engine::Color GetRenderPointColor(int pointIndex) const = 0;  // 8
    virtual Engine::Color SpeedParticlesColor() const = 0;            // 9
    virtual bool TextureGrowFromHead() const = 0;                     // 10
    virtual bool UseFullLengthGradient() const = 0;                   // 11
    virtual Engine::Sprite* SkinTexture() const = 0;                  // 12
    virtual Engine::Sprite* HeadTexture() const = 0;                  // 13
    virtual bool HasBackTexture() const = 0;                          // 14
    virtual Engine::Sprite* BackTexture() const = 0;                  // 15
    virtual float HeadScale() const = 0;                              // 16
    virtual const HatParameters& HatParams() const = 0;               // 17
    virtual const HatParameters& GlassesParams() const = 0;           // 18
};

}  // namespace Arena
