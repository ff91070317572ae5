#pragma once
// Applies a configured sorting layer and order to the renderer on its object.
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "framework/utils/SortingLayerAndOrderField.h"

namespace Framework::Graphics {

class RendererSortingLayer : public Engine::Behaviour {
    SA_COMPONENT(RendererSortingLayer, "Framework.Graphics.RendererSortingLayer", Engine::Behaviour)

public:
    RendererSortingLayer() = default;
    RendererSortingLayer(const RendererSortingLayer&) = default;

    // The layer goes by id; the name is only what was edited.
    static void Apply(Engine::Renderer* renderer, int sortingOrder, int sortingLayerID);

    SortingLayerAndOrderField sortingLayer;

protected:
    void Awake() override;
};

}  // namespace Framework::Graphics
