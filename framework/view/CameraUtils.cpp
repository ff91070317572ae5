/*
 * Computes the size of a camera's view at a distance and picks a camera to serve as the main one.
 * The position overload of GetFrustumSizeAt only works out a distance and leaves the size to the
 * other overload. GetMainCamera asks the engine first, and searches the loaded cameras by tag only
 * when that gives nothing.
 */
#include "framework/view/CameraUtils.h"

#include <vector>

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Framework::View {

namespace {
// Reused so the search allocates nothing once warm.
std::vector<Engine::Camera*>& CamerasBuffer() {
    static std::vector<Engine::Camera*> buffer;
    return buffer;
}
}  // namespace

Engine::Vector2 CameraUtils::GetFrustumSizeAt(const Engine::Camera& cam, const Engine::Vector3& position,
                                              bool distanceOnZ) {
    const Engine::Transform* t = cam.GetTransform();
    const Engine::Vector3 camPos = t != nullptr ? t->Position() : Engine::Vector3::Zero();
    const Engine::Vector3 forward = t != nullptr ? t->Forward() : Engine::Vector3::Forward();
    // The distance along the forward axis is signed: a position behind the camera gives a negative
    // distance, and so a negative size.
    const float d = distanceOnZ ? Engine::Vector3::Dot(forward, position - camPos)
                                : Engine::Vector3::Distance(position, camPos);
    return GetFrustumSizeAt(cam, d);
}

Engine::Vector2 CameraUtils::GetFrustumSizeAt(const Engine::Camera& cam, float distanceFromCamera) {
    // The field of view is the vertical angle, so the height comes first and the aspect gives the
    // width. 60 degrees at distance 10 gives a height of about 11.55.
    const float h = 2.0f * distanceFromCamera * Engine::Mathf::Tan(cam.FieldOfView() * 0.5f * Engine::Mathf::Deg2Rad);
    return {h * cam.Aspect(), h};
}

Engine::Camera* CameraUtils::GetMainCamera(const Engine::SceneObject* /*caller*/) {
    if (Engine::Camera* main = Engine::Camera::Main()) return main;
    // The engine's main camera is only ever a switched-on one: look for a
    // switched-off camera that carries the tag.
    auto& buffer = CamerasBuffer();
    buffer.clear();
    Engine::FindObjectsOfType<Engine::Camera>(buffer, true);
    Engine::Camera* tagged = nullptr;
    for (Engine::Camera* c : buffer) {
        const Engine::SceneObject* o = c->GetSceneObject();
        if (o != nullptr && o->CompareTag("MainCamera")) {
            tagged = c;
            break;
        }
    }
    // The tag decides whether there is a main camera at all: without it the result is null even
    // when other cameras are on.
    if (tagged == nullptr) return nullptr;
    for (Engine::Camera* c : Engine::Camera::AllCameras()) {
        if (c != tagged) return c;
    }
    return tagged;
}

}  // namespace Framework::View
