#pragma once
// The rotor-craft's records, bound from Shared "HelicopterSettings" by the vehicle's typeSetting:
// hover height, rotor rate, the computer's aiming, the gun and, for the gunship, its rockets, with
// the parts and sounds found when it is built.
#include <array>
#include <string>

#include "core/data/SharedRecords.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace brakk {

struct RotorcraftData {
    float baseHeight = 25;     // hover height; the computer sets it at lift-off
    float rotorSpeed = 0;      // degrees a second of the main rotor
    float idleToAimRange = 0;  // a computer one starts aiming this close
    float aimSpeed = 0;        // body and gun turn rate (slerp a second)
    float aimToFireAngle = 0;  // degrees: on target below this
    float rof = 0;             // seconds between gun shots
    std::string projectile;
    std::string muzzleFlash;
    std::string sound;
    eng::Ref<eng::GameObject> body;  // the model, tilted with speed
    eng::Ref<eng::GameObject> mainRotor;
    eng::Ref<eng::GameObject> tailRotor;
    eng::Ref<eng::Rigidbody> rigidBody;
    eng::Ref<eng::Collider> collider;
    eng::Ref<eng::AudioSource> rotorSound;
    float currentRof = 0;  // time left to the next gun shot

    template <class V>
    void Reflect(V& v) {
        v("baseHeight", baseHeight);
        v("rotorSpeed", rotorSpeed);
        v("idleToAimRange", idleToAimRange);
        v("aimSpeed", aimSpeed);
        v("aimToFireAngle", aimToFireAngle);
        v("rof", rof);
        v("projectile", projectile);
        v("muzzleFlash", muzzleFlash);
        v("sound", sound);
    }
};

// The light helicopter: twin guns on one barrel group.
struct HelicopterData : RotorcraftData {
    eng::Ref<eng::GameObject> barrel;
    eng::Ref<eng::GameObject> muzzleFlash1;
    eng::Ref<eng::GameObject> muzzleFlash2;
};

// The gunship: a chin gun and four rocket pods.
struct ApacheData : RotorcraftData {
    std::string projectile2;  // the rocket
    std::string muzzleFlashImage2;
    float rof2 = 0;  // seconds between the player's rockets
    eng::Ref<eng::GameObject> gun;
    eng::Ref<eng::GameObject> rocketLauncher;
    eng::Ref<eng::GameObject> muzzleFlash1;  // pods 1 to 4
    eng::Ref<eng::GameObject> muzzleFlash2;
    eng::Ref<eng::GameObject> muzzleFlash3;
    eng::Ref<eng::GameObject> muzzleFlash4;
    eng::Ref<eng::GameObject> muzzleFlash5;  // the chin gun
    std::array<eng::Ref<eng::GameObject>, 4> launchers;
    float currentRof2 = 0;

    template <class V>
    void Reflect(V& v) {
        RotorcraftData::Reflect(v);
        v("projectile2", projectile2);
        v("muzzleFlashImage2", muzzleFlashImage2);
        v("rof2", rof2);
    }
};

extern const SharedSection<HelicopterData> HelicopterSettings;
extern const SharedSection<ApacheData> ApacheSettings;

}  // namespace brakk
