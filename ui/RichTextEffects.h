#pragma once
// Vertex effects on texts. A RichTextAdvancedEffects host beside a text keeps
// a fixed stack of four effects (colour gradient, character jitter, bend,
// extended bend) and, each time the text has generated its characters and
// before they are shown (Text::onPreRenderText), lets every enabled effect
// rewrite the vertex positions and colours in place, in that order. An
// effect, or the whole stack, can take its settings from another host
// (copy-from links), so one configured host drives many texts; a cycle of
// links stops where it comes round.
#include <array>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/UIBehaviour.h"
#include "framework/utils/RangedValues.h"

namespace Framework::UI::RichText {

class RichTextAdvancedEffects;

// Which box an effect measures positions against.
enum class EffectBounds : int { TextBounds = 0, RectBounds = 1 };

// A box in the text's local space.
struct EffectBoundsInfo {
    Engine::Rect bounds;
};

class RichTextBaseEffect {
public:
    virtual ~RichTextBaseEffect() = default;

    RichTextAdvancedEffects* Owner() const { return _owner; }
    void SetOwner(RichTextAdvancedEffects* owner) { _owner = owner; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool v);
    EffectBounds Bounds() const { return bounds; }
    void SetBounds(EffectBounds v);
    bool CopyFrom() const { return copyFrom; }
    void SetCopyFrom(bool v);
    RichTextAdvancedEffects* CopyFromSource() const { return copyFromSource.Get(); }
    void SetCopyFromSource(RichTextAdvancedEffects* source);

    // Asks the owner to regenerate its text; nothing without an owner.
    void SetDirty();

    // Rewrites the vertices of the first characterCount characters.
    virtual void Apply(const EffectBoundsInfo& boundsInfo, int characterCount, Engine::TextInfo& textInfo, float time) = 0;
    // The effect changes with time: the host regenerates its text every frame.
    virtual bool UpdateEveryFrame() const { return false; }

    bool enabled = false;
    EffectBounds bounds = EffectBounds::RectBounds;
    bool copyFrom = false;
    Engine::Ref<RichTextAdvancedEffects> copyFromSource;

protected:
    RichTextBaseEffect() = default;
    RichTextBaseEffect(const RichTextBaseEffect& other)
        : enabled(other.enabled), bounds(other.bounds), copyFrom(other.copyFrom), copyFromSource(other.copyFromSource) {}
    RichTextBaseEffect& operator=(const RichTextBaseEffect&) = default;

private:
    RichTextAdvancedEffects* _owner = nullptr;
};

// Colours from a gradient across the bounds: left to right (Horizontal) or
// top to bottom (Vertical), replacing, multiplying or adding to the colours.
class RichTextGradientEffect : public RichTextBaseEffect {
public:
    enum class GradientDirection : int { Vertical = 0, Horizontal = 1 };
    enum class ColorMode : int { Replace = 0, Multiply = 1, Add = 2 };

    const Engine::Gradient& Gradient() const { return gradient; }
    void SetGradient(const Engine::Gradient& g);
    bool OverrideAlpha() const { return overrideAlpha; }
    void SetOverrideAlpha(bool v);
    GradientDirection Direction() const { return direction; }
    void SetDirection(GradientDirection v);
    ColorMode Mode() const { return colorMode; }
    void SetMode(ColorMode v);

    void Apply(const EffectBoundsInfo& boundsInfo, int characterCount, Engine::TextInfo& textInfo, float time) override;

    Engine::Gradient gradient;
    bool overrideAlpha = true;
    GradientDirection direction = GradientDirection::Vertical;
    ColorMode colorMode = ColorMode::Replace;
};

// Characters ride a curve over the bounds' width and turn with its slope.
class RichTextBendEffect : public RichTextBaseEffect {
public:
    RichTextBendEffect();

    void Apply(const EffectBoundsInfo& boundsInfo, int characterCount, Engine::TextInfo& textInfo, float time) override;

    Engine::AnimationCurve vertexCurve;
    float curveScale = 1.0f;
    float curveVerticalOffset = 0.0f;
    bool alightCharactersToCurve = true;
    float characterAddAngle = 0.0f;  // degrees
};

// The bend over a min-max curve: one curve bends like RichTextBendEffect;
// two curves stretch the text between an upper and a lower envelope.
class RichTextBendExtendedEffect : public RichTextBaseEffect {
public:
    RichTextBendExtendedEffect();

