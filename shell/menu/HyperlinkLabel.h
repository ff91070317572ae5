#pragma once
// A text link of the menus: its label is a localised term or a fixed text,
// and a click opens its address outside the game. Portals that forbid
// outbound links (Poki) get a label that opens nothing and does not animate.
#include <string>

#include "engine/scene/Component.h"
#include "engine/text/Text.h"

namespace Shell {

class HyperlinkLabel : public Engine::Behaviour {
    SA_COMPONENT(HyperlinkLabel, "Shell.HyperlinkLabel", Engine::Behaviour)

public:
    HyperlinkLabel() = default;
    HyperlinkLabel(const HyperlinkLabel&) = default;

    // Opens _url unless it is empty or the platform is Poki.
    void OnClick();
    // Whether the chosen portal platform forbids outbound links.
    static bool LinksForbidden();

    std::string _textLocalizationId;
    std::string _staticText;
    std::string _url;

    Engine::Text* Label() const { return _text.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    Engine::Ref<Engine::Text> _text;
};

}  // namespace Shell
