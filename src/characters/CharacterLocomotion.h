#pragma once
// Shows a character's legs how it moves: each frame it sets its animator's floats "Horizontal" and
// "Vertical" to the velocity across and along its facing (1 at the speed of a full stick) and the bool
// "Jetpack" while a jet pack lifts it. Jumps, shots, throws and deaths the character's own code sets.
#include "engine/scene/Component.h"

namespace brakk {

class CharacterLocomotion : public eng::Component {
public:
    void Update() override;
};

}  // namespace brakk
