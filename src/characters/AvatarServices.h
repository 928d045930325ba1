#pragma once
// What the avatar asks of the floors above its own: the vehicle nearest to a point and to be let
// in as its driver, which the vehicles fill in when they are set up (until then no vehicle is ever
// near), and the continue-by-video offer at its death, which the interface fills in.
#include <functional>

#include "core/data/GameState.h"
#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"

namespace brakk {

class AvatarServices {
public:
    AvatarServices() = delete;

    struct State {
        std::function<eng::GameObject*(const eng::Vec3& position)> GetClosestVehicle;
        // True when the driver got in.
        std::function<bool(eng::GameObject& vehicle, eng::GameObject& driver)> EnterVehicle;
        // The continue-by-video offer on the avatar's death: true when it took over (the screen
        // shows and mission input stops); false leaves the avatar to die.
        std::function<bool()> OfferContinue;
    };
    static State& state() { return GameState::Of<State>(); }
};

}  // namespace brakk
