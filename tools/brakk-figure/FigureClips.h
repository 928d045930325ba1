#pragma once
// The figure's motion: keyed poses of its joints turned into clips for standing, running,
// strafing, crouching, jumping, falling, landing, flying the jet pack, four deaths, and the upper
// body's aiming, recoil and throw. Poses that stand on the ground are lowered or raised until the
// lowest boot or knee touches it, so the feet stay down whatever the figure's proportions.
#include <map>
#include <string>
#include <vector>

#include "FigureRig.h"
#include "engine/math/Vec.h"

namespace brakk::tools {

// Joint rotations (Euler degrees, by joint path) and, when set, the hips' position.
struct Pose {
    std::map<std::string, eng::Vec3> rotation;
    bool movesHips = false;
    eng::Vec3 hips;
};

struct ClipEvent {
    float time;
    std::string function, argument;
};

struct Clip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<std::pair<float, Pose>> keys;  // in time order
    std::vector<ClipEvent> events;
};

struct Motion {
    // The forward lean the game gives the spine: the aiming poses lift the arms by as much.
    float spineLean = 15;
    // The sound played on each footfall ("Base_N": one of Base1 ... Base(N-1)), and on the body
    // hitting the ground and the grenade leaving the hand.
    std::string step = "BrakkStep_4", bodyFall = "BrakkBodyFall_3", throwing = "BrakkThrow_3";
    // Animator parameters the death clips set as they start ("Death" + n).
    std::string deathParameter = "Death";
};

// Base layer clips ("Idle", "Run", ..., "Death1" ... "Death4") and upper body clips ("PistolAim", ...).
std::vector<Clip> BuildClips(const FigureBuild& build, const Motion& motion);

// The lowest point of the boots and knees in the rig's frame (the ground is at 0).
float LowestPoint(const FigureBuild& build, const Pose& pose);

}  // namespace brakk::tools
