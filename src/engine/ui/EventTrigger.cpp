/*
 * Keeps listeners in one list and calls those of the fired type in the order they were added.
 */
#include "engine/ui/EventTrigger.h"

namespace eng {

BRAKK_COMPONENT(EventTrigger, Component);

void EventTrigger::AddListener(EventTriggerType type, Listener listener) {
    entries_.push_back({type, std::move(listener)});
}

void EventTrigger::RemoveAllListeners() { entries_.clear(); }

void EventTrigger::Fire(EventTriggerType type, PointerEventData& e) {
    // The copy lets a listener add or remove listeners while the loop runs.
    std::vector<Entry> copy = entries_;
    for (const Entry& entry : copy)
        if (entry.type == type) entry.listener(e);
}

}  // namespace eng
