#pragma once
// A trigger volume that starts a cinematic shot when the player (on foot or in his vehicle) enters
// it; it fires once per scene load. The shot is triggerName, or the trigger's own name.
#include <string>

#include "engine/scene/Component.h"

namespace brakk {

class TriggerInterface : public eng::Component {
public:
    std::string triggerName;

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("triggerName", triggerName);
    }
};

}  // namespace brakk
