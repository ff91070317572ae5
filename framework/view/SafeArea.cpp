/*
 * Fits panels to the safe area by turning its pixel rectangle into anchor fractions of the screen.
 * An enabled panel registers with the single tracker, which the first registration creates, and is
 * fitted from the screen values the tracker holds. In LateUpdate the tracker compares the safe
 * area with the last one it handled and refits the registered panels on a difference. Destroying
 * the tracker sets a static flag that blocks registration until ReInitStatic clears it.
 */
#include "framework/view/SafeArea.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/runtime/Application.h"

namespace Framework::View {

// --- SafeArea --------------------------------------------------------------------

Engine::RectTransform* SafeArea::RectTransform() const {
    // Only a found transform is cached; after a null result the next call looks again.
    if (!_rectTransform) {
        const Engine::SceneObject* o = GetSceneObject();
        if (o != nullptr) _rectTransform = o->GetRectTransform();
    }
    return _rectTransform.Get();
}

void SafeArea::UpdateSize(Engine::Rect safeArea, int screenWidth, int screenHeight) {
    if (screenWidth == 0 || screenHeight == 0) return;
    Engine::RectTransform* rt = RectTransform();
    if (rt == nullptr) return;
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    // An ignored axis is replaced by the full screen span, so its anchors come out as 0 and 1.
    if (ignoreX) {
        safeArea.x = 0.0f;
        safeArea.width = w;
    }
    if (ignoreY) {
        safeArea.y = 0.0f;
        safeArea.height = h;
    }
    rt->SetAnchoredPosition({0.0f, 0.0f});
    rt->SetAnchorMin({safeArea.x / w, safeArea.y / h});
    // On a screen 2400 high, a safe area from y 0 with height 2300 puts the top anchor at 2300 /
    // 2400 = 0.9583.
    rt->SetAnchorMax({(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0.0f, 0.0f});
}

void SafeArea::OnEnable() {
    // Outside play mode no panel registers, so no tracker object is created there.
    if (Engine::Application::IsPlaying()) SafeAreaTracker::Register(this);
}
void SafeArea::OnDisable() {
    if (Engine::Application::IsPlaying()) SafeAreaTracker::UnRegister(this);
}

// --- SafeAreaTracker -------------------------------------------------------------

void SafeAreaTracker::ReInitStatic() {
    _instance.Reset();
    _applicationIsQuitting = false;
}

void SafeAreaTracker::EnsureInitialized() {
    if (_applicationIsQuitting || _instance) return;
    Engine::SceneObject* o = Engine::SceneObject::Create("SafeAreaTracker");
    SafeAreaTracker* tracker = o->AddComponent<SafeAreaTracker>();  // reads the screen here
    _instance = tracker;
    Engine::SceneManager::SurviveSceneLoads(o);
}

void SafeAreaTracker::Register(SafeArea* trackedArea) {
    if (_applicationIsQuitting || trackedArea == nullptr) return;
    EnsureInitialized();
    SafeAreaTracker* tracker = _instance.Get();
    if (tracker == nullptr) return;
    auto& areas = tracker->_trackedAreas;
    const Engine::Ref<SafeArea> ref(trackedArea);
    // A panel that registers twice is listed once, but it is fitted again either way.
    if (std::find(areas.begin(), areas.end(), ref) == areas.end()) areas.push_back(ref);
    trackedArea->UpdateSize(tracker->_safeArea, tracker->_screenWidth, tracker->_screenHeight);
}

void SafeAreaTracker::UnRegister(SafeArea* trackedArea) {
    if (_applicationIsQuitting || trackedArea == nullptr) return;
    SafeAreaTracker* tracker = _instance.Get();
    // Removal does not create a tracker; without one there is no list to leave.
    if (tracker == nullptr) return;
    auto& areas = tracker->_trackedAreas;
    const auto it = std::find(areas.begin(), areas.end(), Engine::Ref<SafeArea>(trackedArea));
    if (it != areas.end()) areas.erase(it);
}

void SafeAreaTracker::ReadScreen() {
    _safeArea = Engine::Screen::SafeArea();
    _screenWidth = Engine::Screen::Width();
    _screenHeight = Engine::Screen::Height();
}

void SafeAreaTracker::Awake() {
    // The first tracker to wake keeps the role; a later one does not replace it.
    if (!_instance) _instance = this;
    ReadScreen();
}

void SafeAreaTracker::LateUpdate() {
    _safeArea = Engine::Screen::SafeArea();
    // Awake does not fill _lastSafeArea, so the first frame normally counts as a change and refits
    // panels that registration has already fitted.
    if (_safeArea == _lastSafeArea) return;
    _lastSafeArea = _safeArea;
    _screenWidth = Engine::Screen::Width();
    _screenHeight = Engine::Screen::Height();
    // By index: a panel may switch itself off while it is refitted.
    for (std::size_t i = 0; i < _trackedAreas.size(); ++i) {
        if (SafeArea* area = _trackedAreas[i].Get()) area->UpdateSize(_safeArea, _screenWidth, _screenHeight);
    }
}

void SafeAreaTracker::OnDestroy() {
    // It lives across scenes, so this is the end of the application.
    if (_instance.Get() == this || !_instance) _applicationIsQuitting = true;
}

}  // namespace Framework::View
