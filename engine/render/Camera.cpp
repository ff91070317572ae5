/*
 * Keeps camera settings and turns them, on request, into matrices, a pixel rect and a drawn pass.
 * Both constructors enter the camera in a process-wide registry of raw pointers and the destructor
 * takes it out, so the registry stays in creation order. AllCameras filters and sorts that
 * registry into a second shared list, which Main and GetAllCameras read. DrawPass takes a fresh
 * view from the transform and settings, opens a pass on the frame, submits masks, renderers and
 * contributors, and closes it.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Algorithms.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

std::vector<Camera*>& Cameras() {
    // A function-local static is built on first use, so a camera made during static initialisation
    // still finds a live list.
    static std::vector<Camera*> all;
    return all;
}

// Kept between calls so asking for the list allocates nothing once warm.
std::vector<Camera*>& EnabledScratch() {
    static std::vector<Camera*> list;
    return list;
}

std::vector<Camera::PassContributor>& Contributors() {
    static std::vector<Camera::PassContributor> list;
    return list;
}

}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::Camera(const Camera& o)
    : Behaviour(o),
      _orthographic(o._orthographic),
      _orthographicSize(o._orthographicSize),
      _fieldOfView(o._fieldOfView),
      _near(o._near),
      _far(o._far),
      _aspect(o._aspect),
      _aspectSet(o._aspectSet),
      _rect(o._rect),
      _depth(o._depth),
      _clearFlags(o._clearFlags),
      _background(o._background),
      _cullingMask(o._cullingMask),
      _target(o._target),
      _depthTextureMode(o._depthTextureMode),
      _customProjection(o._customProjection),
      _projection(o._projection) {
    // The registry is not copied with the fields: without this line a cloned camera would never be
    // listed or drawn through AllCameras.
    Cameras().push_back(this);
}

Camera::~Camera() {
    auto& all = Cameras();
    const auto it = std::find(all.begin(), all.end(), this);
    if (it != all.end()) all.erase(it);  // keeps creation order
}

int Camera::TargetWidth() const {
    const RenderTexture* t = _target.Get();
    return t != nullptr ? t->Width() : Screen::Width();
}

int Camera::TargetHeight() const {
    const RenderTexture* t = _target.Get();
    return t != nullptr ? t->Height() : Screen::Height();
}

Rect Camera::PixelRect() const {
    // The viewport is clipped to the target, as GL would.
    const float w = static_cast<float>(TargetWidth());
    const float h = static_cast<float>(TargetHeight());
    const float x0 = Mathf::Clamp01(_rect.x);
    const float y0 = Mathf::Clamp01(_rect.y);
    // Both edges are clamped before the width is taken, so a rect hanging over the left side loses
    // the part outside. With x = -0.25 and width 1 on a 200-pixel target, the edges become 0 and
    // 0.75 and the result is 150 pixels wide from 0.
    const float x1 = Mathf::Clamp01(_rect.x + _rect.width);
    const float y1 = Mathf::Clamp01(_rect.y + _rect.height);
    return {x0 * w, y0 * h, Mathf::Max(x1 - x0, 0.0f) * w, Mathf::Max(y1 - y0, 0.0f) * h};
}

int Camera::PixelWidth() const { return Mathf::RoundToInt(PixelRect().width); }
int Camera::PixelHeight() const { return Mathf::RoundToInt(PixelRect().height); }

float Camera::Aspect() const {
    if (_aspectSet) return _aspect;
    const Rect r = PixelRect();
    // An empty rect yields 1 rather than a division by zero, which keeps the projection's aspect
    // finite.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
    _aspect = aspect;
    _aspectSet = true;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (_customProjection) return _projection;
    if (_orthographic) return Render::CameraView::OrthographicProjection(_orthographicSize, Aspect(), _near, _far);
    return Render::CameraView::PerspectiveProjection(_fieldOfView, Aspect(), _near, _far);
}

void Camera::SetProjectionMatrix(const Matrix4x4& m) {
    _projection = m;
    _customProjection = true;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform* t = GetTransform();
    if (t == nullptr) return Render::CameraView::WorldToCameraFrom(Vector3::Zero(), Quaternion::Identity());
    return Render::CameraView::WorldToCameraFrom(t->Position(), t->Rotation());
}

Render::CameraView Camera::View() const {
    Render::CameraView v;
    v.worldToCamera = WorldToCameraMatrix();
    v.projection = ProjectionMatrix();
    v.pixelRect = PixelRect();
    return v;
}

// Returns the shared scratch list, which the next call clears and refills. A loop over the result
// must therefore not call AllCameras, Main or GetAllCameras in its body, and a caller that needs
// to keep the cameras copies them with GetAllCameras.
const std::vector<Camera*>& Camera::AllCameras() {
    auto& list = EnabledScratch();
    list.clear();
    for (Camera* c : Cameras()) {
        if (c->IsActiveAndEnabled()) list.push_back(c);
    }
    // Engine order: depth, then creation (the registry's order).
    // Stable and allocation-free; cameras are few.
    InsertionSort(list.begin(), list.end(), [](const Camera* a, const Camera* b) { return a->_depth < b->_depth; });
    return list;
}

int Camera::AllCamerasCount() {
    int n = 0;
    for (const Camera* c : Cameras()) n += c->IsActiveAndEnabled() ? 1 : 0;
    return n;
}

int Camera::GetAllCameras(std::span<Camera*> buffer) {
    const auto& list = AllCameras();
    // A short buffer receives the first cameras in engine order and the rest are left out; compare
    // with AllCamerasCount to notice that.
    const std::size_t n = std::min(buffer.size(), list.size());
    std::copy_n(list.begin(), n, buffer.begin());
    return static_cast<int>(n);
}

Camera* Camera::Main() {
    for (Camera* c : AllCameras()) {
        const SceneObject* o = c->GetSceneObject();
        if (o != nullptr && o->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

void Camera::DrawPass(Render::FrameRenderer& frame) const {
    Render::PassDesc pass;
    pass.view = View();
    pass.target = _target.Get();
    pass.clearFlags = _clearFlags;
    pass.clearColor = _background;
    frame.BeginPass(pass);
    const auto visible = [this](const Component* c) {
        const SceneObject* o = c->GetSceneObject();
        // A component without a scene object counts as layer 0, so bit 0 of the mask decides
        // whether it is drawn.
        return DrawsLayer(o != nullptr ? o->Layer() : 0);
    };
    for (const SpriteMask* m : SpriteMask::All()) {
        if (m->ShouldDraw() && visible(m)) m->SubmitTo(frame);
    }
    for (const Renderer* r : Renderer::All()) {
        if (r->ShouldDraw() && visible(r)) r->SubmitTo(frame);
    }
    // Contributors run before EndPass because their draws belong to this camera's open pass; they
    // run in the order they were added.
    for (PassContributor c : Contributors()) c(*this, frame);
    frame.EndPass();
}

bool Camera::DrawsLayer(int layer) const {
    // The range test comes first because shifting a 32-bit value by a negative amount or by 32 and
    // more is undefined. The unsigned one keeps layer 31 valid, and the default mask of -1 has all
    // 32 bits set.
    return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(_cullingMask) & (1u << layer)) != 0;
}

void Camera::AddPassContributor(PassContributor contributor) {
    auto& list = Contributors();
    if (contributor == nullptr || std::find(list.begin(), list.end(), contributor) != list.end()) return;
    list.push_back(contributor);
}

}  // namespace Engine
