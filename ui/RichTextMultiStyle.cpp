/*
 * Keeps a set of child texts in step with the main text on the same object, each child taking over
 * the properties its entry's flags select. Under a canvas, Handle runs before canvases render and
 * skips the work when nothing changed; elsewhere LateUpdate forces a full pass every frame.
 * OnEnable chooses between the two, and either way the copying ends up in Sync.
 */
#include "ui/RichTextMultiStyle.h"

#include <algorithm>

#include "engine/core/Delegate.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace Framework::UI::RichText {

// The canvas event holds a delegate to this object and would go on calling it after its
// destruction.
RichTextMultiStyle::~RichTextMultiStyle() { Unsubscribe(); }

Engine::Text* RichTextMultiStyle::Main() {
    // Looked up again while it is null, so a text added later is still found.
    if (_mainText.Get() == nullptr) _mainText = Engine::Ref<Engine::Text>(GetComponent<Engine::Text>());
    return _mainText.Get();
}

// The new entry is synced once and returned but not put into _childStyles; later passes reach it
// once the caller stores it there.
RichTextMultiStyle::ChildTextEntry RichTextMultiStyle::AddChildText() {
    ChildTextEntry entry;
    Engine::SceneObject* owner = GetSceneObject();
    const bool rect = owner->GetRectTransform() != nullptr;
    Engine::SceneObject* o = Engine::SceneObject::Create("Child", owner->GetTransform(), true, rect);
    if (Engine::RectTransform* rt = o->GetRectTransform()) {
        // Stretched over the parent's rect.
        rt->SetAnchorMin({0.0f, 0.0f});
        rt->SetAnchorMax({1.0f, 1.0f});
        rt->SetOffsetMin({0.0f, 0.0f});
        rt->SetOffsetMax({0.0f, 0.0f});
    }
    o->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    o->GetTransform()->SetLocalRotation(Engine::Quaternion::Identity());
    o->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    entry.textField = Engine::Ref<Engine::Text>(o->AddComponent<Engine::Text>());
    Sync(entry);
    return entry;
}

void RichTextMultiStyle::RemoveChildText(const ChildTextEntry& childTextEntry) {
    Engine::Text* child = childTextEntry.textField.Get();
    if (child != nullptr) Engine::Destroy(child->GetSceneObject());
    // Entries are matched by their text alone, and the first match goes. The erase comes last
    // because the argument may refer to an element of this very list.
    auto it = std::find_if(_childStyles.begin(), _childStyles.end(),
                           [&](const ChildTextEntry& e) { return e.textField == childTextEntry.textField; });
    if (it != _childStyles.end()) _childStyles.erase(it);
}

void RichTextMultiStyle::Sync(ChildTextEntry& entry) {
    Engine::Text* child = entry.textField.Get();
    Engine::Text* main = Main();
    if (child == nullptr || main == nullptr) return;
    CopyProperties& copy = entry.copyProperties;
    // Carries the entry's older flags over once. After that, copyFontSize and copyColor are no
    // longer read and changing them has no effect.
    if (!copy._internalCopiedOldProperties) {
        copy.fontSize = entry.copyFontSize;
        copy.color = entry.copyColor;
        copy._internalCopiedOldProperties = true;
    }
    if (copy.text) child->SetText(main->GetText());
    if (copy.fontSize) {
        child->SetFont(main->GetFont());
        child->SetFontSize(main->GetFontSize());
        child->SetFontSizeMin(main->GetFontSizeMin());
        child->SetFontSizeMax(main->GetFontSizeMax());
        child->SetEnableAutoSizing(main->GetEnableAutoSizing());
    }
    // Bit by bit: masked flags from the main text, the rest the child's own.
    child->SetFontStyle((child->GetFontStyle() & ~copy.style) | (main->GetFontStyle() & copy.style));
    child->SetAlignment(main->GetAlignment());
    child->SetMargin(main->GetMargin());
    child->SetWordWrapping(main->GetWordWrapping());
    child->SetOverflowMode(main->GetOverflowMode());
    child->SetCharacterSpacing(main->GetCharacterSpacing());
    child->SetWordSpacing(main->GetWordSpacing());
    child->SetLineSpacing(main->GetLineSpacing());
    child->SetParagraphSpacing(main->GetParagraphSpacing());
    if (copy.color) {
        child->SetColor(main->GetColor());
        child->SetEnableVertexGradient(main->GetEnableVertexGradient());
        child->SetColorGradient(main->GetColorGradient());
        child->SetColorGradientPreset(main->GetColorGradientPreset());
    }
    child->raycastTarget = false;
    child->SetRichText(main->GetRichText());
    child->SetOverrideColorTags(main->GetOverrideColorTags());
    child->SetExtraPadding(main->GetExtraPadding());
    child->SetSpriteAsset(main->GetSpriteAsset());
    child->SetGeometrySortingOrder(main->GetGeometrySortingOrder());
    // With the offset off, the child keeps whatever position it has.
    if (entry.offset.enabled) child->GetTransform()->SetLocalPosition(entry.offset.Value());
    child->SetVerticesDirty();
    child->SetLayoutDirty();
    child->SetMaterialDirty();
}

void RichTextMultiStyle::UpdateAllChildren() {
    // By reference, because Sync also writes to the entry's flags.
    for (ChildTextEntry& e : _childStyles) Sync(e);
}

void RichTextMultiStyle::Handle() {
    Engine::Text* main = Main();
    if (main == nullptr) return;
    // The text is compared as well as the change flag, so a new string is noticed even if the flag
    // does not report it.
    if (!_dirty && !main->HavePropertiesChanged() && main->GetText() == _prevMainText) return;
    _prevMainText = main->GetText();
    UpdateAllChildren();
    _dirty = false;
}

void RichTextMultiStyle::OnEnable() {
    _canvasText = false;
    // Starts at the parent, so a canvas on this object itself does not count. The answer is kept
    // until the next enable, even if the object is moved.
    for (Engine::Transform* t = GetTransform()->Parent(); t != nullptr; t = t->Parent()) {
        if (t->GetSceneObject()->GetComponent<Engine::Canvas>() != nullptr) {
            _canvasText = true;
            break;
        }
    }
    if (Engine::Text* main = Main()) _prevMainText = main->GetText();
    if (_canvasText) Subscribe();
    // _prevMainText was just set to the current text, so without this Handle could return before
    // the first sync.
    _dirty = true;
    Handle();
}

void RichTextMultiStyle::OnDisable() { Unsubscribe(); }

void RichTextMultiStyle::LateUpdate() {
    // Under a canvas the event already does this.
    if (_canvasText) return;
    _dirty = true;
    Handle();
}

void RichTextMultiStyle::Subscribe() {
    // Keeps a second call from adding the delegate twice.
    if (_subscribed) return;
    Engine::Canvas::WillRenderCanvases().Add(Engine::Delegate::Of<&RichTextMultiStyle::Handle>(this));
    _subscribed = true;
}

void RichTextMultiStyle::Unsubscribe() {
    if (!_subscribed) return;
    // Removal works by an equal delegate, so method and object must match those in Subscribe.
    Engine::Canvas::WillRenderCanvases().Remove(Engine::Delegate::Of<&RichTextMultiStyle::Handle>(this));
    _subscribed = false;
}

}  // namespace Framework::UI::RichText
