#pragma once
// Sorting layers: the project's table of (id, name). Drawing follows a
// layer's position in the table, not its id. Layer 0 is "Default".
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct SortingLayer {
    int id = 0;
    std::string name;

    // Unknown names give 0 ("Default"); unknown ids give "".
    static int NameToID(std::string_view name);
    static std::string IDToName(int id);
    // Position in the table (draw order); an unknown id sorts as "Default".
    static int GetLayerValueFromID(int id);
    static bool IsValid(int id);

    static const std::vector<SortingLayer>& Layers();
    // Replaces the table (project settings, tests). A table without id 0
    // gets "Default" added first; duplicate ids or names keep the first.
    static void SetLayers(std::vector<SortingLayer> layers);
    // Background, Default, Glow, FoodGlow, Food, Snakes, SnakeOver, Effects:
    // food glows sit on their own layer below every food item, so a later
    // item's glow never covers an earlier item.
    static void ResetToProjectLayers();
};

}  // namespace Engine