    const Engine::MinMaxCurve& Remap() const { return remap; }
    void SetRemap(const Engine::MinMaxCurve& v);
    bool ProjectVerticesOnCurve() const { return projectVerticesOnCurve; }
    void SetProjectVerticesOnCurve(bool v);
    float CurveScale() const { return curveScale; }
    void SetCurveScale(float v);
    float CharacterAddAngle() const { return _characterAddAngle; }
    void SetCharacterAddAngle(float v);
    float CurveVerticalOffset() const { return _curveVerticalOffset; }
    void SetCurveVerticalOffset(float v);

    void Apply(const EffectBoundsInfo& boundsInfo, int characterCount, Engine::TextInfo& textInfo, float time) override;

    Engine::MinMaxCurve remap;
    bool projectVerticesOnCurve = true;
    float curveScale = 1.0f;
    float _characterAddAngle = 0.0f;
    float _curveVerticalOffset = 0.0f;
};

// A random shake per character (rigid) or per vertex (the quad deforms),
// renewed at random intervals on the scaled clock and held in between.
class RichTextCharacterJitterEffect : public RichTextBaseEffect {
public:
    enum class PivotPoint : int { Baseline = 0, Center = 1 };
    enum class JitterMode : int { PerCharacter = 0, PerVertex = 1 };

    struct VertexParam {
        float nextUpdateTime = 0.0f;
        Engine::Vector2 offset;
        float angle = 0.0f;  // degrees
        Engine::Vector2 scale;
    };
    struct CharacterParams {
        std::array<VertexParam, 4> vertexParams{};
    };

    void Apply(const EffectBoundsInfo& boundsInfo, int characterCount, Engine::TextInfo& textInfo, float time) override;
    bool UpdateEveryFrame() const override { return true; }

    PivotPoint _pivot = PivotPoint::Baseline;
    JitterMode _updateMode = JitterMode::PerCharacter;
    RangedFloat _updateInterval{0.05f, 0.1f};
    JitterMode _offsetMode = JitterMode::PerCharacter;
    RangedFloat _positionXJitter{-2.0f, 2.0f};
    RangedFloat _positionYJitter{-2.0f, 2.0f};
    JitterMode _rotationMode = JitterMode::PerCharacter;
    RangedFloat _rotationJitter{-5.0f, 5.0f};
    JitterMode _scaleMode = JitterMode::PerCharacter;
    RangedFloat _scale{1.0f, 1.0f};
    std::vector<CharacterParams> _characterParams;
};

class RichTextAdvancedEffects : public Engine::UIBehaviour {
    SA_COMPONENT(RichTextAdvancedEffects, "Framework.UI.RichText.RichTextAdvancedEffects", Engine::UIBehaviour)

public:
    using BoundsInfo = EffectBoundsInfo;
    static constexpr int kEffectCount = 4;

    RichTextAdvancedEffects() = default;
    RichTextAdvancedEffects(const RichTextAdvancedEffects& other);
    ~RichTextAdvancedEffects() override;

    // In the order of application: gradient, character jitter, bend,
    // extended bend; the same indices in every host.
    const std::vector<RichTextBaseEffect*>& GetEffects();
    // The effect applied at the index after the copy-from links; null when
    // the resolved host's own entry is disabled.
    RichTextBaseEffect* GetEffect(int index);
    // The host that finally owns the effect reached through copy-from links.
    RichTextAdvancedEffects* GetMostTopOwnerOfEffect(RichTextBaseEffect* effect, int index);
    // Regenerates the text (and so runs the effects again).
    void SetDirty();

    Engine::Text* TextComponent();

    RichTextGradientEffect gradientEffect;
    RichTextBendEffect bendEffect;
    RichTextBendExtendedEffect bendExtendedEffect;
    RichTextCharacterJitterEffect characterJitterEffect;
    bool copyFrom = false;
    Engine::Ref<RichTextAdvancedEffects> source;

    // Bounds measurements in the last pass (at most one per kind).
    int LastPassMeasurements() const { return _lastPassMeasurements; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnPreRenderText(Engine::TextInfo& textInfo);
    void Subscribe();
    void Unsubscribe();

    Engine::Ref<Engine::Text> _textComponent;
    Engine::Text* _subscribedTo = nullptr;
    BoundsInfo _rectBoundsInfo;
    BoundsInfo _textBoundsInfo;
    std::vector<RichTextBaseEffect*> _effects;
    int _lastPassMeasurements = 0;
};

}  // namespace Framework::UI::RichText
