/*
 * Holds one skin as stored settings plus state worked out at run time. The colour step's inverse
 * and the three sprite references are not among the JSON fields, so a freshly loaded skin needs
 * OnInit and then the sprite setters before it can be drawn. SkinsDb does both on its own copies,
 * and leaves out a skin whose values or sprites don't hold up. Drawing code can read the result
 * through Arena::ISkinDef, while shell code also reads public fields such as unlockCost directly.
 */
#pragma once
// One snake look of the catalogue: body colours, the sprites of body, head
// and back in the snake atlas, the head animation, and where hats and glasses
// sit on this head. colorChangeStepInv is computed when the asset loads
// (OnInit), in single precision.
#include <string>
#include <vector>

#include "arena/snake/ISkinDef.h"
#include "engine/anim/AnimJson.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/io/Json.h"
#include "engine/render/Sprite.h"
#include "framework/data/ResetableSettingsAsset.h"
#include "framework/utils/RangedValues.h"
#include "framework/utils/RangedValuesJson.h"

namespace Shell {

class SkinDef : public Framework::ResetableSettingsAsset, public Arena::ISkinDef {
    SA_SETTINGS(SkinDef, "Shell.SkinDef", Framework::ResetableSettingsAsset)

public:
    enum class HeadAnimation : int { None = 0, RotateOneDirection = 1, RotateSine = 2 };
    using HatParameters = Arena::HatParameters;

    SkinDef() = default;
    // SkinsDb::OnInit copies a table row through this and initialises the copy, so the row keeps
    // its stored values.
    SkinDef(const SkinDef&) = default;

    void OnInit() override;

    // --- ISkinDef ---
    int ID() const override { return id; }
    bool AvailableOnAndroid() const override { return android; }
    bool AvailableOnIOS() const override { return ios; }
    bool UnlockedByDefault() const override { return unlockedByDefault; }
    bool CanUnlockByAds() const override { return canUnlockByAds; }
    bool CanUnlockByCoins() const override { return canUnlockByCoins; }
    // In and out: pass the angle from the previous call, since RotateOneDirection continues from
    // it.
    void GetHeadRotation(float& currentRotation) const override;
    float GetDeformScaleAt(int partIndex) const override;
    Engine::Color GetRenderPointColor(int pointIndex) const override;
    Engine::Color SpeedParticlesColor() const override { return speedParticlesColor; }
    // Kept in the asset; the live body always runs its texture from the tail.
    bool TextureGrowFromHead() const override { return false; }
    bool UseFullLengthGradient() const override { return _useFullLengthGradient; }
    Engine::Sprite* SkinTexture() const override { return _skinTexture.Get(); }
    Engine::Sprite* HeadTexture() const override { return _headTexture.Get(); }
    // Reports the stored flag, not whether a sprite is set; SkinsDb::ResolveSprites drops a skin
    // that has the flag but no back sprite.
    bool HasBackTexture() const override { return _hasBackTexture; }
    Engine::Sprite* BackTexture() const override { return _backTexture.Get(); }
    float HeadScale() const override { return headScale; }
    const HatParameters& HatParams() const override { return hatParams; }
    const HatParameters& GlassesParams() const override { return glassesParams; }

    float ParticlesSeparation() const { return particlesSeparation; }
    void SetID(int value) { id = value; }
    // These setters store whatever they get; SkinsDb::ResolveSprites first checks that the sprites
    // share the atlas's texture.
    void SetSkinTexture(Engine::Sprite* s) { _skinTexture = Engine::Ref<Engine::Sprite>(s); }
    void SetHeadTexture(Engine::Sprite* s) { _headTexture = Engine::Ref<Engine::Sprite>(s); }
    void SetBackTexture(Engine::Sprite* s) { _backTexture = Engine::Ref<Engine::Sprite>(s); }

    // Key for lookups and for the profile's list of unlocked skins. SkinsDb returns the first
    // match, so a duplicate id hides the later skin.
    int id = 0;
    Engine::Color mainColor = Engine::Color::White();
    Engine::Color speedParticlesColor = Engine::Color::White();
    bool ios = true;
    bool android = true;
    std::vector<Engine::Color> colors{Engine::Color::White()};
    int colorChangeStep = 1;
    // Must stay 1 / colorChangeStep; changing the step by hand calls for another OnInit.
    float colorChangeStepInv = 1.0f;
    // Gives colour 0 a single point per period and the other colours the rest, so it takes effect
    // only with two or more colours.
    bool firstColorOneStep = false;
    // Read only when firstColorOneStep is in effect: the period then runs through all the other
    // colours instead of showing one of them.
    bool allColorsInPeriod = false;
    bool textured = true;
    bool _textureGrowFromHead = false;
    bool _useFullLengthGradient = true;
    HeadAnimation headAnimation = HeadAnimation::None;
    // Angle per second for RotateOneDirection, but radians of sine phase per second for
    // RotateSine, where 2 gives a full swing about every 3.14 seconds.
    float headRotationSpeed = 0.0f;
    Framework::RangedFloat headRotationSinRange{0.0f};
    float headScale = 1.0f;
    float particlesSeparation = 1.0f;
    // Sprite names in the snake atlas, resolved by the catalogue at load.
    std::string headSprite;
    std::string skinSprite;
    bool _hasBackTexture = false;
    std::string backSprite;
    // Evaluated at the render point's index itself, not at a 0 to 1 fraction of the body, so keys
    // are placed at point numbers.
    Engine::AnimationCurve _scaleAlongRenderPoints{Engine::Keyframe(0.0f, 1.0f)};
    HatParameters hatParams;
    HatParameters glassesParams;
    bool unlockedByDefault = false;
    int minLevelToBuy = 0;
    bool canUnlockByCoins = true;
    // Compared with the player's balance in SkinsDb; a negative cost keeps the skin out of the
    // catalogue.
    int unlockCost = 20;
    bool canUnlockByAds = true;
    int numWatchAds = 3;

    SA_JSON_FIELDS(SkinDef, id, mainColor, speedParticlesColor, ios, android, colors, colorChangeStep,
                   firstColorOneStep, allColorsInPeriod, textured, _textureGrowFromHead, _useFullLengthGradient,
                   headAnimation, headRotationSpeed, headRotationSinRange, headScale, particlesSeparation,
                   headSprite, skinSprite, _hasBackTexture, backSprite, _scaleAlongRenderPoints, hatParams,
                   glassesParams, unlockedByDefault, minLevelToBuy, canUnlockByCoins, unlockCost, canUnlockByAds,
                   numWatchAds)

private:
    // Empty until the catalogue resolves the sprite names; they are set together, once all the
    // needed sprites are found.
    Engine::Ref<Engine::Sprite> _headTexture;
    Engine::Ref<Engine::Sprite> _skinTexture;
    Engine::Ref<Engine::Sprite> _backTexture;
};

}  // namespace Shell
