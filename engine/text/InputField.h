#pragma once
// A one-line text field over a Text it edits (the nickname field). Selecting
// it (a press) starts the edit, with all of the text selected; while it is
// selected it takes this frame's text input (TextInput.h: typed text and IME
// composition, shown at the caret until committed) and edit keys: Backspace,
// Delete, Left and Right (with Shift to select), Up and Down for the start
// and end, Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V. A press places the caret, a drag
// selects, a double click selects a word.
//
// The edit ends on Enter, on Escape (which first puts back the text the edit
// started with) and when the field loses the selection (a press elsewhere);
// onEndEdit is raised every time, changed or not. onValueChanged follows
// every change. The text stays valid UTF-8 within characterLimit characters
// (0: no limit) whatever the input (TextEditBuffer.h).
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/text/TextEditBuffer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Text;
class Image;
class InputFieldCaretSync;

class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    SA_COMPONENT(InputField, "Engine.UI.InputField", Selectable, IUpdateSelectedHandler, IBeginDragHandler,
                 IDragHandler, IEndDragHandler)

public:
    InputField() = default;
    InputField(const InputField& other);
    ~InputField() override;

    Text* textComponent() const;
    void SetTextComponent(Text* text);
    // Shown while the field is empty.
    Graphic* placeholder() const;
    void SetPlaceholder(Graphic* graphic);

    const std::string& text() const { return _buffer.Text(); }
    // Cleaned and cut to the limit; raises onValueChanged when it changed.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    int characterLimit() const { return _buffer.CharacterLimit(); }
    void SetCharacterLimit(int limit);

    bool isFocused() const { return _focused; }
    const TextEditBuffer& buffer() const { return _buffer; }

    Color caretColor{0.2f, 0.2f, 0.2f, 1.0f};
    float caretWidth = 2.0f;
    Color selectionColor{0.66f, 0.81f, 1.0f, 0.75f};

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    // Starts or ends the edit without a change of selection.
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class InputFieldCaretSync;
    bool MayDrag(const PointerEventData& e) const;
    // The caret offset (in the text) nearest to a screen point.
    std::size_t OffsetAt(Vector2 screenPoint, const Camera* camera) const;
    void ProcessKeys(bool& changed, bool& ended, bool& cancelled);
    void UpdateLabel();
    void PlaceCaret();
    void EnsureCaretObjects();
    void Changed();

    Ref<Text> _text;
    Ref<Graphic> _placeholder;
    Ref<Image> _caret;
    Ref<Image> _selection;
    TextEditBuffer _buffer;
    std::string _original;
    bool _focused = false;
    bool _dragging = false;
};

// Sits on the edited Text's object: after each rebuild of the text it puts the
// caret at the new characters' places.
class InputFieldCaretSync : public Behaviour, public IMeshModifier {
    SA_COMPONENT(InputFieldCaretSync, "Engine.UI.InputFieldCaretSync", Behaviour, IMeshModifier)

public:
    InputFieldCaretSync() = default;
    InputFieldCaretSync(const InputFieldCaretSync&) = default;
    Ref<InputField> field;
    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace Engine
