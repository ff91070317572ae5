#pragma once
// Stand-in art for the drawn border of the arena: a thin outline of the unit
// square and of the unit circle (diameter 1), both centred on the origin.
// The game mode scales the one it shows to (2R, 2R, 1), so the line runs
// along x = +-R and y = +-R (the circle along radius R).
#include <memory>

#include "engine/core/Color.h"

namespace Engine {
class Mesh;
class Transform;
}  // namespace Engine

namespace Content {

// Width of the border line as a share of the arena's side: 35 units at R 3500.
inline constexpr float ArenaBoundsLineShare = 0.005f;
inline constexpr int ArenaCircleBoundsSegments = 128;

// A band of the given width (in unit-square units) centred on the square's edge.
std::unique_ptr<Engine::Mesh> MakeSquareOutlineMesh(float lineWidth, Engine::Color color);
// A ring of the given width centred on radius 0.5.
std::unique_ptr<Engine::Mesh> MakeCircleOutlineMesh(float lineWidth, int segments, Engine::Color color);

// Both borders as hidden scene objects under parent; the meshes belong to the caller.
struct ArenaBounds {
    std::unique_ptr<Engine::Mesh> rectMesh;
    std::unique_ptr<Engine::Mesh> circleMesh;
    Engine::Transform* rect = nullptr;
    Engine::Transform* circle = nullptr;
};
ArenaBounds CreateArenaBounds(Engine::Transform* parent, Engine::Color color);

}  // namespace Content
