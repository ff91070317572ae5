#pragma once
// Text setters: components that show a shared variable in the Text component
// on their own scene object and follow its changes. The generic setter puts
// the value into a format ("{0}" by default); the int setter can add a fixed
// number to the value and show changes as a count-up tween.
#include <string>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Delegate.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/runtime/Application.h"
#include "framework/utils/RangedValues.h"
#include "shared_data/variables/SharedVarRef.h"

namespace SharedDataSystem {

inline constexpr Engine::LogTag kTextSetterTag{"[GenericSharedVarTextSetter] "};

template <SharedVarValueType TVarType>
class GenericSharedVarTextSetter : public Engine::Behaviour {
public:
    // Shows the value through the format: each {0} becomes its text.
    virtual void SetText(TVarType value) {
        Engine::Text* text = _richText.Get();
        if (text == nullptr) return;
        text->SetText(Engine::Format(_textFormat, value));
    }
    virtual void OnValueChanged(TVarType value) { SetText(GetText(value)); }
    // What is shown for a value; the hook of derived setters.
    virtual TVarType GetText(TVarType value) { return value; }

    const std::string& TextFormat() const { return _textFormat; }
    void SetTextFormat(std::string format) { _textFormat = std::move(format); }
    SharedVarRef& Value() { return _value; }
    void SetValue(const SharedVarRef& value) { _value = value; }

protected:
    GenericSharedVarTextSetter() = default;
    GenericSharedVarTextSetter(const GenericSharedVarTextSetter&) = default;

    void Awake() override { _richText = GetSceneObject()->template GetComponent<Engine::Text>(); }
    void OnEnable() override {
        if (_value.IsValidReference()) {
            _value.AddListener<TVarType>(Listener(), true);
        } else if (Engine::Application::IsPlaying()) {
            kTextSetterTag.Error("OnEnable, variable is null. SceneObject '" + GetSceneObject()->Name() + "'");
        }
    }
    void OnDisable() override {
        if (_value.IsValidReference()) {
            _value.RemoveListener<TVarType>(Listener());
        } else if (Engine::Application::IsPlaying()) {
            kTextSetterTag.Error("OnDisable, variable is null. SceneObject '" + GetSceneObject()->Name() + "'");
        }
    }

    std::string _textFormat = "{0}";
    SharedVarRef _value;
    Engine::Ref<Engine::Text> _richText;

private:
    // The same listener on enable and disable, so removal finds it; calls
    // OnValueChanged virtually.
    void Notify(TVarType value) { OnValueChanged(value); }
    Engine::Action<TVarType> Listener() { return Engine::Delegate::Of<&GenericSharedVarTextSetter::Notify>(this); }
};

class TextSetterSharedVarInt : public GenericSharedVarTextSetter<int> {
    SA_COMPONENT(TextSetterSharedVarInt, "SharedDataSystem.TextSetterSharedVarInt", Engine::Behaviour)

public:
    TextSetterSharedVarInt() = default;
    // A copy makes its own tween when it is created.
    TextSetterSharedVarInt(const TextSetterSharedVarInt& other);

    float Progress() const { return _progress; }
    void SetProgress(float progress) { _progress = progress; }
    int InterpolatedValue() const { return _interpolatedValue; }

    // The variable's value plus the enabled addend.
    int GetFinalValue();
    // Ends a running count-up and shows the final value.
    void SetValueForce();
    // Counts up from fromValue (shows the final value when not animating).
    void StartAnimate(int fromValue);
    // The editor's reset of the component.
    void Reset();

    void OnValueChanged(int value) override;

    Framework::ToggleInt _addToFinalValue{0, false};
    bool _lerpValue = false;
    float _delay = 0.0f;
    Framework::ToggleInt _fromValue{0, true};
    float _lerpDuration = 1.0f;
    Engine::Ease _ease = Engine::Ease::Linear;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateCountUp();

    int _interpolatedValue = 0;
    Engine::Tween _tween;
    float _progress = 0.0f;
};

}  // namespace SharedDataSystem
