#pragma once
// Panels that keep to the device's safe area (the screen less notches and
// rounded corners). One self-creating tracker watches the safe area after
// every frame and refits the registered panels when it changes.
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace Framework::View {

class SafeArea : public Engine::Behaviour {
    SA_COMPONENT(SafeArea, "Framework.View.SafeArea", Engine::Behaviour)

public:
    // After ordinary components, so their layout changes are seen.
    static constexpr int ExecutionOrder = 1000;

    SafeArea() = default;
    SafeArea(const SafeArea&) = default;

    // Null when the object has a plain transform.
    Engine::RectTransform* RectTransform() const;
    // Stretches the panel's anchors over the safe area; a screen without area
    // leaves the panel as it is.
    virtual void UpdateSize(Engine::Rect safeArea, int screenWidth, int screenHeight);

    // The panel spans the full screen on that axis.
    bool ignoreX = false;
    bool ignoreY = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    mutable Engine::Ref<Engine::RectTransform> _rectTransform;
};

class SafeAreaTracker : public Engine::Behaviour {
    SA_COMPONENT(SafeAreaTracker, "Framework.View.SafeAreaTracker", Engine::Behaviour)

public:
    static constexpr int ExecutionOrder = 1000;

    SafeAreaTracker() = default;
    SafeAreaTracker(const SafeAreaTracker&) = default;

    // Adds a panel and fits it at once; nothing once the application quits.
    static void Register(SafeArea* trackedArea);
    static void UnRegister(SafeArea* trackedArea);
    static void EnsureInitialized();
    static SafeAreaTracker* Instance() { return _instance.Get(); }
    // Forgets the tracker and the quitting flag (the earliest start-up stage).
    static void ReInitStatic();

    std::size_t TrackedCount() const { return _trackedAreas.size(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ReadScreen();

    Engine::Rect _lastSafeArea;
    Engine::Rect _safeArea;
    int _screenWidth = 0;
    int _screenHeight = 0;
    std::vector<Engine::Ref<SafeArea>> _trackedAreas;

    static inline Engine::Ref<SafeAreaTracker> _instance;
    static inline bool _applicationIsQuitting = false;
};

}  // namespace Framework::View
