/*
 * Keeps option labels up to date. An entry is split over two lists, value index and text, matched
 * by position, and the current index is a position in them, not a value index. Choosing or
 * clicking only moves that position; RefreshText then brings it into range and writes the label.
 */
#include "shell/menu/SwitchableButton.h"

#include <algorithm>

#include "shell/terms/TermService.h"

namespace Shell {

void SwitchableButton::OnEnable() {
    // An empty id leaves a name given through SetName alone.
    if (!_nameLocalizationId.empty()) {
        _buttonName = TermService::GetTranslation(_nameLocalizationId);
    }
}

void SwitchableButton::AddValue(int index, std::string text) {
    _valuesIndexes.push_back(index);
    _valuesTexts.push_back(std::move(text));
}

void SwitchableButton::Clear() {
    _valuesIndexes.clear();
    _valuesTexts.clear();
}

void SwitchableButton::ActivateIndex(int index) {
    // With value indexes {1, 2}, asking for 2 gives position 1; asking for 7 leaves -1, which
    // RefreshText turns into 0.
    _currentIndex = -1;
    for (std::size_t k = 0; k < _valuesIndexes.size(); ++k) {
        if (_valuesIndexes[k] == index) {
            _currentIndex = static_cast<int>(k);
            break;
        }
    }
    RefreshText();
}

void SwitchableButton::RefreshText() {
    // The lists are public and can differ in length, so only complete pairs count.
    const int count = static_cast<int>(std::min(_valuesTexts.size(), _valuesIndexes.size()));
    Engine::Text* text = _text.Get();
    if (count == 0) {
        _currentIndex = 0;
        if (text != nullptr) text->SetText(_buttonName);
        return;
    }
    if (_currentIndex < 0) _currentIndex = 0;
    if (_currentIndex > count - 1) _currentIndex = count - 1;
    if (text != nullptr) text->SetText(_buttonName + " " + _valuesTexts[static_cast<std::size_t>(_currentIndex)]);
}

void SwitchableButton::OnClick() {
    const int count = static_cast<int>(std::min(_valuesTexts.size(), _valuesIndexes.size()));
    if (count == 0) return;
    _currentIndex = _currentIndex + 1 >= count ? 0 : _currentIndex + 1;
    RefreshText();
}

void TextButton::OnEnable() {
    if (!_textLocalizationId.empty()) SetText(TermService::GetTranslation(_textLocalizationId));
}

void TextButton::SetText(std::string_view text) {
    if (Engine::Text* label = _label.Get()) label->SetText(text);
}

}  // namespace Shell
