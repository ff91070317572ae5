/*
 * Keeps a label's text in step with the language: the subscription made in OnEnable lasts until
 * OnDisable, which builds the same delegate again for Remove.
 */
#include "shell/terms/TermText.h"

#include "engine/core/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "shell/terms/TermService.h"

namespace Shell {

void TermText::Apply() {
    // No term leaves the label's text alone.
    if (term.empty()) return;
    if (auto* text = GetSceneObject()->GetComponent<Engine::Text>()) text->SetText(TermService::GetTranslation(term));
}

void TermText::OnEnable() {
    Apply();
    TermService::onLanguageChanged.Add(Engine::Delegate::Of<&TermText::Apply>(this));
}

void TermText::OnDisable() { TermService::onLanguageChanged.Remove(Engine::Delegate::Of<&TermText::Apply>(this)); }

}  // namespace Shell
