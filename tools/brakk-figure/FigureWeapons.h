#pragma once
// The commando's guns, each a template "Weapons/" + name + "_Prefab": a few primitives around the
// grip, with the muzzle point name + "Fire1_Dummy" (its +z is the shot's axis) and, where cases
// fly out, the ejection point name + "Shell1_Dummy". The origin sits in the palm, +z forward.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace brakk::tools {

struct WeaponModel {
    std::string name;
    nlohmann::ordered_json model;
};

// Desert Eagle, Magnum, Remington, AK47 and Rpg.
std::vector<WeaponModel> BuildWeapons();

}  // namespace brakk::tools
