/*
 * Keeps a list of the enabled scalers and writes a scale factor into the canvas beside each one. A
 * scaler joins the list when enabled and leaves it when disabled or destroyed, and HandleAll walks
 * it. Handle picks the size the canvas renders at, has ComputeScaleFactor turn that and the screen
 * dpi into a scale, and stores it only on a root canvas outside world space.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {

std::vector<CanvasScaler*>& Enabled() {
    static std::vector<CanvasScaler*> all;
    return all;
}

float UnitsPerInch(CanvasScaler::Unit unit) {
    switch (unit) {
        case CanvasScaler::Unit::Centimeters: return 2.54f;
        case CanvasScaler::Unit::Millimeters: return 25.4f;
        case CanvasScaler::Unit::Inches: return 1.0f;
        case CanvasScaler::Unit::Points: return 72.0f;
        case CanvasScaler::Unit::Picas: return 6.0f;
    }
    return 1.0f;
}

}  // namespace

// Leaves the list here too, so HandleAll never meets a dangling pointer if OnDisable did not run
// first.
CanvasScaler::~CanvasScaler() {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void CanvasScaler::OnEnable() {
    auto& all = Enabled();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
    Handle();
}

void CanvasScaler::OnDisable() {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // Without this the last computed scale would outlive the scaler.
    if (Canvas* c = GetComponent<Canvas>()) c->scaleFactor = 1.0f;
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize: return scaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            // Negated so that NaN fails the test too; a zero size would otherwise reach the
            // divisions and log2 below.
            if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f)) {
                return 1.0f;
            }
            const float rx = screen.x / referenceResolution.x;
            const float ry = screen.y / referenceResolution.y;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    const float w = std::log2(rx);
                    const float h = std::log2(ry);
                    // A 2560x720 screen against 1280x720 gives ratios 2 and 1, so logs 1 and 0; a
                    // match of 0.5 yields 2^0.5, about 1.41.
                    return std::exp2(w + (h - w) * Mathf::Clamp01(matchWidthOrHeight));
                }
                case ScreenMatchMode::Expand: return std::min(rx, ry);
                case ScreenMatchMode::Shrink: return std::max(rx, ry);
            }
            return 1.0f;
        }
        case ScaleMode::ConstantPhysicalSize: {
            const float d = dpi > 0.0f ? dpi : fallbackScreenDPI;
            // Pixels per inch over units per inch is pixels per unit: 96 dpi with points gives 96
            // / 72, about 1.33.
            return d / UnitsPerInch(physicalUnit);
        }
    }
    return 1.0f;
}

void CanvasScaler::Handle() {
    Canvas* c = GetComponent<Canvas>();
    if (c == nullptr || !c->IsRootCanvas() || c->renderMode == RenderMode::WorldSpace) return;
    // The size the canvas renders at: its camera's when it has a usable one
    // (which may draw into a texture), else the screen's.
    Vector2 size{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const Camera* cam = c->worldCamera.Get();
    if (c->renderMode == RenderMode::ScreenSpaceCamera && cam != nullptr && cam->IsActiveAndEnabled()) {
        const Rect px = cam->PixelRect();
        if (px.width > 0.0f && px.height > 0.0f) size = px.size();
    }
    const float s = ComputeScaleFactor(size, Screen::Dpi());
    if (s != c->scaleFactor) c->scaleFactor = s;
}

void CanvasScaler::HandleAll() {
    auto& all = Enabled();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i]->IsActiveAndEnabled()) all[i]->Handle();
    }
}

}  // namespace Engine
