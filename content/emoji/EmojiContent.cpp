/*
 * Builds the emoji popup and the picker button as centred rect objects and registers a builder for
 * each under its template name. On each root the gameplay component is added last and given
 * references to the parts made before it, so it need not search for them.
 */
#include "content/emoji/EmojiContent.h"

#include "engine/anim/Animation.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/pooling/PoolObject.h"
#include "gameplay/emoji/Emoji.h"

namespace Content {

namespace {

Engine::RectTransform* Rect(Engine::SceneObject* o) { return dynamic_cast<Engine::RectTransform*>(o->GetTransform()); }

void Centre(Engine::SceneObject* o, float size) {
    // An object without a rect transform is left as it is.
    if (Engine::RectTransform* r = Rect(o)) {
        r->SetAnchorMin({0.5f, 0.5f});
        r->SetAnchorMax({0.5f, 0.5f});
        // With both anchors on one point the size delta is the full size: 64 gives a 64 x 64
        // square.
        r->SetSizeDelta({size, size});
    }
}

}  // namespace

Engine::SceneObject* BuildEmojiPopupTemplate() {
    auto* root = Engine::SceneObject::Create("EmojiPopup", nullptr, true, true);
    Centre(root, EmojiPopupSize);
    auto* content = Engine::SceneObject::Create("Content", root->GetTransform(), true, true);
    Centre(content, EmojiPopupSize);
    auto* image = content->AddComponent<Engine::Image>();
    // The picture lets pointer hits through to whatever lies under it.
    image->raycastTarget = false;
    auto* animation = root->AddComponent<Engine::Animation>();
    // A popup that becomes active does not start the clip by itself; the popup component below
    // gets a reference to the animation.
    animation->playAutomatically = false;
    animation->SetClip(Gameplay::MakeEmojiPopClip());
    // Popups come and go through the pool manager.
    root->AddComponent<Framework::ObjectPooling::PoolObject>();
    auto* popup = root->AddComponent<Gameplay::EmojiPopup>();
    popup->emojiImage = Engine::Ref<Engine::Image>(image);
    popup->animation = Engine::Ref<Engine::Animation>(animation);
    return root;
}

Engine::SceneObject* BuildEmojiButtonTemplate(Engine::Font* font) {
    auto* root = Engine::SceneObject::Create("EmojiButton", nullptr, true, true);
    Centre(root, EmojiButtonSize);
    auto* image = root->AddComponent<Engine::Image>();
    auto* button = root->AddComponent<Engine::Button>();
    auto* hotkey = Engine::SceneObject::Create("Hotkey", root->GetTransform(), true, true);
    // A 28 x 28 square in the middle of the 56-unit button.
    Centre(hotkey, EmojiButtonSize / 2.0f);
    auto* text = hotkey->AddComponent<Engine::Text>();
    if (font != nullptr) text->SetFont(font);
    auto* hud = root->AddComponent<Gameplay::HudEmojiButton>();
    hud->image = Engine::Ref<Engine::Image>(image);
    hud->button = Engine::Ref<Engine::Button>(button);
    hud->hotkeyText = Engine::Ref<Engine::Text>(text);
    return root;
}

void RegisterEmojiTemplates(Engine::Font* font) {
    Engine::Templates::Register(EmojiPopupTemplate, [] { return BuildEmojiPopupTemplate(); });
    // The font is captured as a bare pointer and used when the builder runs, so it must stay alive
    // for as long as the template can be built.
    Engine::Templates::Register(EmojiButtonTemplate, [font] { return BuildEmojiButtonTemplate(font); });
}

}  // namespace Content
