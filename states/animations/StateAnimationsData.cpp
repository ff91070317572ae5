/*
 * Looks up shared animation templates by id and picks, for a state's enter or exit, either the
 * template's list and flags or the state's own. The getters go through EnterTemplate or
 * ExitTemplate, where null covers both a state that uses no template and an id that isn't found,
 * so each getter needs one fallback. They return references into the templates or the state's
 * data, so those objects must outlive the result.
 */
#include "states/animations/StateAnimationsData.h"

namespace Framework::States::Animations {

const GameStateAnimationTemplate* StateAnimationsTemplates::GetTemplateByID(int id) const {
    if (!_cacheBuilt) {
        // The flag, not an empty map, marks the work as done, so an empty template list is not
        // scanned again.
        _cacheBuilt = true;
        // emplace leaves an existing key alone: with id 7 at indexes 0 and 1, the map keeps 7 ->
        // 0.
        for (std::size_t i = 0; i < templates.size(); ++i) _runtimeTemplatesCache.emplace(templates[i].id, i);
    }
    const auto found = _runtimeTemplatesCache.find(id);
    // The index check covers a list that became shorter after the map was built.
    if (found == _runtimeTemplatesCache.end() || found->second >= templates.size()) return nullptr;
    return &templates[found->second];
}

const GameStateAnimationTemplate* StateAnimationsData::EnterTemplate(const StateAnimationsTemplates& t) const {
    return _useEnterAnimationsTemplate ? t.GetTemplateByID(_enterAnimationsTemplate) : nullptr;
}

const GameStateAnimationTemplate* StateAnimationsData::ExitTemplate(const StateAnimationsTemplates& t) const {
    return _useExitAnimationsTemplate ? t.GetTemplateByID(_exitAnimationsTemplate) : nullptr;
}

const StateAnimationList& StateAnimationsData::GetEnterAnimations(const StateAnimationsTemplates& t) const {
    const GameStateAnimationTemplate* found = EnterTemplate(t);
    return found != nullptr ? found->animations : _enterAnimations;
}

const StateAnimationList& StateAnimationsData::GetExitAnimations(const StateAnimationsTemplates& t) const {
    const GameStateAnimationTemplate* found = ExitTemplate(t);
    return found != nullptr ? found->animations : _exitAnimations;
}

bool StateAnimationsData::GetDisableInputWhileEnterAnimation(const StateAnimationsTemplates& t) const {
    const GameStateAnimationTemplate* found = EnterTemplate(t);
    return found != nullptr ? found->disableInputWhileAnimation : _disableInputWhileEnterAnimation;
}

bool StateAnimationsData::GetDisableInputWhileExitAnimation(const StateAnimationsTemplates& t) const {
    const GameStateAnimationTemplate* found = ExitTemplate(t);
    return found != nullptr ? found->disableInputWhileAnimation : _disableInputWhileExitAnimation;
}

bool StateAnimationsData::GetBlockRaycastsWhileExitAnimation(const StateAnimationsTemplates& t) const {
    const GameStateAnimationTemplate* found = ExitTemplate(t);
    return found != nullptr ? found->blockRaycastsWhileAnimation : _blockRaycastsWhileExitAnimation;
}

}  // namespace Framework::States::Animations
