/*
 * Edits one line of text held in _buffer and shows it through a Text, with two Image strips as
 * caret and selection. ActivateInputField and DeactivateInputField bracket an edit and switch
 * TextInput on and off; between them, key, text and pointer handlers change the buffer and then
 * call UpdateLabel. The strips are placed from the Text's laid-out caret stops, which lag behind a
 * text change until the Text is rebuilt. PlaceCaret is therefore reached from UpdateLabel, from
 * LateUpdate and from the rebuild itself through InputFieldCaretSync.
 */
#include "engine/text/InputField.h"

#include <cmath>

#include "engine/input/InputDevices.h"
#include "engine/input/TextInput.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

namespace {

bool Held(const Keyboard& k, Key a, Key b) { return k[a].isPressed() || k[b].isPressed(); }
bool Pressed(const Keyboard& k, Key key) { return k[key].wasPressedThisFrame(); }

// Anchored to the text rect's left edge, full height: x from the rect's left.
void PlaceStrip(RectTransform& rt, float x, float width) {
    // PlaceCaret can run every frame, so each setter is called only when its value differs. With
    // the anchors spanning the full height, a height of 0 in the size means exactly the parent's
    // height. The pivot at the left makes x the left edge: x = 30 and width = 2 cover 30 to 32.
    if (rt.AnchorMin() != Vector2(0.0f, 0.0f)) rt.SetAnchorMin({0.0f, 0.0f});
    if (rt.AnchorMax() != Vector2(0.0f, 1.0f)) rt.SetAnchorMax({0.0f, 1.0f});
    if (rt.Pivot() != Vector2(0.0f, 0.5f)) rt.SetPivot({0.0f, 0.5f});
    const Vector2 size{width, 0.0f};
    if (rt.SizeDelta() != size) rt.SetSizeDelta(size);
    const Vector2 pos{x, 0.0f};
    if (rt.AnchoredPosition() != pos) rt.SetAnchoredPosition(pos);
}

}  // namespace

// The copy takes over settings, references and text, but not the running edit: it starts unfocused
// and without the source's event listeners. Its caret and selection references stay at their
// defaults, so EnsureCaretObjects makes images of its own.
InputField::InputField(const InputField& o)
    : Selectable(o),
      IUpdateSelectedHandler(o),
      IBeginDragHandler(o),
      IDragHandler(o),
      IEndDragHandler(o),
      caretColor(o.caretColor),
      caretWidth(o.caretWidth),
      selectionColor(o.selectionColor),
      _text(o._text),
      _placeholder(o._placeholder),
      _buffer(o._buffer) {}

InputField::~InputField() {
    // Only text input is switched off; onEndEdit is not raised from the destructor.
    if (_focused) TextInput::Stop();
}

Text* InputField::textComponent() const { return _text.Get(); }

void InputField::SetTextComponent(Text* text) {
    _text = Ref<Text>(text);
    EnsureCaretObjects();
    UpdateLabel();
}

Graphic* InputField::placeholder() const { return _placeholder.Get(); }

void InputField::SetPlaceholder(Graphic* graphic) {
    _placeholder = Ref<Graphic>(graphic);
    UpdateLabel();
}

