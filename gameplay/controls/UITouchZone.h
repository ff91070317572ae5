#pragma once
// An invisible full-area raycast target that takes one pointer at a time for
// the on-screen controls above it, and tells double taps by real time and by
// distance (centimetres on the screen). It draws nothing.
//
// A down is a double tap when it comes within doubleTapDelay of the last
// accepted down and within the activation distance of it; a third tap then
// starts a new pair. While a pointer is held, other pointers' downs are
// ignored and their ups and drags are ignored by id.
#include <cstdint>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Raycast.h"

namespace Framework::Input {

class UITouchZone : public Engine::Graphic,
                    public Engine::IPointerDownHandler,
                    public Engine::IPointerUpHandler,
                    public Engine::IDragHandler,
                    public Engine::ICanvasRaycastFilter {
    SA_COMPONENT(UITouchZone, "Framework.Input.UITouchZone", Engine::Graphic, Engine::IPointerDownHandler,
                 Engine::IPointerUpHandler, Engine::IDragHandler, Engine::ICanvasRaycastFilter)

public:
    enum class MouseButton : std::uint8_t { Left = 1, Middle = 2, Right = 4, All = 7 };
    // Without a usable dpi from the screen.
    static constexpr int kFallbackDpi = 200;

    UITouchZone() = default;
    UITouchZone(const UITouchZone& other);

    float doubleTapDelay = 0.3f;
    float _doubleTapActivationDistanceCentimeters = 1.0f;
    MouseButton _interactWithMouseButton = MouseButton::All;

    // Scene wiring.
    Engine::Event<> onDown;
    Engine::Event<> onUp;
    Engine::Event<> onDoubleTap;
    // Set by the owning control.
    Engine::Event<Engine::PointerEventData&> OnPointerDownHandler;
    Engine::Event<Engine::PointerEventData&> OnPointerDoubleTapHandler;
    Engine::Event<Engine::PointerEventData&> OnPointerUpHandler;
    Engine::Event<Engine::PointerEventData&> OnPointerDragHandler;
    // Raycast filters; with several, the last one added decides.
    void AddRaycastFilter(Engine::Callback<bool()> filter);
    void RemoveRaycastFilter(const Engine::Callback<bool()>& filter);
    void ClearRaycastFilters() { _raycastFilters.clear(); }

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    bool IsRaycastLocationValid(Engine::Vector2 screenPoint, const Engine::Camera* eventCamera) override;

    // Lets go of a held pointer: a fresh pointer event with its id goes to the
    // up handler and onUp (TouchId keeps its value). Runs on disable and pause.
    void Deactivate();

    bool Active() const { return _active; }
    int TouchId() const { return _touchId; }
    float DoubleTapActivationDistancePixels() const { return _doubleTapActivationDistancePixels; }
    // A dpi that is not a positive finite number counts as kFallbackDpi.
    static int UsableDpi(float dpi);

    // The zone on the container's child "TouchZone", made (stretched over the
    // container, its layer and tag) when missing.
    static UITouchZone* InstantiateOrFind(Engine::SceneObject& container);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnPopulateMesh(Engine::VertexHelper& vh) override;

private:
    bool AllowedButton(const Engine::PointerEventData& e) const;

    std::vector<Engine::Callback<bool()>> _raycastFilters;
    Engine::Vector2 _lastTapPos;
    bool _active = false;
    int _touchId = -1;
    float _lastPointerDownTime = -1.0f;
    float _doubleTapActivationDistancePixels = 0.0f;
    int _dpi = kFallbackDpi;
    // The fresh pointer data of a deactivation.
    Engine::PointerEventData _deactivationData;
};

}  // namespace Framework::Input
