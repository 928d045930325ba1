/*
 * Runs a single pick-up from its placement to its end. Initialize must come first: it sets the
 * reward kind, the resting point and the collection radius, and Update does nothing until it has
 * raised pickUpActive. Each frame then goes through falling, the lookup of the player, the magnet,
 * the payout and the lifetime, in that order. Collection and expiry both end in DestroyPickup,
 * which also takes the object off the manager's list.
 */
#include "missions/PickUp.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraManager.h"
#include "core/data/Data.h"
#include "enemies/TargetManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "missions/PickUpManager.h"
#include "world/Loader.h"

namespace brakk {

BRAKK_COMPONENT(PickUp, eng::Component);

void PickUp::Initialize(const PickUpData& data, const eng::Vec3& position, bool falling) {
    pickUpData = data;
    // "PickUpWeapon" gives "Weapon". The length test matters because substr throws when the start
    // lies beyond the end of the string.
    pickUp = data.prefab.size() > 6 ? data.prefab.substr(6) : std::string();
    pickUpActive = true;
    float r = 0.5f;
    if (auto* renderer = gameObject().GetComponentInChildren<eng::MeshRenderer>(true))
        r = std::max(r, renderer->bounds().Min().SqrLength());
    gameObject().SetLayerRecursively(PickUpManager::pickupLayer());
    fallingPickup = falling;
    eng::Vec3 from = position + eng::Vec3{0, falling ? 100.0f : 0.5f, 0};
    // r is a squared length, hence the root: the smallest r, 0.5, lifts the pick-up about 0.73
    // above the ground.
    float h = std::sqrt(r) + 0.02f;
    SetVec = {0, h, 0};
    eng::RaycastHit hit;
    bool ground = eng::Physics::Raycast(from, eng::Vec3::Down(), hit, 200, PickUpManager::kGroundMask);
    if (falling && ground) {
        transform().SetPosition(position);
        targetPosition = hit.point + SetVec;
    } else {
        // Without ground below there is no height at which a fall could end, so the pick-up stays
        // where it was asked for.
        fallingPickup = false;
        transform().SetPosition((ground ? hit.point : position) + SetVec);
    }
    radius = 2.5f * r;
}

void PickUp::Update() {
    if (Data::state().pause || !pickUpActive) return;
    deltaTime = eng::Time::deltaTime();
    if (eng::GameObject* camera = CameraManager::state().activeCamera.Get()) transform().LookAt(camera->transform().position());
    if (fallingPickup) {
        // The speed grows per frame, 1, 2.1, 3.31 and so on, up to 20 units per second.
        gravity = std::min(20.0f, gravity * 1.1f + 1);
        // Straight down: the camera may be below, and the pick-up must reach the ground.
        transform().SetPosition(transform().position() + eng::Vec3::Down() * (gravity * deltaTime));
        if (transform().position().y <= targetPosition.y) {
            transform().SetPosition(targetPosition);
            fallingPickup = false;
        }
    }
    targetData = TargetManager::GetTargetData(gameObject());
    if (targetData.target) {
        bool collected = targetData.distance <= radius;
        if (!collected && PickUpManager::state().pickUpMagnetActive && targetData.distance < kMagnetRange) {
            magnetProgression += deltaTime;
            // The pull starts gently: after half a second each frame covers a quarter of the
            // remaining way. At one second the pick-up counts as collected wherever the player is.
            float t = std::clamp(magnetProgression * magnetProgression, 0.0f, 1.0f);
            transform().SetPosition(eng::Vec3::Lerp(transform().position(), targetData.position, t));
            collected = magnetProgression >= 1;
        }
        if (collected) {
            PickUpManager::PickUpReward(gameObject(), pickUp, pickUpData);
            DestroyPickup(true);
            // Going on would let the lifetime check below destroy the same pick-up a second time.
            return;
        }
    }
    if (pickUpData.lifeTime > 0) {
        pickUpData.lifeTime -= deltaTime;
        if (pickUpData.lifeTime <= 0) DestroyPickup(false);
    }
}

void PickUp::DestroyPickup(bool effect) {
    if (effect && pickUpData.effect != "None" && !pickUpData.effect.empty())
        if (eng::GameObject* shown = Loader::LoadGameObject("Effects/" + pickUpData.effect + "_PS")) {
            shown->transform().SetPosition(transform().position());
            eng::Destroy(shown, 1.2f);
        }
    // Entries whose object is already gone are dropped in the same pass.
    std::erase_if(PickUpManager::state().pickUps, [this](const auto& o) { return !o || o.Get() == &gameObject(); });
    pickUpActive = false;
    eng::Destroy(&gameObject());
}

}  // namespace brakk
