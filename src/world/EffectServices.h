#pragma once
// What the explosions and impacts of this floor ask of the floors above it: a sound by name at an
// object, and the active camera with its shake. The combat code fills these in when a mission is
// set up; until then effects are silent and shake nothing.
#include <functional>
#include <string>

#include "core/data/GameState.h"
#include "engine/scene/GameObject.h"

namespace brakk {

class EffectServices {
public:
    EffectServices() = delete;

    struct State {
        // name is "Group/Name" below Audio/SFX ("Base_N" plays one of Base1..Base(N-1)); set is a
        // SoundSet record.
        std::function<void(const std::string& name, eng::GameObject& at, const std::string& set)> PlaySFX3D;
        std::function<eng::GameObject*()> ActiveCamera;
        std::function<void(float intensity)> SetShakeIntensity;
    };
    static State& state() { return GameState::Of<State>(); }
};

}  // namespace brakk
