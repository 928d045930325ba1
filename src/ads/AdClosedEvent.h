#pragma once
// An event without arguments that the ads manager raises on the frame loop; each owner holds at
// most one subscription, which goes with the owner.
#include <functional>
#include <vector>

#include "engine/scene/Object.h"

namespace brakk {

class AdClosedEvent {
public:
    void Subscribe(const eng::Object& owner, std::function<void()> handler);
    void Unsubscribe(const eng::Object& owner);
    // To the subscribers of the moment; one that subscribes from a handler hears the next raise.
    void Raise();
    size_t subscriberCount();

private:
    struct Entry {
        eng::Ref<eng::Object> owner;
        std::function<void()> handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace brakk
