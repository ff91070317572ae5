/*
 * Places menu objects by writing to their transforms, from the scaled clock, the camera, a stored
 * position, a circle or a spline. The shake, the camera pin and the lock write in LateUpdate, so
 * they have the last word over what Update moved that frame; the circle constraint and the spline
 * mover write in Update. Distribute runs only when it is called. An unset reference makes a widget
 * skip its work, so it may be wired up later.
 */
#include "shell/menu/MenuWidgets.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/utils/PerlinNoise.h"

namespace Shell {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
}  // namespace

float UIShake::Noise01(float x, float y) {
    // Maps -1 to 0, 0 to 0.5 and 1 to 1; the clamp catches noise that overshoots.
    return Engine::Mathf::Clamp01(0.5f * (Framework::Utils::PerlinNoise::Evaluate(x, y) + 1.0f));
}

void UIShake::LateUpdate() {
    Engine::RectTransform* t = target.Get();
    if (t == nullptr) return;
    const float time = Engine::Time::ScaledTime();
    const float pI = positionIntensity;
    const float rI = rotationIntensity;
    const float px = Noise01(-time * pI, time * pI);
    // The 0.25 shift gives y its own noise. With the same input as x, the target would only slide
    // along one diagonal line.
    const float py = Noise01(-(time + 0.25f) * pI, time * pI);
    const float rx = positionRange.x;
    const float ry = positionRange.y;
    // Taking off half the range centres the wobble: with a range of 8, noise 0.5 gives 0 and noise
    // 1 gives 4.
    t->SetLocalPosition({px * rx - rx / 2.0f, py * ry - ry / 2.0f, 0.0f});
    const float pr = Noise01(-time * rI, time * rI);
    t->SetLocalRotation(Engine::Quaternion::Euler({0.0f, 0.0f, rotationRange.LerpAngle(pr)}));
}

void KeepPosAndScaleInCamera::LateUpdate() {
    Framework::View::CameraEx* cam = camera.Get();
    // Looked up anew each frame and not stored in camera.
    if (cam == nullptr) cam = Framework::View::CameraEx::Get();
    if (cam == nullptr) return;
    Engine::Transform* t = GetTransform();
    const Engine::Vector3 p = t->Position();
    t->SetPosition({cam->PositionHorizontal(), cam->PositionVertical(), p.z});
    if (changeZoom) {
        const float s = cam->InvZoom();
        t->SetLocalScale({s, s, s});
    }
}

void LockUIItem::Lock() {
    _position = GetTransform()->Position();
    _locked = true;
}

void LockUIItem::LateUpdate() {
    if (_locked) GetTransform()->SetPosition(_position);
}

void DistributeTransformsPolarCoordinates::Distribute() {
    // The step below divides by the count, so an empty list leaves first.
    if (objects.empty()) return;
    const float step = angleStep.enabled ? angleStep.value : 360.0f / static_cast<float>(objects.size());
    float a = startAngle;
    for (const Engine::Ref<Engine::RectTransform>& ref : objects) {
        Engine::RectTransform* o = ref.Get();
        if (o != nullptr) {
            const Engine::Vector3 pos{radius * Engine::Mathf::Cos(a * kDegToRad),
                                      radius * Engine::Mathf::Sin(a * kDegToRad), 0.0f};
            o->SetLocalPosition(pos);
            if (perObjectScale.enabled) {
                const float s = perObjectScale.value;
                o->SetLocalScale({s, s, s});
            }
            if (affectRotation) {
                float z = rotationOffset;
                if (rotateInside) {
                    float dir = Engine::Mathf::Atan2(pos.y, pos.x) * kRadToDeg;
                    // Atan2 gives -180 to 180; this turns -90 into 270.
                    if (dir < 0.0f) dir += 360.0f;
                    z += dir;
                }
                o->SetLocalRotation(Engine::Quaternion::Euler({0.0f, 0.0f, z}));
            }
        }
        // Outside the null check: an unset entry still uses up its place on the circle and leaves
        // a gap.
        a += step;
    }
}

void DistributeTransformsPolarCoordinates::VisitRefs(Engine::RefRemapper& remapper) {
    Behaviour::VisitRefs(remapper);
    remapper.Remap(objects);
}

bool AnimationCircleConstraint::SetAnimatedFloat(std::string_view property, float value) {
    if (property == "radius") {
        radius = value;
    } else if (property == "angle") {
        angle = value;
    } else {
        // An unknown name changes nothing and is reported as false.
        return false;
    }
    return true;
}

bool AnimationCircleConstraint::GetAnimatedFloat(std::string_view property, float& value) const {
    if (property == "radius") {
        value = radius;
    } else if (property == "angle") {
        value = angle;
    } else {
        return false;
    }
    return true;
}

void AnimationCircleConstraint::Update() { Apply(); }

void AnimationCircleConstraint::Apply() {
    Engine::Transform* t = target.Get();
    if (t == nullptr) return;
    t->SetLocalPosition(
        {radius * Engine::Mathf::Cos(angle * kDegToRad), radius * Engine::Mathf::Sin(angle * kDegToRad), 0.0f});
}

void SplineMovement::Start() { Move(); }

void SplineMovement::Update() { Move(); }

void SplineMovement::Move() {
    Engine::Transform* p = point.Get();
    Framework::UI::UISpline* s = spline.Get();
    if (p == nullptr || s == nullptr) return;
    _pos += speed * Engine::Time::DeltaTime();
    // The path loops, so one lap's worth of distance is kept: a distance
    // growing without end would lose precision.
    const float lap = s->Length();
    // fmod keeps the sign: on a lap of 400, 450 becomes 50 and -450 becomes -50. The check for a
    // positive lap avoids a remainder by zero, which is NaN and would stay in _pos.
    if (lap > 0.0f && (_pos > lap || _pos < -lap)) _pos = std::fmod(_pos, lap);
    Engine::Vector3 w = s->GetPointAtGlobal(_pos, Framework::UI::UISpline::EndOfPathInstruction::Loop);
    w.z = 0.0f;
    p->SetPosition(w);
}

}  // namespace Shell
