/*
 * Tracks enabled UI behaviours in one process-wide list and tells them when their rect's size
 * changes. OnEnable records the current size and joins the list; OnDisable and the destructor
 * blank the entry. PollDimensionChanges compares sizes, calls the hook and finally squeezes the
 * blanks out.
 */
#include "engine/ui/UIBehaviour.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ExceptionBarrier.h"

namespace Engine {

namespace {

std::vector<UIBehaviour*>& Watched() {
    static std::vector<UIBehaviour*> all;
    return all;
}

void Unwatch(UIBehaviour* b) {
    auto& all = Watched();
    const auto it = std::find(all.begin(), all.end(), b);
    // Erasing here would shift later entries under a poll that is walking by index, and one of
    // them would be skipped.
    if (it != all.end()) *it = nullptr;  // compacted by the next poll
}

}  // namespace

UIBehaviour::~UIBehaviour() {
    if (_watched) Unwatch(this);
}

RectTransform* UIBehaviour::rectTransform() const {
    const SceneObject* o = GetSceneObject();
    return o != nullptr ? o->GetRectTransform() : nullptr;
}

void UIBehaviour::OnEnable() {
    const RectTransform* rt = rectTransform();
    // Starting from the current size keeps enabling itself from counting as a resize.
    _lastSize = rt != nullptr ? rt->GetRect().size() : Vector2::Zero();
    if (!_watched) {
        Watched().push_back(this);
        _watched = true;
    }
}

void UIBehaviour::OnDisable() {
    if (_watched) Unwatch(this);
    _watched = false;
}

void UIBehaviour::PollDimensionChanges() {
    auto& all = Watched();
    // Handlers may enable or disable behaviours: walk by index, compact after.
    for (std::size_t i = 0; i < all.size(); ++i) {
        UIBehaviour* b = all[i];
        if (b == nullptr || !b->IsActiveAndEnabled()) continue;
        const RectTransform* rt = b->rectTransform();
        if (rt == nullptr) continue;
        const Vector2 size = rt->GetRect().size();
        if (size == b->_lastSize) continue;
        // Stored before the hook runs, so a hook that throws is not called again for the same
        // size.
        b->_lastSize = size;
        try {
            b->OnRectTransformDimensionsChange();
        } catch (...) {
            ReportHookException(b->GetType().Name(), "OnRectTransformDimensionsChange", b->Path(),
                                std::current_exception());
        }
    }
    all.erase(std::remove(all.begin(), all.end(), nullptr), all.end());
}

}  // namespace Engine
