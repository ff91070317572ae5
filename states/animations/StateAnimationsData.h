#pragma once
// A state's animation settings (inside its definition) and the shared
// animation templates of the states list that states refer to by id. A
// template is a neutral list: a state may use it as its enter or its exit list.
// An id that no template has falls back to the state's own list and flags.
//
// In the states list JSON every animation is written with its "$type":
//   "_enterAnimations": [{"$type": "Framework.States.Animations.AlphaFadeAnimation", ...}]
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "states/animations/IStateAnimation.h"

namespace Framework::States::Animations {

class GameStateAnimationTemplate {
public:
    std::string name;  // a label only
    int id = 0;        // the lookup key
    bool disableInputWhileAnimation = true;
    bool blockRaycastsWhileAnimation = false;
    StateAnimationList animations;

    SA_JSON_FIELDS(GameStateAnimationTemplate, name, id, disableInputWhileAnimation, blockRaycastsWhileAnimation,
                   animations)
};

class StateAnimationsTemplates {
public:
    std::vector<GameStateAnimationTemplate> templates;

    // The template with that id, or null. The id map is built on the first
    // lookup and never rebuilt, so a template added later is not found; of a
    // repeated id the first template in the list wins.
    const GameStateAnimationTemplate* GetTemplateByID(int id) const;

    SA_JSON_FIELDS(StateAnimationsTemplates, templates)

private:
    mutable std::map<int, std::size_t> _runtimeTemplatesCache;  // id -> index in templates
    mutable bool _cacheBuilt = false;
};

class StateAnimationsData {
public:
    bool _disableInputWhileEnterAnimation = true;
    bool _disableInputWhileExitAnimation = true;
    bool _blockRaycastsWhileExitAnimation = false;
    bool _useEnterAnimationsTemplate = false;
    bool _useExitAnimationsTemplate = false;
    int _enterAnimationsTemplate = 0;
    int _exitAnimationsTemplate = 0;
    StateAnimationList _enterAnimations;
    StateAnimationList _exitAnimations;

    bool UseEnterAnimationsTemplate() const { return _useEnterAnimationsTemplate; }
    bool UseExitAnimationsTemplate() const { return _useExitAnimationsTemplate; }
    int EnterAnimationsTemplateID() const { return _enterAnimationsTemplate; }
    int ExitAnimationsTemplateID() const { return _exitAnimationsTemplate; }

    const StateAnimationList& GetEnterAnimations(const StateAnimationsTemplates& animationsTemplates) const;
    const StateAnimationList& GetExitAnimations(const StateAnimationsTemplates& animationsTemplates) const;
    bool GetDisableInputWhileEnterAnimation(const StateAnimationsTemplates& animationsTemplates) const;
    bool GetDisableInputWhileExitAnimation(const StateAnimationsTemplates& animationsTemplates) const;
    // There is no raycast flag for enter animations.
    bool GetBlockRaycastsWhileExitAnimation(const StateAnimationsTemplates& animationsTemplates) const;

    SA_JSON_FIELDS(StateAnimationsData, _disableInputWhileEnterAnimation, _disableInputWhileExitAnimation,
                   _blockRaycastsWhileExitAnimation, _useEnterAnimationsTemplate, _useExitAnimationsTemplate,
                   _enterAnimationsTemplate, _exitAnimationsTemplate, _enterAnimations, _exitAnimations)

private:
    const GameStateAnimationTemplate* EnterTemplate(const StateAnimationsTemplates& t) const;
    const GameStateAnimationTemplate* ExitTemplate(const StateAnimationsTemplates& t) const;
};

}  // namespace Framework::States::Animations
