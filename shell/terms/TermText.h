#pragma once
// A label showing one term: the Text on its object gets the term's text in
// the current language whenever the object is switched on and whenever the
// language changes (button and switch labels).
#include <string>

#include "engine/scene/Component.h"

namespace Shell {

class TermText : public Engine::Behaviour {
    SA_COMPONENT(TermText, "Shell.TermText", Engine::Behaviour)

public:
    TermText() = default;
    TermText(const TermText& other) : Engine::Behaviour(other), term(other.term) {}

    std::string term;
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Shell
