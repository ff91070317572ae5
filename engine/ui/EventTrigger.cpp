/*
 * Finds entries by kind and runs the callback of each entry that matches, in list order, so
 * entries sharing a kind all fire.
 */
#include "engine/ui/EventTrigger.h"

namespace Engine {

// When several entries share the kind, the first is returned.
EventTrigger::Entry& EventTrigger::EntryFor(EventKind kind) {
    for (Entry& e : triggers) {
        if (e.eventID == kind) return e;
    }
    triggers.emplace_back();
    triggers.back().eventID = kind;
    return triggers.back();
}

void EventTrigger::Run(EventKind kind, BaseEventData& e) {
    // By index: a listener may add entries.
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].eventID == kind) triggers[i].callback.Invoke(e);
    }
}

}  // namespace Engine
