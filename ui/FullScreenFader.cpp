/*
 * Covers a canvas with one coloured image and drives its alpha by a countdown. Create builds the
 * object, Fade stores the range and shows the start alpha, and Update hands the frame time to
 * Advance, which moves the alpha until the time runs out. The completion callback then runs before
 * the optional destruction.
 */
#include "ui/FullScreenFader.h"

#include "engine/core/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace Framework::UI {

FullScreenFader* FullScreenFader::Create(Engine::Color color, Engine::RectTransform* canvasRectTransform) {
    Engine::SceneObject* o = Engine::SceneObject::Create("FullScreenFader", canvasRectTransform, true, true);
    auto* image = o->AddComponent<Engine::Image>();
    image->raycastTarget = false;
    image->SetColor(color);
    FullScreenFader* fader = o->AddComponent<FullScreenFader>();
    fader->_image = image;
    Engine::RectTransform* rt = o->GetRectTransform();
    rt->SetLocalPosition({0.0f, 0.0f, 0.0f});
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({1.0f, 1.0f});
    rt->SetOffsetMin({0.0f, 0.0f});
    rt->SetOffsetMax({0.0f, 0.0f});
    // With stretched anchors the size delta is added to the parent's size: an 800 by 600 parent on
    // a screen of that size gives 1600 by 1200.
    rt->SetSizeDelta(
        {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())});
    return fader;
}

void FullScreenFader::Awake() {
    // A copied fader starts without an image, since the copy constructor skips it, and finds its
    // own here.
    if (_image.Get() == nullptr) _image = GetSceneObject()->GetComponent<Engine::Image>();
}

Engine::Color FullScreenFader::QuadColor() const {
    const Engine::Image* image = _image.Get();
    return image != nullptr ? image->GetColor() : Engine::Color{};
}

void FullScreenFader::SetQuadColor(Engine::Color color) {
    if (Engine::Image* image = _image.Get()) image->SetColor(color);
}

void FullScreenFader::SetAlpha(float a) {
    Engine::Color c = QuadColor();
    c.a = a;
    SetQuadColor(c);
}

FullScreenFader* FullScreenFader::Fade(float duration, float fromAlpha, float toAlpha, bool destroyWhenFinished,
                                       std::function<void()> onComplete) {
    _totalDuration = duration;
    // Runs down to 0, so progress is one minus the share still left.
    _elapsedDuration = duration;
    _fromAlpha = fromAlpha;
    _toAlpha = toAlpha;
    _destroyWhenFinished = destroyWhenFinished;
    _onComplete = std::move(onComplete);
    _fading = true;
    SetAlpha(fromAlpha);
    GetTransform()->SetAsLastSibling();
    return this;
}

FullScreenFader* FullScreenFader::FadeIn(float duration, float toAlpha, bool destroyWhenFinished,
                                         std::function<void()> onComplete) {
    return Fade(duration, 0.0f, toAlpha, destroyWhenFinished, std::move(onComplete));
}

FullScreenFader* FullScreenFader::FadeOut(float duration, float toAlpha, bool destroyWhenFinished,
                                          std::function<void()> onComplete) {
    return Fade(duration, 1.0f, toAlpha, destroyWhenFinished, std::move(onComplete));
}

void FullScreenFader::Update() { Advance(Engine::Time::SmoothedDeltaTime()); }

void FullScreenFader::Advance(float dt) {
    if (!_fading) return;
    _elapsedDuration -= dt;
    if (_elapsedDuration <= 0.0f) {
        // Clamped so that an overlong frame still gives a progress of exactly 1 and lands on the
        // end alpha.
        _elapsedDuration = 0.0f;
        _fading = false;
    }
    // A fade of no length shows its end alpha at once.
    const float progress = _totalDuration > 0.0f ? 1.0f - _elapsedDuration / _totalDuration : 1.0f;
    // From 0 to 1 over 2 seconds, a first step of 0.5 leaves 1.5, so progress and alpha are both
    // 0.25.
    SetAlpha(Engine::Mathf::Clamp01(Engine::Mathf::LerpUnclamped(_fromAlpha, _toAlpha, progress)));
    if (!_fading) {
        // The end alpha is set and _fading already cleared, so IsFading reads false inside the
        // callback.
        if (_onComplete) _onComplete();
        if (_destroyWhenFinished) Engine::Destroy(GetSceneObject());
    }
}

}  // namespace Framework::UI
