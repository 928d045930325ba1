/*
 * Runs one blast from its first frame to its removal. Initialize takes a record already completed
 * by AreaDamageManager and prepares the projectile and hit data; Update then strikes what the
 * sphere overlaps, and afterwards ages the sphere for the next frame. The first frame therefore
 * uses the full damage and the starting radius, and the object is destroyed on the first unpaused
 * frame that finds no damage left.
 */
#include "world/AreaDamage.h"

#include <algorithm>

#include "core/data/Data.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "world/AreaDamageManager.h"

namespace brakk {

BRAKK_COMPONENT(AreaDamage, eng::Component);

namespace {

// Bodies are pushed away from a point this far below the centre, so they fly up and out.
constexpr float kPushOriginDepth = 7;
constexpr float kPushScale = 8;

}  // namespace

void AreaDamage::Initialize(const AreaDamageData& data, eng::GameObject* sender) {
    areaDamageData = data;
    damagedList.clear();
    hitData = HitData{};
    projectileData = ProjectileData{};
    ProjectileRecords.Bind("AreaDamage", projectileData);
    // Filled in after the record is bound, so the values of this blast win over those of the
    // record.
    projectileData.startPosition = data.position;
    projectileData.direction = eng::Vec3::Up();
    projectileData.sender = sender;
    projectileData.strength = data.strength;
    transform().SetPosition(data.position);
}

bool AreaDamage::Damaged(const eng::GameObject& object) const {
    return std::any_of(damagedList.begin(), damagedList.end(),
                       [&](const eng::Ref<eng::GameObject>& r) { return r.Get() == &object; });
}

void AreaDamage::Update() {
    // A pause stops the ageing as well as the hits.
    if (Data::state().pause) return;
    AreaDamageData& d = areaDamageData;
    if (d.damage <= 0) {
        eng::Destroy(&gameObject());
    } else {
        eng::Vec3 centre = transform().position();
        eng::Physics::OverlapSphere(centre, d.radius, overlaps_, layerMask);
        for (auto it = overlaps_.rbegin(); it != overlaps_.rend(); ++it) {
            eng::GameObject& object = (*it)->gameObject();
            // The list holds objects, not colliders, so one with several colliders, or one still
            // inside the sphere in later frames, is struck once.
            if (Damaged(object) || object.destroyPending()) continue;
            eng::Vec3 position = object.transform().position();
            if (auto* body = object.GetComponent<eng::Rigidbody>(); body && !body->isKinematic) {
                // With the origin 7 below the centre, a body 10 to the side at the same height is
                // pushed along (10, 7) made unit length, about 0.82 outwards and 0.57 up.
                eng::Vec3 away = (position - (centre - eng::Vec3{0, kPushOriginDepth, 0})).Normalized();
                // Scaled by mass, so light and heavy bodies gain the same speed.
                float m = d.lifePercentage * (body->mass * d.strength * kPushScale);
                body->AddForce(away * m);
                // The torque axis is the push turned 70 to 110 degrees about the vertical, so
                // bodies tumble a little differently each time.
                float turn = float(eng::Random::RangeInclusive(-20, 20) + 90);
                body->AddTorque(eng::Quat::AngleAxis(turn, eng::Vec3::Up()) * away * m);
            }
            projectileData.damage = d.damage;
            projectileData.lifePercentage = d.lifePercentage;
            projectileData.direction = (position - centre).Normalized();
            hitData.gameObject = &object;
            hitData.position = position;
            damagedList.emplace_back(&object);
            AreaDamageManager::AreaDamage(projectileData, hitData);
        }
    }
    // For a lifetime of 0.3, damage 10 and a radius growing from 3 to 15, 0.1 seconds leave two
    // thirds of the life: damage about 6.7 and radius 3 + 12 / 3 = 7.
    d.lifeTime -= eng::Time::deltaTime();
    // A record without a lifetime gives 0 here, so its damage ends after one frame of hits.
    d.lifePercentage = d.sourceLifeTime > 0 ? d.lifeTime / d.sourceLifeTime : 0;
    d.damage = d.sourceDamage * d.lifePercentage;
    d.radius = d.start + std::max(0.0f, 1 - d.lifePercentage) * d.size;
}

}  // namespace brakk
