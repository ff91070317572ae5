#pragma once
// A renderer's sorting layer and order as settings hold them; a renderer
// sorting component applies both to its renderer.
#include <string>
#include <string_view>

#include "engine/render/SortingLayer.h"

namespace Framework {

class SortingLayerAndOrderField {
public:
    SortingLayerAndOrderField() = default;
    // An unknown layer name gives the engine's id for it: 0, "Default".
    explicit SortingLayerAndOrderField(std::string_view layerName, int order_ = 0)
        : order(order_), layer(layerName), _layerID(Engine::SortingLayer::NameToID(layerName)) {}

    int LayerID() const { return _layerID; }
    // The engine's name for the id ("" for an id no layer has).
    std::string LayerName() const { return Engine::SortingLayer::IDToName(_layerID); }

    int order = 0;
    // The name as edited; the id is what counts at run time.
    std::string layer = "Default";

private:
    int _layerID = 0;
};

}  // namespace Framework