void InputField::SetText(std::string_view value) {
    // The buffer may clean or cut the value, so the stored results are compared, not the argument:
    // with a limit of 2, setting "abc" over "ab" raises nothing.
    const std::string before = _buffer.Text();
    SetTextWithoutNotify(value);
    if (_buffer.Text() != before) onValueChanged.Invoke(_buffer.Text());
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    _buffer.SetText(value);
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    const std::string before = _buffer.Text();
    _buffer.SetCharacterLimit(limit);
    UpdateLabel();
    if (_buffer.Text() != before) onValueChanged.Invoke(_buffer.Text());
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // EnsureCaretObjects does nothing on an inactive field, so a Text assigned earlier gets its
    // sync and images here.
    EnsureCaretObjects();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::EnsureCaretObjects() {
    Text* t = _text.Get();
    if (t == nullptr || !IsActiveAndEnabled()) return;
    SceneObject* host = t->GetSceneObject();
    // An existing sync on the Text is reused and pointed at this field, so repeated calls do not
    // stack modifiers.
    if (auto* sync = host->GetComponent<InputFieldCaretSync>()) {
        sync->field = Ref<InputField>(this);
    } else if (auto* added = host->AddComponent<InputFieldCaretSync>()) {
        added->field = Ref<InputField>(this);
    }
    auto make = [&](const char* name, Color color) {
        SceneObject* o = SceneObject::Create(name, host->GetTransform(), false, true);
        Image* img = o->AddComponent<Image>();
        img->SetColor(color);
        // Otherwise the strips, lying over the text, could catch presses meant for the field.
        img->raycastTarget = false;
        return Ref<Image>(img);
    };
    // The selection under the caret, both over the text.
    if (_selection.Get() == nullptr) _selection = make("Selection", selectionColor);
    if (_caret.Get() == nullptr) _caret = make("Caret", caretColor);
}

void InputField::ActivateInputField() {
    // A second call during an edit must not get past here, or _original would be overwritten and
    // Escape would restore the wrong text.
    if (_focused || !IsActiveAndEnabled()) return;
    _focused = true;
    _original = _buffer.Text();
    _buffer.SelectAll();
    TextInput::Start();
    if (Text* t = _text.Get()) {
        const auto corners = t->GetRectTransform().GetWorldCorners();
        const Camera* cam = nullptr;
        if (Canvas* c = t->GetCanvas()) cam = c->EventCamera();
        const Vector2 a = RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
        const Vector2 b = RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
        TextInput::SetInputRect(Rect::MinMaxRect(a.x, a.y, b.x, b.y));
    }
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before anything else, so a listener of onEndEdit that deselects or disables the
    // field returns at the check above instead of raising the event again.
    _focused = false;
    _dragging = false;
    // A composition not committed is dropped.
    _buffer.SetComposition({}, 0);
    _buffer.SetCaret(_buffer.Text().size());
    TextInput::Stop();
    UpdateLabel();
    onEndEdit.Invoke(_buffer.Text());
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

bool InputField::MayDrag(const PointerEventData& e) const {
    return IsActiveAndEnabled() && IsInteractable() && e.button == InputButton::Left && _text.Get() != nullptr;
}

void InputField::OnPointerDown(PointerEventData& e) {
    // Read before the base call, which can select the field and so start the edit through
    // OnSelect.
    const bool wasFocused = _focused;
    Selectable::OnPointerDown(e);
    if (!MayDrag(e)) return;
    // A press that started the edit keeps the whole text selected.
    if (!wasFocused || !_focused) return;
    const std::size_t at = OffsetAt(e.position, e.pressEventCamera());
    const bool shift = Keyboard::current() != nullptr && Held(*Keyboard::current(), Key::LeftShift, Key::RightShift);
    _buffer.SetComposition({}, 0);
    _buffer.SetCaret(at, shift);
    if (e.clickCount == 2) _buffer.SelectWordAt(at);
    UpdateLabel();
}

void InputField::OnBeginDrag(PointerEventData& e) {
    if (!MayDrag(e) || !_focused) return;
    _dragging = true;
}

void InputField::OnDrag(PointerEventData& e) {
    // Ending the edit clears _dragging, so a pointer still held down after Enter no longer changes
    // the selection.
    if (!_dragging || !MayDrag(e)) return;
    _buffer.SetCaret(OffsetAt(e.position, e.pressEventCamera()), true);
    UpdateLabel();
}

void InputField::OnEndDrag(PointerEventData&) { _dragging = false; }

// Compares horizontal distance only. With stops at x = 0, 10 and 22 for offsets 0, 1 and 2, a
// point at 14 gives distances 14, 4 and 8, so offset 1; on a tie the earlier stop wins. Without
// stops the result is the end of the text, and a point that cannot be mapped into the rect leaves
// the caret where it is.
std::size_t InputField::OffsetAt(Vector2 screenPoint, const Camera* camera) const {
    const Text* t = _text.Get();
    if (t == nullptr) return _buffer.Text().size();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(t->GetRectTransform(), screenPoint, camera, local)) {
        return _buffer.Caret();
    }
    const auto stops = t->Layout().CaretStops();
    std::size_t best = _buffer.Text().size();
    float bestDistance = INFINITY;
    for (const TextCaretStop& s : stops) {
        const float d = std::abs(s.x - local.x);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<std::size_t>(s.sourceIndex);
        }
    }
    // The layout may still show a longer string than the buffer holds, such as one with a
    // composition in it.
    return std::min(best, _buffer.Text().size());
}

