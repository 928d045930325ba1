#pragma once
// The volume that wakes the boss of the running mission: the first time the player walks (or
// drives) into it, the boss starts its route and can be hurt; the volume then switches itself off.
#include "engine/scene/Component.h"

namespace brakk {

class BossActivationTrigger : public eng::Component {
public:
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace brakk
