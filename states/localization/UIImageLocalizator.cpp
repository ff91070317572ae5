/*
 * Keeps a UI image in step with the current language. Awake builds the look-up table, OnEnable
 * subscribes to language changes, and Start saves the fallback sprite before the first
 * ChangeLanguage. Each swap goes through Show, which resizes the image as well.
 */
#include "states/localization/UIImageLocalizator.h"

#include "engine/core/Delegate.h"
#include "engine/scene/World.h"
#include "states/localization/Localization.h"

namespace Framework::Localization {

void UIImageLocalizator::Awake() {
    _image = GetComponent<Engine::Image>();
    // try_emplace keeps the first pair of a language; later duplicates are dropped.
    for (const LanguageImagePair& pair : localizedImages) _fastLookupSprites.try_emplace(pair.language, pair.sprite);
}

void UIImageLocalizator::OnEnable() {
    Localization::onLanguageChanged.Add(Engine::Delegate::Of<&UIImageLocalizator::ChangeLanguage>(this));
}

void UIImageLocalizator::OnDisable() {
    Localization::onLanguageChanged.Remove(Engine::Delegate::Of<&UIImageLocalizator::ChangeLanguage>(this));
}

void UIImageLocalizator::Start() {
    // Must come before ChangeLanguage, which may replace the sprite saved here.
    if (Engine::Image* image = _image.Get()) _defaultSprite = image->GetSprite();
    ChangeLanguage();
}

void UIImageLocalizator::ChangeLanguage() {
    Engine::Image* image = _image.Get();
    // Show uses the image unchecked and relies on this return.
    if (image == nullptr) return;
    auto found = _fastLookupSprites.find(Localization::CurrentLanguage());
    // A pair with an empty sprite reference falls back like a missing one.
    if (found != _fastLookupSprites.end() && found->second) {
        Show(found->second.Get());
    } else if (image->GetSprite() != _defaultSprite.Get()) {
        Show(_defaultSprite.Get());
    }
}

void UIImageLocalizator::Show(Engine::Sprite* sprite) {
    Engine::Image* image = _image.Get();
    image->SetSprite(sprite);
    image->SetNativeSize();
}

void UIImageLocalizator::VisitRefs(Engine::RefRemapper& remapper) {
    Behaviour::VisitRefs(remapper);
    remapper.Remap(_image);
}

}  // namespace Framework::Localization
