#pragma once
// One pick-up in the world: it rests on the ground (or falls to it), faces the camera, is
// collected when the player comes within its radius (or is pulled in by the magnet), and expires
// after its lifetime.
#include <string>

#include "enemies/TargetData.h"
#include "engine/scene/Component.h"
#include "missions/PickUpData.h"

namespace brakk {

class PickUp : public eng::Component {
public:
    static constexpr float kMagnetRange = 50;

    bool pickUpActive = false;
    std::string pickUp = "None";  // the reward kind
    PickUpData pickUpData;
    float deltaTime = 0;
    float radius = 0;
    TargetData targetData;  // the last lookup of the player
    bool fallingPickup = false;
    eng::Vec3 targetPosition;
    float gravity = 0;
    eng::Vec3 SetVec;
    float magnetProgression = 0;

    void Initialize(const PickUpData& data, const eng::Vec3& position, bool falling);
    // With the effect, the record's collection effect plays where it lay.
    void DestroyPickup(bool effect);

    void Update() override;
};

}  // namespace brakk
