#pragma once
// Shifts a UI graphic's hue, saturation and lightness through the UI
// shader's UI_HSL keyword: the graphic draws with a material of its own
// carrying "_HSL" = (hue shift in turns, saturation shift, lightness shift).
#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class HslModifier : public Behaviour {
    SA_COMPONENT(HslModifier, "Engine.UI.HslModifier", Behaviour)

public:
    static constexpr const char* kKeyword = "UI_HSL";
    static constexpr const char* kProperty = "_HSL";

    HslModifier() = default;
    // A copy makes its own material when it wakes.
    HslModifier(const HslModifier& other)
        : Behaviour(other), _hue(other._hue), _saturation(other._saturation), _lightness(other._lightness) {}
    ~HslModifier() override;

    float Hue() const { return _hue; }
    float Saturation() const { return _saturation; }
    float Lightness() const { return _lightness; }
    void SetHsl(float hue, float saturation, float lightness);
    Material* ModifiedMaterial() const { return _material.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    float _hue = 0.0f;
    float _saturation = 0.0f;
    float _lightness = 0.0f;
    std::unique_ptr<Material> _material;
    Ref<Material> _original;
};

}  // namespace Engine
