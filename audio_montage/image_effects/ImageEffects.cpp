/*
 * Swaps in an effect's own material when the canvas asks an image for one, then keeps that
 * material's shader values current. GetModifiedMaterial picks the plain or the alpha-split variant
 * by whether the image has an alpha texture, and each component builds a variant once and owns it.
 * The glitch effect runs on a timer: Update alternates bursts and pauses, drawing new random
 * values at each switch, and does nothing until a first material exists. The vignette has no
 * clock; its setters store a value and mark the material dirty, and MaterialForRendering writes
 * everything onto the material that comes out of the modifier pass.
 */
#include "audio_montage/image_effects/ImageEffects.h"

#include "engine/core/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "framework/utils/PerlinNoise.h"

namespace Krax {

namespace {
constexpr const char* kExternalAlphaKeyword = "ETC1_EXTERNAL_ALPHA";
constexpr const char* kExternalAlphaProperty = "_EnableExternalAlpha";

// The property and the keyword are set together for the alpha-split variant; the plain variant
// keeps the shader's defaults. The caller owns the result.
std::unique_ptr<Engine::Material> MakeVariant(const char* shader, bool externalAlpha, const char* name) {
    auto m = std::make_unique<Engine::Material>(shader, name);
    if (externalAlpha) {
        m->SetFloat(kExternalAlphaProperty, 1.0f);
        m->EnableKeyword(kExternalAlphaKeyword);
    }
    return m;
}
}  // namespace

// ---- ImageGlitchEffect -------------------------------------------------------

// A copy makes its own materials on first use.
ImageGlitchEffect::ImageGlitchEffect(const ImageGlitchEffect& other) : Engine::Image(other), settings(other.settings) {}

ImageGlitchEffect::~ImageGlitchEffect() = default;

Engine::Material* ImageGlitchEffect::MakeMaterial(bool externalAlpha) {
    std::unique_ptr<Engine::Material>& slot = externalAlpha ? _etc1Material : _defaultMaterial;
    // An existing variant comes back untouched, so its keywords and burst values are the ones last
    // written to it.
    if (slot) return slot.get();
    slot = MakeVariant(kShader, externalAlpha, externalAlpha ? "ImageGlitchEffect (alpha split)" : "ImageGlitchEffect");
    // This must come before the calls below, since OnSettingsChanged and Update return early and
    // EnableGlitching writes nothing while _currentMaterial is null. The closing Update fills in
    // the clipping data and the first strength, so the material is complete before it is first
    // drawn; it also takes one frame's time off the new burst.
    _currentMaterial = slot.get();
    OnSettingsChanged();
    EnableGlitching();
    Update();
    return slot.get();
}

Engine::Material* ImageGlitchEffect::GetModifiedMaterial(Engine::Material* baseMaterial) {
    (void)baseMaterial;  // replaced by the effect's own
    const bool externalAlpha = AlphaTexture() != nullptr;
    Engine::Material* m = MakeMaterial(externalAlpha);
    // Update and the burst methods write only to _currentMaterial, so it has to follow the variant
    // in use when the sprite changes between plain and alpha-split.
    _currentMaterial = m;
    return Engine::Image::GetModifiedMaterial(m);
}

// Call this after changing settings.wrapDisplace, as Update never reads it. Only the current
// variant is changed.
void ImageGlitchEffect::OnSettingsChanged() {
    if (_currentMaterial == nullptr) return;
    if (settings.wrapDisplace) _currentMaterial->EnableKeyword("_WRAP_DISP_COORDS");
    else _currentMaterial->DisableKeyword("_WRAP_DISP_COORDS");
}

// Starts a burst with freshly drawn random values, which then stay fixed until the next burst.
// Timer and state are set even without a material; only the shader writes are skipped.
void ImageGlitchEffect::EnableGlitching() {
    _glitching = true;
    _glitchTimer = settings.glitchDuration.GetRandom();
    _waveDisplaceFreq = settings.wavyDisplaceFreq.GetRandom();
    _waveDisplacePhase = settings.wavyDisplacePhase.GetRandom();
    _waveDisplaceAmountX = settings.wavyDisplaceAmountX.GetRandom();
    _waveDisplaceAmountY = settings.wavyDisplaceAmountY.GetRandom();
    if (_currentMaterial == nullptr) return;
    _currentMaterial->SetFloat(_wavyDisplFreqId, _waveDisplaceFreq);
    _currentMaterial->SetFloat(_wavyDisplPhaseId, _waveDisplacePhase);
    // One vector carries two displacements: x and y shift the stripes, z and w are the wave's
    // amounts.
    _currentMaterial->SetVector(_displacementAmountId,
                                {settings.stripesDisplaceAmountX.GetRandom(), settings.stripesDisplaceAmountY.GetRandom(),
                                 _waveDisplaceAmountX, _waveDisplaceAmountY});
    _currentMaterial->SetFloat(_stripesFillId, settings.stripesFill);
    _currentMaterial->SetVector(_stripesOffsetId, {settings.stripesOffset.x, settings.stripesOffset.y,
                                                   settings.stripesScale.x, settings.stripesScale.y});
}

void ImageGlitchEffect::EnableGlitchingPause() {
    _glitching = false;
    _glitchTimer = settings.glitchDelay.GetRandom();
    // Update leaves the strength alone during a pause, so this zero is what keeps the image still
    // until the next burst.
    if (_currentMaterial != nullptr) _currentMaterial->SetFloat(_glitchEffectId, 0.0f);
}

Engine::Vector4 ImageGlitchEffect::CalculateClippingData() const {
    const Engine::Sprite* sprite = GetSprite();
    // Without a sprite or texture the whole unit square is used, which also avoids dividing by a
    // missing texture's size.
    if (sprite == nullptr || sprite->GetTexture() == nullptr) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float s = sprite->AtlasTextureScale();
    const Engine::Rect& r = sprite->GetRect();
    const auto w = static_cast<float>(sprite->GetTexture()->Width());
    const auto h = static_cast<float>(sprite->GetTexture()->Height());
    // A rect of (2, 0, 4, 2) in an 8 by 4 texture at scale 1 gives (0.25, 0, 0.5, 0.5).
    return {s * r.x / w, s * r.y / h, s * r.width / w, s * r.height / h};
}

void ImageGlitchEffect::Update() {
    if (_currentMaterial == nullptr) return;
    // Rewritten every frame, so a new sprite or atlas rect is picked up without any notification.
    _currentMaterial->SetVector(_clippingDataId, CalculateClippingData());
    _glitchTimer -= Engine::Time::DeltaTime();
    if (_glitching) {
        _currentMaterial->SetFloat(_glitchEffectId,
                                   Framework::Utils::PerlinNoise::Evaluate(Engine::Time::ScaledTime() * settings.glitchSpeed));
        // The zero written by the pause must come after the noise value above, or the pause would
        // hold the last strength. Time overrun is not carried over: each state starts a full new
        // timer, so even a delay of 0 lasts until the next Update.
        if (_glitchTimer <= 0.0f) EnableGlitchingPause();
    } else if (_glitchTimer <= 0.0f) {
        EnableGlitching();
    }
}

// ---- UIImageVignette ---------------------------------------------------------

UIImageVignette::UIImageVignette(const UIImageVignette& other) : Engine::Image(other), settings(other.settings) {}

UIImageVignette::~UIImageVignette() = default;

// Like the other setters, this only stores the value and marks the material dirty; the shader sees
// it at the next MaterialForRendering.
void UIImageVignette::SetVignetteColor(const Engine::Color& c) {
    settings.color = c;
    _materialDirty = true;
    SetMaterialDirty();
}
void UIImageVignette::SetVignetteRadius(float v) {
    settings.radius = v;
    _materialDirty = true;
    SetMaterialDirty();
}
void UIImageVignette::SetVignettePower(float v) {
    settings.power = v;
    _materialDirty = true;
    SetMaterialDirty();
}
void UIImageVignette::SetVignetteScale(float v) {
    settings.scale = v;
    _materialDirty = true;
    SetMaterialDirty();
}
void UIImageVignette::SetOffset(Engine::Vector2 v) {
    settings.offset = v;
    _materialDirty = true;
    SetMaterialDirty();
}

Engine::Material* UIImageVignette::MakeMaterial(bool externalAlpha) {
    std::unique_ptr<Engine::Material>& slot = externalAlpha ? _etc1Material : _normalMaterial;
    if (!slot) slot = MakeVariant(kShader, externalAlpha, externalAlpha ? "UIImageVignette (alpha split)" : "UIImageVignette");
    return slot.get();
}

Engine::Material* UIImageVignette::GetModifiedMaterial(Engine::Material* baseMaterial) {
    (void)baseMaterial;
    return Engine::Image::GetModifiedMaterial(MakeMaterial(AlphaTexture() != nullptr));
}

// Writes to whatever the modifier pass returns, which may be another modifier's material rather
// than the vignette's own. A null result returns early and leaves the dirty flag set.
Engine::Material* UIImageVignette::MaterialForRendering() {
    Engine::Material* m = Engine::Image::MaterialForRendering();
    if (m == nullptr) return m;
    const Engine::Rect r = GetRectTransform().GetRect();
    // The rect is in the image's local units: a 40 by 20 image with a centred pivot gives (-20,
    // -10, 40, 20).
    m->SetVector(_boundsId, {r.x, r.y, r.width, r.height});
    m->SetColor(_colorId, settings.color);
    m->SetVector(_paramsId, {settings.radius, settings.power, settings.offset.x, settings.offset.y});
    // Clamped only on the way to the shader: a scale of 1.5 arrives as 1 and -0.2 as 0, while
    // settings.scale keeps what was set.
    m->SetVector(_params2Id, {Engine::Mathf::Clamp01(settings.scale), 0.0f, 0.0f, 0.0f});
    _materialDirty = false;
    return m;
}

}  // namespace Krax
