#pragma once
// What an editor would hold for the arena floor: the floor styles over the
// stand-in tiles that tools/assetgen writes ("textures/floor_0.png", a grey
// relief, and "textures/floor_1.png", tiles), each through the lit floor
// shader, and the floor object: a sprite tile scroller on "Background" kept
// as large as the camera's view, with the GroundNew that the world drives.
#include <memory>
#include <vector>

namespace Engine {
class Material;
class SceneObject;
class Sprite;
class Texture2D;
class Transform;
}  // namespace Engine
namespace Gameplay {
class GroundNew;
class GroundStyles;
}  // namespace Gameplay

namespace Content {

inline constexpr const char* FloorTextureFiles[] = {"textures/floor_0.png", "textures/floor_1.png"};
inline constexpr const char* FloorShader = "Arena/Floor";
inline constexpr const char* FloorLayer = "Background";
// A floor tile's side in world units.
inline constexpr float FloorTileSize = 256.0f;

// The floor's art and object for one world's life, read from the streaming
// folder; a missing tile texture is logged and its style left without a tile.
// Going, it destroys the floor object.
class DrawnFloor {
public:
    explicit DrawnFloor(Engine::Transform* parent = nullptr);
    ~DrawnFloor();
    DrawnFloor(const DrawnFloor&) = delete;
    DrawnFloor& operator=(const DrawnFloor&) = delete;

    Gameplay::GroundNew* Ground() const { return _ground; }
    Engine::SceneObject* FloorObject() const { return _floor; }

private:
    std::vector<std::unique_ptr<Engine::Texture2D>> _textures;
    std::vector<std::unique_ptr<Engine::Sprite>> _tiles;
    std::unique_ptr<Engine::Material> _material;
    std::unique_ptr<Gameplay::GroundStyles> _styles;
    Engine::SceneObject* _floor = nullptr;
    Gameplay::GroundNew* _ground = nullptr;
};

}  // namespace Content
