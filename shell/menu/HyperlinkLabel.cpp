/*
 * Fills a menu link's label when it is enabled and opens its address on a click. One platform
 * check, LinksForbidden, decides both whether a click does anything and whether the Animator is
 * switched off.
 */
#include "shell/menu/HyperlinkLabel.h"

#include "engine/anim/Animator.h"
#include "framework/utils/WebHelpers.h"
#include "sdk/portals/SN.h"
#include "sdk/portals/SocialPlatforms.h"
#include "shell/terms/TermService.h"

namespace Shell {

bool HyperlinkLabel::LinksForbidden() {
    return SNLibrary::SN::Platform() == &SNLibrary::PokiSocialPlatform::StaticType();
}

void HyperlinkLabel::Awake() { _text = Engine::Ref<Engine::Text>(GetComponentInChildren<Engine::Text>(true)); }

void HyperlinkLabel::Start() {
    if (!LinksForbidden()) return;
    if (auto* animator = GetComponent<Engine::Animator>()) animator->SetEnabled(false);
}

void HyperlinkLabel::OnEnable() {
    Engine::Text* text = _text.Get();
    if (text == nullptr) return;
    // The term wins over the fixed text; with both empty the label keeps what it has.
    if (!_textLocalizationId.empty()) {
        text->SetText(TermService::GetTranslation(_textLocalizationId));
    } else if (!_staticText.empty()) {
        text->SetText(_staticText);
    }
}

void HyperlinkLabel::OnClick() {
    if (_url.empty() || LinksForbidden()) return;
    Framework::Web::Domains::OpenUrl(_url);
}

}  // namespace Shell
