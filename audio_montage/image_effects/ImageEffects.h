#pragma once
// Shader looks for UI images. ImageGlitchEffect glitches the image in bursts
// (stripes and a wavy displacement whose strength follows a noise curve),
// with pauses between bursts; UIImageVignette darkens the image towards its
// edges. Each makes its two materials on first use from a hidden shader of
// the game: the default one, and one for sprites whose alpha lives in a
// separate texture ("_EnableExternalAlpha" 1, keyword "ETC1_EXTERNAL_ALPHA").
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "framework/utils/RangedValues.h"

namespace Krax {

class ImageGlitchEffect : public Engine::Image {
    SA_COMPONENT(ImageGlitchEffect, "Krax.ImageGlitchEffect", Engine::Image)

public:
    static constexpr const char* kShader = "Hidden/ImageGlitchEffect";

    struct Settings {
        float glitchSpeed = 5.0f;
        Framework::RangedFloat glitchDuration{0.1f, 2.0f};
        Framework::RangedFloat glitchDelay{0.0f, 0.2f};
        Engine::Vector2 stripesOffset{0.0f, 0.0f};
        Engine::Vector2 stripesScale{5.0f, 5.0f};
        Framework::RangedFloat stripesDisplaceAmountX{0.1f, 2.0f};
        Framework::RangedFloat stripesDisplaceAmountY{0.0f, 0.0f};
        float stripesFill = 0.5f;
        Framework::RangedFloat wavyDisplaceFreq{0.0f, 1.0f};
        Framework::RangedFloat wavyDisplacePhase{0.0f, 6.28f};
        Framework::RangedFloat wavyDisplaceAmountX{0.05f, 0.1f};
        Framework::RangedFloat wavyDisplaceAmountY{0.0f, 0.0f};
        bool wrapDisplace = true;
    };

    ImageGlitchEffect() = default;
    ImageGlitchEffect(const ImageGlitchEffect& other);
    ~ImageGlitchEffect() override;

    Settings settings;

    Engine::Material* GetModifiedMaterial(Engine::Material* baseMaterial) override;
    void OnSettingsChanged();
    void EnableGlitching();
    void EnableGlitchingPause();
    // The sprite's place in its texture, normalised: (s x / W, s y / H, s w / W, s h / H).
    Engine::Vector4 CalculateClippingData() const;

    bool Glitching() const { return _glitching; }
    float GlitchTimer() const { return _glitchTimer; }
    Engine::Material* CurrentMaterial() const { return _currentMaterial; }

protected:
    void Update() override;

private:
    Engine::Material* MakeMaterial(bool externalAlpha);

    bool _glitching = false;
    float _glitchTimer = 0.0f;
    float _waveDisplaceFreq = 0.0f;
    float _waveDisplacePhase = 0.0f;
    float _waveDisplaceAmountX = 0.0f;
    float _waveDisplaceAmountY = 0.0f;
    std::unique_ptr<Engine::Material> _defaultMaterial;
    std::unique_ptr<Engine::Material> _etc1Material;
    Engine::Material* _currentMaterial = nullptr;
    int _glitchEffectId = Engine::Shader::PropertyToID("_GlitchEffect");
    int _wavyDisplFreqId = Engine::Shader::PropertyToID("_WavyDisplFreq");
    int _wavyDisplPhaseId = Engine::Shader::PropertyToID("_WavyDisplPhase");
    int _displacementAmountId = Engine::Shader::PropertyToID("_DisplacementAmount");
    int _clippingDataId = Engine::Shader::PropertyToID("_ClippingData");
    int _stripesFillId = Engine::Shader::PropertyToID("_StripesFill");
    int _stripesOffsetId = Engine::Shader::PropertyToID("_StripesOffset");
};

class UIImageVignette : public Engine::Image {
    SA_COMPONENT(UIImageVignette, "Krax.UIImageVignette", Engine::Image)

public:
    static constexpr const char* kShader = "Hidden/Sprite-Default-Vignette";

    struct Settings {
        Engine::Vector2 offset{0.0f, 0.0f};
        float scale = 1.0f;
        Engine::Color color = Engine::Color::Black();
        float radius = 15.0f;
        float power = 0.25f;
    };

    UIImageVignette() = default;
    UIImageVignette(const UIImageVignette& other);
    ~UIImageVignette() override;

    Engine::Color VignetteColor() const { return settings.color; }
    void SetVignetteColor(const Engine::Color& c);
    float VignetteRadius() const { return settings.radius; }
    void SetVignetteRadius(float v);
    float VignettePower() const { return settings.power; }
    void SetVignettePower(float v);
    float VignetteScale() const { return settings.scale; }
    void SetVignetteScale(float v);
    Engine::Vector2 Offset() const { return settings.offset; }
    void SetOffset(Engine::Vector2 v);

    Engine::Material* GetModifiedMaterial(Engine::Material* baseMaterial) override;
    // The image's material through the material modifiers of the object in
    // component order, with the vignette's values written onto the result.
    Engine::Material* MaterialForRendering() override;
    bool MaterialDirty() const { return _materialDirty; }

    Settings settings;

private:
    Engine::Material* MakeMaterial(bool externalAlpha);

    int _boundsId = Engine::Shader::PropertyToID("_Bounds");
    int _colorId = Engine::Shader::PropertyToID("_VignetteColor");
    int _paramsId = Engine::Shader::PropertyToID("_VignetteParams");
    int _params2Id = Engine::Shader::PropertyToID("_VignetteParams2");
    std::unique_ptr<Engine::Material> _etc1Material;
    std::unique_ptr<Engine::Material> _normalMaterial;
    bool _materialDirty = true;
};

}  // namespace Krax
