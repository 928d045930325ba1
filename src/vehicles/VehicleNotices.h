#pragma once
// What the vehicles tell the floors above them: the phone's on-screen controls change to the set
// of the vehicle the player drives ("Car", "Plane", "Turret", "Helicopter"), and back ("Normal")
// when he gets out.
#include <string>

namespace brakk {

struct JoystickSetChanged {
    std::string set;
};

}  // namespace brakk
