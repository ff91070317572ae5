/*
 * Keeps one process-wide, ordered list of sorting layers and answers lookups by name, id and
 * position. A layer's place in the list is its sorting value, while its id is just a label: Food
 * has id 3 but value 4. The list always holds a layer with id 0, which the fallbacks rely on.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace Engine {

namespace {

std::vector<SortingLayer> ProjectLayers() {
    return {{1, "Background"}, {0, "Default"},   {2, "Glow"},   {7, "FoodGlow"},
            {3, "Food"},       {4, "Snakes"},    {5, "SnakeOver"}, {6, "Effects"}};
}

std::vector<SortingLayer>& Table() {
    static std::vector<SortingLayer> table = ProjectLayers();
    return table;
}

}  // namespace

int SortingLayer::NameToID(std::string_view name) {
    for (const auto& l : Table()) {
        if (l.name == name) return l.id;
    }
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    for (const auto& l : Table()) {
        if (l.id == id) return l.name;
    }
    return {};
}

// An unknown id gets the position of layer 0, so with the project layers id 42 yields 1.
int SortingLayer::GetLayerValueFromID(int id) {
    const auto& t = Table();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].id == id) return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].id == 0) return static_cast<int>(i);
    }
    return 0;
}

bool SortingLayer::IsValid(int id) {
    const auto& t = Table();
    return std::any_of(t.begin(), t.end(), [&](const SortingLayer& l) { return l.id == id; });
}

const std::vector<SortingLayer>& SortingLayer::Layers() { return Table(); }

// The first entry wins when an id or a name repeats. References to elements from Layers() do not
// survive this call.
void SortingLayer::SetLayers(std::vector<SortingLayer> layers) {
    std::vector<SortingLayer> clean;
    for (auto& l : layers) {
        const bool dup = std::any_of(clean.begin(), clean.end(),
                                     [&](const SortingLayer& c) { return c.id == l.id || c.name == l.name; });
        if (!dup) clean.push_back(std::move(l));
    }
    if (std::none_of(clean.begin(), clean.end(), [](const SortingLayer& l) { return l.id == 0; })) {
        clean.insert(clean.begin(), SortingLayer{0, "Default"});
    }
    Table() = std::move(clean);
}

void SortingLayer::ResetToProjectLayers() { Table() = ProjectLayers(); }

}  // namespace Engine
