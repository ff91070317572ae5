/*
 * Gives the graphic a private copy of its material with the HSL keyword on, swaps it in while
 * enabled and puts the original back when disabled. Awake must run first, since it makes the copy
 * that the other steps use.
 */
#include "engine/ui/HslModifier.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

HslModifier::~HslModifier() = default;

void HslModifier::Awake() {
    Graphic* g = GetComponent<Graphic>();
    _original = g != nullptr ? g->GetMaterial() : nullptr;
    _material = std::make_unique<Material>(_original ? *_original : Material("UI/Default"));
    _material->EnableKeyword(kKeyword);
    Apply();
}

void HslModifier::OnEnable() {
    if (Graphic* g = GetComponent<Graphic>()) g->SetMaterial(_material.get());
    Apply();
}

void HslModifier::OnDisable() {
    if (Graphic* g = GetComponent<Graphic>()) g->SetMaterial(_original.Get());
}

void HslModifier::SetHsl(float hue, float saturation, float lightness) {
    _hue = hue;
    _saturation = saturation;
    _lightness = lightness;
    Apply();
}

void HslModifier::Apply() {
    // Values set before Awake are only stored; Awake applies them.
    if (!_material) return;
    _material->SetVector(kProperty, {_hue, _saturation, _lightness, 0.0f});
    if (Graphic* g = GetComponent<Graphic>()) g->SetMaterialDirty();
}

}  // namespace Engine
