#pragma once
// Sizes of a perspective camera's view at a distance, and a usable main camera.
#include "engine/core/Vector.h"
#include "engine/render/Camera.h"

namespace Engine {
class SceneObject;
}

namespace Framework::View {

class CameraUtils {
public:
    // With distanceOnZ the distance runs along the camera's forward axis,
    // otherwise it is the straight distance to the position.
    static Engine::Vector2 GetFrustumSizeAt(const Engine::Camera& cam, const Engine::Vector3& position,
                                            bool distanceOnZ);
    static Engine::Vector2 GetFrustumSizeAt(const Engine::Camera& cam, float distanceFromCamera);
    // The main camera when it is switched on; otherwise the first other camera
    // that is, falling back to the switched-off main one. Null without a main
    // camera. The argument is not used.
    static Engine::Camera* GetMainCamera(const Engine::SceneObject* caller = nullptr);
};

}  // namespace Framework::View
