#pragma once
// Keeps child copies of a text (a shadow or an outline layer behind it) in
// step with the main text on the same object: text, font and size, style
// flags, alignment, spacing, colours and an optional offset, each group as
// the child's copy switches say. A canvas text syncs just before the
// canvases are drawn when something changed; a text outside canvases syncs
// after every frame's updates.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/text/Text.h"
#include "framework/utils/RangedValues.h"

namespace Framework::UI::RichText {

class RichTextMultiStyle : public Engine::Behaviour {
    SA_COMPONENT(RichTextMultiStyle, "Framework.UI.RichText.RichTextMultiStyle", Engine::Behaviour)

public:
    struct CopyProperties {
        bool _internalCopiedOldProperties = false;
        bool text = true;
        bool color = true;
        bool fontSize = true;
        // Style flags the child takes from the main text; the others stay its own.
        Engine::FontStyles style = Engine::FontStyles::All;
    };

    struct ChildTextEntry {
        Engine::Ref<Engine::Text> textField;
        // Older switches, carried into copyProperties on the first sync.
        bool copyColor = true;
        bool copyFontSize = true;
        CopyProperties copyProperties;
        ToggleVector3 offset{0.0f, false};
    };

    RichTextMultiStyle() = default;
    RichTextMultiStyle(const RichTextMultiStyle& other)
        : Behaviour(other), _childStyles(other._childStyles) {}
    ~RichTextMultiStyle() override;

    // The text on the same object (looked up once).
    Engine::Text* Main();
    std::vector<ChildTextEntry>& ChildStyles() { return _childStyles; }

    // Makes a "Child" text under this object, synced; the caller adds the
    // entry to ChildStyles().
    ChildTextEntry AddChildText();
    // Destroys the entry's child object and drops the entry.
    void RemoveChildText(const ChildTextEntry& childTextEntry);

    // Copies the main text into the child; a missing entry or a deleted
    // child text is skipped.
    void Sync(ChildTextEntry& child);
    void UpdateAllChildren();
    // Syncs every child when dirty, when the main text reports changed
    // properties or when its text differs from the last sync.
    void Handle();
    // Something outside the setters (an animation) changed the main text.
    void SetDirty() { _dirty = true; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Subscribe();
    void Unsubscribe();

    Engine::Ref<Engine::Text> _mainText;
    std::vector<ChildTextEntry> _childStyles;
    std::string _prevMainText;
    bool _dirty = false;
    bool _canvasText = false;
    bool _subscribed = false;
};

}  // namespace Framework::UI::RichText
