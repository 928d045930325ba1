/*
 * Keeps one handler per owner, in the order of subscription, and calls them on Raise, dropping
 * entries whose owner is gone.
 */
#include "ads/AdClosedEvent.h"

#include <algorithm>

namespace brakk {

void AdClosedEvent::Subscribe(const eng::Object& owner, std::function<void()> handler) {
    Unsubscribe(owner);
    entries_.push_back({eng::Ref<eng::Object>(&owner), std::move(handler)});
}

void AdClosedEvent::Unsubscribe(const eng::Object& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return !e.owner || e.owner.Get() == &owner; });
}

void AdClosedEvent::Raise() {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
    // Handlers may subscribe or unsubscribe while they run, so the loop walks a copy.
    std::vector<Entry> now = entries_;
    for (const Entry& e : now)
        if (e.owner) e.handler();
}

size_t AdClosedEvent::subscriberCount() {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
    return entries_.size();
}

}  // namespace brakk
