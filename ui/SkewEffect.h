#pragma once
// Slants a UI graphic: its vertices shift along x by tan(skewX) and along y
// by tan(skewY), in proportion to their distance from the pivot along the
// other axis.
#include "engine/core/Object.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/MeshEffect.h"

namespace Framework::UI {

class SkewEffect : public Engine::BaseMeshEffect {
    SA_COMPONENT(SkewEffect, "Framework.UI.SkewEffect", Engine::BaseMeshEffect)

public:
    SkewEffect() = default;
    SkewEffect(const SkewEffect& other)
        : BaseMeshEffect(other), skewX(other.skewX), skewY(other.skewY), fitBounds(other.fitBounds) {}

    float SkewX() const { return skewX; }
    void SetSkewX(float degrees);
    float SkewY() const { return skewY; }
    void SetSkewY(float degrees);

    void ModifyMesh(Engine::VertexHelper& vh) override;

    float skewX = 0.0f;  // degrees
    float skewY = 0.0f;  // degrees
    // Shears about both diagonals and keeps the vertices inside the rect.
    bool fitBounds = false;

private:
    Engine::Ref<Engine::RectTransform> _rectTransform;
};

}  // namespace Framework::UI
