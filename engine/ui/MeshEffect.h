#pragma once
// The base of components that change a graphic's mesh after the graphic built
// it (a skew, a shadow, per-character text effects): ModifyMesh gets the
// vertices of every rebuild of the graphic on its object, and enabling or
// disabling the effect rebuilds that graphic.
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
    SA_COMPONENT(BaseMeshEffect, "Engine.UI.BaseMeshEffect", UIBehaviour, IMeshModifier)

public:
    // The graphic on the same object; null when there is none.
    Graphic* graphic() const { return GetComponent<Graphic>(); }
    void ModifyMesh(VertexHelper& vh) override = 0;

protected:
    BaseMeshEffect() = default;
    BaseMeshEffect(const BaseMeshEffect& other) : UIBehaviour(other), IMeshModifier(other) {}

    void OnEnable() override {
        UIBehaviour::OnEnable();
        if (Graphic* g = graphic()) g->SetVerticesDirty();
    }
    void OnDisable() override {
        if (Graphic* g = graphic()) g->SetVerticesDirty();
        UIBehaviour::OnDisable();
    }
};

}  // namespace Engine
