#pragma once
// Option labels of the settings menu. A SwitchableButton shows its name and
// the label of its current value ("SOUNDS - ON"): the menu adds value
// entries (value index, label) and activates the entry of the current
// setting; a value without an entry shows the first one. A TextButton is a
// plain label from a term or set by code.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/text/Text.h"

namespace Shell {

class SwitchableButton : public Engine::Behaviour {
    SA_COMPONENT(SwitchableButton, "Shell.SwitchableButton", Engine::Behaviour)

public:
    SwitchableButton() = default;
    SwitchableButton(const SwitchableButton&) = default;

    void AddValue(int index, std::string text);
    void Clear();
    void SetName(std::string buttonName) { _buttonName = std::move(buttonName); }
    // The first entry with that value index (none: the first entry), shown.
    void ActivateIndex(int index);
    // The label: name, a space, the current entry's label; an empty list shows the name alone.
    void RefreshText();
    // The next entry, round to the first past the last.
    void OnClick();

    const std::string& ButtonName() const { return _buttonName; }
    int CurrentIndex() const { return _currentIndex; }

    Engine::Ref<Engine::Text> _text;
    std::string _nameLocalizationId;
    std::vector<std::string> _valuesTexts;
    std::vector<int> _valuesIndexes;
    int _currentIndex = 0;
    std::string _buttonName;

protected:
    void OnEnable() override;
};

class TextButton : public Engine::Behaviour {
    SA_COMPONENT(TextButton, "Shell.TextButton", Engine::Behaviour)

public:
    TextButton() = default;
    TextButton(const TextButton&) = default;

    void SetText(std::string_view text);

    Engine::Ref<Engine::Text> _label;
    std::string _textLocalizationId;

protected:
    void OnEnable() override;
};

}  // namespace Shell
