#pragma once
// The commando's animator set-up (content/Animators/Brakk.json): the parameters the game sets, a
// base layer for the legs, the air and the four deaths, and an upper-body layer (layer 1) that
// aims the weapon in hand, kicks on every shot and throws the grenade.
//
// Parameters: bools "Jump" (off the ground), "Fire1" (shooting), "Fire3" (throwing), "Death1" ...
// "Death4", one per weapon kind ("DesertEagle", "Magnum", "Remington", "AK47", "Rpg"), "Crouch" and
// "Jetpack"; floats "Horizontal" and "Vertical", the movement across and along the facing, 1 at
// full running speed.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FigureClips.h"
#include "FigureRig.h"

namespace brakk::tools {

// One way of holding a gun: its aiming and firing states and the weapon kinds held so.
struct WeaponHold {
    std::string aim, fire;
    std::vector<std::string> kinds;
};
const std::vector<WeaponHold>& BrakkHolds();

nlohmann::ordered_json ClipJson(const Clip& clip, const FigureBuild& build);
nlohmann::ordered_json BrakkAnimator(const FigureBuild& build);

// A soldier's or the boss's set-up, holding its gun as hold says ("Pistol", "Rifle", "Rocket"):
// floats "Horizontal" and "Vertical"; bools "Fire1", "Hit1" ... "Hit4" (each flinch clears its
// own) and "Death1" ... "Death4", whose states carry the same names; layer 1 aims, fires and
// flinches, and goes limp at death.
nlohmann::ordered_json EnemyAnimator(const FigureBuild& build, const std::string& hold);

}  // namespace brakk::tools
