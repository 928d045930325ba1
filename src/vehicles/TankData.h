#pragma once
// The tank's gun, bound from Shared "TankSettings" by the vehicle's typeSetting, with the parts
// and sounds found when it is built; its hull handles from Shared "CarSettings" like a car's.
#include <string>

#include "core/data/SharedRecords.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace brakk {

struct TankData {
    float idleToAimRange = 0;  // a computer tank starts aiming this close
    float aimSpeed = 0;        // turret and barrel turn rate (slerp a second)
    float aimToFireAngle = 0;  // degrees: on target below this
    float rof = 0;             // seconds between shots
    std::string projectile;
    std::string muzzleFlash;
    std::string sound;
    eng::Ref<eng::GameObject> turret;
    eng::Ref<eng::GameObject> barrel;
    eng::Ref<eng::GameObject> muzzleFlash1;
    eng::Ref<eng::Rigidbody> rigidBody;
    eng::Ref<eng::Collider> collider;
    eng::Ref<eng::AudioSource> drivingSound;
    eng::Ref<eng::AudioSource> aimingSound;
    float currentRof = 0;  // time left to the next shot

    template <class V>
    void Reflect(V& v) {
        v("idleToAimRange", idleToAimRange);
        v("aimSpeed", aimSpeed);
        v("aimToFireAngle", aimToFireAngle);
        v("rof", rof);
        v("projectile", projectile);
        v("muzzleFlash", muzzleFlash);
        v("sound", sound);
    }
};

extern const SharedSection<TankData> TankSettings;

}  // namespace brakk