void InputField::ProcessKeys(bool& changed, bool& ended, bool& cancelled) {
    for (const TextInput::TextEvent& ev : TextInput::FrameEvents()) {
        if (ev.kind == TextInput::TextEvent::Kind::Commit) {
            // The edit stands left of ||, here and below, so that it runs even when changed is
            // already true; the other way round, a second commit in one frame would be lost.
            changed = _buffer.Insert(ev.text) || changed;
        } else {
            _buffer.SetComposition(ev.text, ev.cursor);
        }
    }
    const Keyboard* k = Keyboard::current();
    if (k == nullptr) return;
    const bool shift = Held(*k, Key::LeftShift, Key::RightShift);
    const bool ctrl = Held(*k, Key::LeftCtrl, Key::RightCtrl);
    if (Pressed(*k, Key::Backspace)) changed = _buffer.Backspace() || changed;
    if (Pressed(*k, Key::Delete)) changed = _buffer.Delete() || changed;
    if (Pressed(*k, Key::LeftArrow)) _buffer.MoveLeft(shift);
    if (Pressed(*k, Key::RightArrow)) _buffer.MoveRight(shift);
    if (Pressed(*k, Key::UpArrow)) _buffer.MoveHome(shift);
    if (Pressed(*k, Key::DownArrow)) _buffer.MoveEnd(shift);
    if (ctrl && Pressed(*k, Key::A)) _buffer.SelectAll();
    // Without a selection the clipboard keeps its content.
    if (ctrl && Pressed(*k, Key::C) && _buffer.HasSelection()) TextInput::SetClipboard(_buffer.SelectedText());
    if (ctrl && Pressed(*k, Key::X) && _buffer.HasSelection()) {
        TextInput::SetClipboard(_buffer.Cut());
        changed = true;
    }
    if (ctrl && Pressed(*k, Key::V)) changed = _buffer.Insert(TextInput::GetClipboard()) || changed;
    if (Pressed(*k, Key::Enter)) ended = true;
    if (Pressed(*k, Key::Escape)) cancelled = true;
}

void InputField::OnUpdateSelected(BaseEventData& e) {
    if (!_focused) return;
    bool changed = false;
    bool ended = false;
    bool cancelled = false;
    ProcessKeys(changed, ended, cancelled);
    if (cancelled) {
        // Compared before the original is put back, as afterwards the difference would be gone. If
        // the edit began with "Ann" and stands at "Anna", Escape raises onValueChanged with "Ann".
        changed = _buffer.Text() != _original;
        _buffer.SetText(_original);
    }
    UpdateLabel();
    // Listeners hear of the new value before onEndEdit, which DeactivateInputField raises.
    if (changed) onValueChanged.Invoke(_buffer.Text());
    if (ended || cancelled) DeactivateInputField();
    // The field took the keys: no submit or cancel on top.
    e.Use();
}

void InputField::UpdateLabel() {
    if (Text* t = _text.Get()) t->SetText(_buffer.Displayed());
    if (Graphic* p = _placeholder.Get()) {
        const bool empty = _buffer.Text().empty() && _buffer.Composition().empty();
        if (p->IsEnabled() != empty) p->SetEnabled(empty);
    }
    const Text* t = _text.Get();
    // While the vertices are dirty the layout describes the previous text; the caret then waits
    // for the rebuild.
    if (t != nullptr && !t->IsVerticesDirty()) PlaceCaret();
}

void InputField::LateUpdate() {
    const Text* t = _text.Get();
    // Also picks up caretColor, caretWidth and selectionColor, which other code can set without
    // any call to this class.
    if (t != nullptr && !t->IsVerticesDirty()) PlaceCaret();
}

void InputField::PlaceCaret() {
    Image* caret = _caret.Get();
    Image* selection = _selection.Get();
    const Text* t = _text.Get();
    if (caret == nullptr || selection == nullptr || t == nullptr) return;
    const bool show = _focused && IsActiveAndEnabled();
    const auto stops = t->Layout().CaretStops();
    const float left = t->GetRectTransform().GetRect().xMin();
    // Finds the last stop at or before the offset, which relies on stops ordered by sourceIndex.
    // With left = -50 and stops 0, 1 and 3 at x = -50, -40 and -20, offset 2 gives -40 and so 10
    // from the left edge. Without stops it returns 0.
    auto xOf = [&](std::size_t offset) {
        float x = left;
        for (const TextCaretStop& s : stops) {
            if (static_cast<std::size_t>(s.sourceIndex) > offset) break;
            x = s.x;
        }
        return x - left;
    };
    const bool composing = !_buffer.Composition().empty();
    caret->SetColor(caretColor);
    selection->SetColor(selectionColor);
    if (caret->GetSceneObject()->ActiveSelf() != show) caret->GetSceneObject()->SetActive(show);
    // The selection's offsets count in the text alone, while the layout includes the composition,
    // so the strip is hidden while composing.
    const bool select = show && _buffer.HasSelection() && !composing;
    if (selection->GetSceneObject()->ActiveSelf() != select) selection->GetSceneObject()->SetActive(select);
    if (show) PlaceStrip(*caret->GetSceneObject()->GetRectTransform(), xOf(_buffer.DisplayedCaret()), caretWidth);
    if (select) {
        const float x0 = xOf(_buffer.SelectionBegin());
        const float x1 = xOf(_buffer.SelectionEnd());
        PlaceStrip(*selection->GetSceneObject()->GetRectTransform(), x0, x1 - x0);
    }
}

void InputFieldCaretSync::ModifyMesh(VertexHelper&) {
    // Goes straight to PlaceCaret: UpdateLabel would set the text again in the middle of its
    // rebuild. The mesh itself is left unchanged.
    if (InputField* f = field.Get()) f->PlaceCaret();
}

}  // namespace Engine
