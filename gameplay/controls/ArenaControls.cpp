/*
 * Builds the arena's control hierarchy in code: one root canvas with two full-screen scheme
 * objects below it, the on-screen stick with its boost button, and the screen-centre stick. In
 * each scheme a touch zone feeds a control, which writes to a gamepad control path, so the code
 * that reads the input need not know which scheme is in use. Objects that carry controls are
 * created inactive, wired, and only then switched on. The scheme objects themselves stay off until
 * ApplyInputScheme runs at the very end, after the layout pass.
 */
#include "gameplay/controls/ArenaControls.h"

#include "content/controls/ControlsContent.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "gameplay/controls/DesktopScreenCenterJoystick.h"
#include "gameplay/controls/InputControls.h"
#include "gameplay/controls/UITouchZone.h"
#include "gameplay/controls/VirtualButton.h"
#include "gameplay/controls/VirtualJoystick.h"

namespace Gameplay {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Framework::Input::VirtualJoystick;

constexpr const char* kStickPath = "<Gamepad>/leftStick";
constexpr const char* kBoostPath = "<Gamepad>/buttonSouth";
// On the 1280-unit reference width the steering area ends at 768, well short of the boost button,
// which starts at 1080, so one finger cannot land on both.
constexpr float kSteerAreaShare = 0.6f;
constexpr float kBoostButtonSize = 160.0f;
constexpr float kBoostButtonMargin = 40.0f;
constexpr float kRingSize = 200.0f;
constexpr float kKnobSize = 90.0f;

// With zero size delta and zero offset the rect is exactly the span between its anchors: {0, 0} to
// {1, 1} fills the parent. Equal anchors give a rect of no size, which the caller then has to
// size. A null parent makes a root object.
SceneObject* Rect(const char* name, SceneObject* parent, Vector2 anchorMin, Vector2 anchorMax, bool active = true) {
    SceneObject* o = SceneObject::Create(name, parent != nullptr ? parent->GetTransform() : nullptr, active, true);
    Engine::RectTransform* rt = o->GetRectTransform();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return o;
}

// Without the atlas's sprite the image draws a plain square in the colour.
Engine::RectTransform* Disc(const char* name, SceneObject* parent, float size, Engine::Color color,
                            Engine::Sprite* sprite) {
    // Both anchors sit on the parent's centre, so the size delta set next is the disc's full size
    // and not an addition to the parent's.
    SceneObject* o = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f});
    o->GetRectTransform()->SetSizeDelta({size, size});
    auto* image = o->AddComponent<Engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    // The graphic must not catch the pointer itself; touches have to reach the touch zone.
    image->raycastTarget = false;
    return o->GetRectTransform();
}

// A missing atlas becomes a null sprite here, so callers pass the result straight on to Disc
// without a check.
Engine::Sprite* SpriteOf(const Engine::SpriteAtlas* atlas, const char* name) {
    return atlas != nullptr ? atlas->GetSprite(name) : nullptr;
}

}  // namespace

