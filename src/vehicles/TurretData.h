#pragma once
// A gun emplacement's weapon, bound from Shared "TurretSettings" by the vehicle's typeSetting
// (the machine gun and the missile launcher share the record), with the parts and the turning
// sound found when it is built.
#include <string>

#include "core/data/SharedRecords.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace brakk {

struct TurretData {
    float idleToAimRange = 0;  // a computer emplacement aims within this distance
    float aimSpeed = 0;        // head and gun turn rate (slerp a second)
    float aimToFireAngle = 0;  // degrees: on target below this
    float rof = 0;             // seconds between shots
    std::string projectile;
    std::string muzzleFlash;
    std::string sound;  // the player's shot
    eng::Ref<eng::GameObject> turret;
    eng::Ref<eng::GameObject> barrel;
    eng::Ref<eng::GameObject> muzzleFlash1;
    eng::Ref<eng::GameObject> muzzleFlash2;
    eng::Ref<eng::Rigidbody> rigidBody;
    eng::Ref<eng::Collider> collider;
    eng::Ref<eng::AudioSource> aimingSound;
    float currentRof = 0;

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

extern const SharedSection<TurretData> TurretSettings;

}  // namespace brakk
