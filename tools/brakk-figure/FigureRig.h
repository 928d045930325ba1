#pragma once
// The jointed low-poly figure every walking character is built from: a tree of joints named for
// the animator's tracks (hips, spine, torso, head, arms, legs), each carrying a few primitive
// shapes painted from one skin atlas, and a gun in the right hand. Other characters take the same
// rig with other proportions and another atlas.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"

namespace brakk::tools {

struct FigureBuild {
    std::string skin = "Textures/Brakk/Brakk_Texture";  // the atlas every painted part samples
    // Lengths in metres, joint to joint; the defaults make a figure 1.8 tall.
    float ankle = 0.08f;  // sole to ankle
    float shin = 0.40f;
    float thigh = 0.42f;
    float upperArm = 0.30f;
    float forearm = 0.26f;
    float bulk = 1;  // chest and shoulders, across
    std::string heldWeapon = "DesertEagle";  // a gun template in the right hand; "" none
};

// Joint paths below the animated root: the character, whose child "Body" the rig is.
namespace joint {
inline const std::string kHips = "Body/Hips";
inline const std::string kSpine = kHips + "/Spine";
inline const std::string kTorso = kSpine + "/Torso";
inline const std::string kHead = kTorso + "/Head";
inline const std::string kKnot = kHead + "/Knot";
inline const std::string kArmL = kTorso + "/ArmL", kArmR = kTorso + "/ArmR";
inline const std::string kForearmL = kArmL + "/ForearmL", kForearmR = kArmR + "/ForearmR";
inline const std::string kHandL = kForearmL + "/HandL", kHandR = kForearmR + "/HandR";
inline const std::string kGrip = kHandR + "/Grip";  // the weapon hand: a gun's +z runs along the fingers
inline const std::string kLegL = kHips + "/LegL", kLegR = kHips + "/LegR";
inline const std::string kShinL = kLegL + "/ShinL", kShinR = kLegR + "/ShinR";
inline const std::string kFootL = kShinL + "/FootL", kFootR = kShinR + "/FootR";
}  // namespace joint

// Where the atlas keeps each paint: a 4 x 2 grid of cells, row 0 at the bottom.
enum class SkinCell { Shirt, Trousers, Skin, Bandana, Boots, Webbing, Eyes };

// The rest pose of the figure: where each leg joint sits, for keeping feet on the ground.
struct FigureLegs {
    eng::Vec3 hips, hip, knee, ankle;  // hips in the rig, the rest relative to their parent
    eng::Vec3 bootCentre, bootSize;    // in the foot joint's frame
};
FigureLegs LegsOf(const FigureBuild& build);

nlohmann::ordered_json BuildFigure(const FigureBuild& build);

// A part painted from one cell of the build's atlas; its size is its scale.
nlohmann::ordered_json Shape(const FigureBuild& build, const std::string& name, const std::string& mesh, SkinCell cell,
                             const eng::Vec3& position, const eng::Vec3& size, const eng::Vec3& rotation = {});

}  // namespace brakk::tools