ArenaControls ArenaControls::Build(IControlsSettings& settings) {
    if (Engine::EventSystem::current() == nullptr) {
        SceneObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }
    ArenaControls c;
    c.atlas = Content::LoadControlsAtlas();
    if (!c.atlas) Engine::Log::Warning("[ArenaControls] no controls atlas: the controls draw as plain squares");
    const Engine::SpriteAtlas* atlas = c.atlas.get();
    SceneObject* root = SceneObject::Create("Controls", nullptr, true, true);
    c.root = root;
    c.canvas = root->AddComponent<Engine::Canvas>();
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280.0f, 720.0f};
    // Width and height weigh equally in the scale, so neither a very wide nor a very tall screen
    // decides it alone.
    scaler->matchWidthOrHeight = 0.5f;

    // The on-screen scheme.
    SceneObject* mobileObject = Rect("MobileInputControls", root, {0, 0}, {1, 1}, false);
    auto* mobile = mobileObject->AddComponent<MobileInputControls>();
    SceneObject* steerArea = Rect("SteerArea", mobileObject, {0, 0}, {kSteerAreaShare, 1});
    auto* steerZone = Framework::Input::UITouchZone::InstantiateOrFind(*steerArea);
    // The stick rests at 30 % of the steering area both ways, about (230, 216) on the reference
    // screen, since 0.3 x 768 = 230.4 and 0.3 x 720 = 216.
    SceneObject* stickObject = Rect("Joystick", steerArea, {0.3f, 0.3f}, {0.3f, 0.3f}, false);
    auto* stick = stickObject->AddComponent<VirtualJoystick>();
    // The zone belongs to the whole steering area, not to the stick's own small rect, so a finger
    // anywhere in that area drives the stick.
    stick->SetTouchZone(steerZone);
    stick->_controlPath = kStickPath;
    stick->_maxMovementRadius = 70.0f;
    stick->_moveLimitType = VirtualJoystick::MoveLimitType::LimitValues;
    stick->_normalizeAxis = true;
    stick->_knobReturnMode = VirtualJoystick::KnobReturnType::Smooth;
    stick->_knobReturnSpeed = 10.0f;
    stick->_delayBeforeHide = {1.0f, true};
    stick->_delayBeforeStartupHide = {2.0f, true};
    stick->_smoothHide = {0.1f, true};
    stick->_background = Disc("Ring", stickObject, kRingSize, Engine::Color(1, 1, 1, 0.6f),
                              SpriteOf(atlas, Content::JoystickRingSprite));
    stick->_knob = Disc("Knob", stickObject, kKnobSize, Engine::Color(1, 1, 1, 0.8f),
                        SpriteOf(atlas, Content::JoystickKnobSprite));
    // Switched on only now that the zone, path and graphics are set. The parent is still inactive,
    // so the stick really starts when its scheme does.
    stickObject->SetActive(true);

    SceneObject* boostObject = Rect("BoostButton", mobileObject, {1, 0}, {1, 0}, false);
    Engine::RectTransform* boostRect = boostObject->GetRectTransform();
    // Anchor and pivot are both the lower right corner, so the position is that corner's inset. On
    // the reference screen the button covers x 1080 to 1240 and y 40 to 200.
    boostRect->SetPivot({1, 0});
    boostRect->SetSizeDelta({kBoostButtonSize, kBoostButtonSize});
    boostRect->SetAnchoredPosition({-kBoostButtonMargin, kBoostButtonMargin});
    Disc("Icon", boostObject, kBoostButtonSize,
         atlas != nullptr ? Engine::Color(1, 1, 1, 0.85f) : Engine::Color(1, 0.8f, 0.2f, 0.5f),
         SpriteOf(atlas, Content::BoostButtonSprite));
    auto* boostZone = Framework::Input::UITouchZone::InstantiateOrFind(*boostObject);
    auto* boost = boostObject->AddComponent<Framework::Input::VirtualButton>();
    boost->SetTouchZone(boostZone);
    boost->_controlPath = kBoostPath;
    boostObject->SetActive(true);
    mobile->moveJoystick = stick;
    mobile->boostButton = boost;

    // The Free mode: the whole screen steers towards the pointer.
    SceneObject* desktopObject = Rect("DesktopMoveControls", root, {0, 0}, {1, 1}, false);
    auto* desktop = desktopObject->AddComponent<DesktopMoveControls>();
    auto* desktopZone = Framework::Input::UITouchZone::InstantiateOrFind(*desktopObject);
    SceneObject* centreObject = Rect("ScreenCenterJoystick", desktopObject, {0, 0}, {1, 1}, false);
    auto* centre = centreObject->AddComponent<Framework::Input::DesktopScreenCenterJoystick>();
    centre->SetTouchZone(desktopZone);
    // The same path as the on-screen stick: both schemes drive one control, which is why just one
    // of them should be active at a time.
    centre->_controlPath = kStickPath;
    centreObject->SetActive(true);

    c.mobile = mobile;
    c.desktop = desktop;
    // Laid out first, so the stick's graphics start at the stick's place.
    Engine::Canvas::ForceUpdateCanvases();
    // Both scheme objects are still off here; this call picks the one that fits the settings'
    // mode, so it needs them fully wired.
    ApplyInputScheme(settings, mobile, desktop);
    return c;
}

}  // namespace Gameplay
