#pragma once
// How a lower floor tells a higher one without including it: the sender's floor declares a notice
// (a plain struct, e.g. `struct EnemyKilled { std::string type; int score; };`) and sends it; the
// floors above listen. Listeners belong to the running game and to an owner object, and a listener
// whose owner is gone is dropped, so no notice reaches a destroyed object.
//     Notices<EnemyKilled>::Listen(*this, [](const EnemyKilled& k) { ProcessTarget(k.type, k.score); });
//     Notices<EnemyKilled>::Send({type, score});
#include <functional>
#include <utility>
#include <vector>

#include "core/data/GameState.h"
#include "engine/scene/Object.h"

namespace brakk {

template <class Notice>
class Notices {
public:
    Notices() = delete;

    using Listener = std::function<void(const Notice&)>;

    static void Listen(const eng::Object& owner, Listener listener) {
        GameState::Of<State>().listeners.push_back({eng::Ref<eng::Object>(&owner), std::move(listener)});
    }

    // To every live listener, in the order they listened; one that listens from inside a
    // listener hears the next notice.
    static void Send(const Notice& notice) {
        auto& listeners = GameState::Of<State>().listeners;
        std::erase_if(listeners, [](const Entry& e) { return !e.owner; });
        std::vector<Entry> now = listeners;
        for (const Entry& e : now)
            if (e.owner) e.listener(notice);
    }

    static size_t listenerCount() {
        auto& listeners = GameState::Of<State>().listeners;
        std::erase_if(listeners, [](const Entry& e) { return !e.owner; });
        return listeners.size();
    }

private:
    struct Entry {
        eng::Ref<eng::Object> owner;
        Listener listener;
    };
    struct State {
        std::vector<Entry> listeners;
    };
};

}  // namespace brakk
