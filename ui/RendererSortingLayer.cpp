/*
 * Hands the configured sorting order and layer id to the renderer on the same object, once, at
 * Awake; without a renderer nothing happens.
 */
#include "ui/RendererSortingLayer.h"

#include "engine/scene/SceneObject.h"

namespace Framework::Graphics {

void RendererSortingLayer::Apply(Engine::Renderer* renderer, int sortingOrder, int sortingLayerID) {
    if (renderer == nullptr) return;
    renderer->SetSortingLayerID(sortingLayerID);
    renderer->SetSortingOrder(sortingOrder);
}

void RendererSortingLayer::Awake() {
    Apply(GetSceneObject()->GetComponent<Engine::Renderer>(), sortingLayer.order, sortingLayer.LayerID());
}

}  // namespace Framework::Graphics
