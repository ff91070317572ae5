/*
 * Tracks a snake's drawn length and its visibility without drawing anything. Spawning sets the
 * length outright, and later updates ease it towards the body's length.
 */
#include "arena/world/SnakeLengthView.h"

#include <cmath>

#include "arena/snake/ISnake.h"
#include "engine/core/Mathf.h"
#include "framework/view/CameraEx.h"

namespace Arena {

int SnakeLengthView::SmoothedLastSnakePointIndex() const { return static_cast<int>(std::floor(_smoothed)); }

void SnakeLengthView::OnSnakeSpawned() {
    if (_snake == nullptr) return;
    _smoothed = static_cast<float>(_snake->NumBodyPoints()) - _snake->ReduceSizeFactor();
    UpdateCulling();
}

void SnakeLengthView::UpdateView(float dt) {
    if (_snake == nullptr) return;
    // Culling comes before the death check, so a dead snake's visibility keeps following the
    // camera while its length stays frozen.
    UpdateCulling();
    if (_snake->IsDead()) return;
    const float n = static_cast<float>(_snake->NumBodyPoints());
    const float target = n - _snake->ReduceSizeFactor();
    // A body that shrank below the drawn length is followed at once, so the index never points
    // past its end.
    if (_smoothed > n) {
        _smoothed = target;
    } else {
        // With 50 points, a reduce factor of 0.4 and growSpeed 1, a length of 40 moves to 40.5 in
        // half a second, heading for 49.6.
        _smoothed = Engine::Mathf::MoveTowards(_smoothed, target, growSpeed * dt);
    }
}

// Visible when the body box touches the camera's rectangle.
void SnakeLengthView::UpdateCulling() {
    Framework::View::CameraEx* camera = Framework::View::CameraEx::Get();
    if (camera == nullptr || _snake == nullptr) {
        _inView = false;
        return;
    }
    const DataStructures::AABB& box = _snake->BodyAabb();
    const Engine::Rect r = camera->VisibleRect();
    DataStructures::AABB view;
    view.Set(r.x, r.x + r.width, r.y, r.y + r.height);
    _inView = !box.Empty && box.Intersect(view, 0.0f);
}

}  // namespace Arena
