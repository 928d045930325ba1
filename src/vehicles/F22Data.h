#pragma once
// The jet fighter's record, bound from Shared "PlaneSettings" by the vehicle's typeSetting: its
// missiles and bombs, the computer's range, and the parts, effects and sound found when it is built.
#include <string>

#include "core/data/SharedRecords.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vec.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace brakk {

struct F22Data {
    float baseHeight = 200;    // climb of the lift-off point; the computer cruises at its own height
    float idleToAimRange = 0;  // computer: ground distance at which the target is in range
    float aimSpeed = 0;
    float aimToFireAngle = 0;
    float rof = 0;  // seconds between missiles (player) or bombs (computer)
    std::string projectile;  // the missile
    std::string muzzleFlash;
    std::string sound;  // missile launch; the computer's bomb release too
    float rof2 = 0;
    std::string projectile2;  // the bomb
    std::string muzzleFlashImage2;
    std::string sound2;  // the player's bomb release
    eng::Ref<eng::GameObject> turret;  // the model
    eng::Ref<eng::GameObject> barrel;  // the missile rack
    eng::Ref<eng::GameObject> F22Trail1;
    eng::Ref<eng::GameObject> F22Trail2;
    eng::Ref<eng::GameObject> muzzleFlash1;  // the launch points, 1 to 4
    eng::Ref<eng::GameObject> muzzleFlash2;
    eng::Ref<eng::GameObject> muzzleFlash3;
    eng::Ref<eng::GameObject> muzzleFlash4;
    eng::Ref<eng::GameObject> patrolObject;  // the marker a computer jet chases while it patrols
    eng::Vec3 liftOffTarget;
    eng::Ref<eng::Rigidbody> rigidBody;
    eng::Ref<eng::Collider> collider;
    eng::Ref<eng::AudioSource> flyingSound;
    float currentRof = 0;
    float currentRof2 = 0;

    template <class V>
    void Reflect(V& v) {
        v("baseHeight", baseHeight);
        v("idleToAimRange", idleToAimRange);
        v("aimSpeed", aimSpeed);
        v("aimToFireAngle", aimToFireAngle);
        v("rof", rof);
        v("projectile", projectile);
        v("muzzleFlash", muzzleFlash);
        v("sound", sound);
        v("rof2", rof2);
        v("projectile2", projectile2);
        v("muzzleFlashImage2", muzzleFlashImage2);
        v("sound2", sound2);
    }
};

extern const SharedSection<F22Data> PlaneSettings;

}  // namespace brakk
