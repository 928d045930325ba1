#pragma once
// The shipped data and a level set up for shooting: ground, the camera looking down +z, the pools,
// projectiles, effects and area damage, and helpers that build targets and drive a gun frame by
// frame.
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterFixture.h"
#include "characters/ProjectileManager.h"
#include "characters/WeaponKinds.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/time/Time.h"
#include "support/DamageProbe.h"
#include "world/AreaDamageManager.h"
#include "world/ExplosionManager.h"
#include "world/ImpactManager.h"
#include "world/PoolManager.h"

namespace brakk::test {

class CombatTest : public CharacterTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadData(SharedText());
        PoolManager::Initialize();
        ProjectileManager::Initialize();
        ImpactManager::Initialize();
        ExplosionManager::Initialize();
        AreaDamageManager::Initialize();
        if (eng::GameObject* camera = CameraManager::state().activeCamera.Get()) {
            camera->transform().SetParent(nullptr);
            camera->transform().SetPosition({0, 1.5f, -5});
            camera->transform().SetRotation(eng::Quat::Identity());
        }
    }

    virtual std::string SharedText() { return ReadContentFile("Data/Shared.txt"); }

    // A box on layer at position, with a probe that counts what hurts it.
    DamageProbe* Target(int layer, const eng::Vec3& position, const eng::Vec3& size = {2, 2, 2},
                        const std::string& name = "Target") {
        auto* object = eng::GameObject::Create(name);
        object->SetLayer(layer);
        object->transform().SetPosition(position);
        object->AddComponent<eng::BoxCollider>()->size = size;
        return object->AddComponent<DamageProbe>();
    }

    // The aim result of a ray from origin along direction against the shot mask.
    HitData Aim(const eng::Vec3& origin, const eng::Vec3& direction) {
        eng::RaycastHit hit;
        HitData data;
        if (eng::Physics::Raycast(origin, direction, hit, 500, ProjectileManager::projectileLayerMask())) {
            data = ProjectileManager::RayCastHitToHitData(hit);
            data.distance = (hit.point - origin).Length();
        }
        return data;
    }

    // A gun of the kind held by a stand-in owner at the origin, facing +z.
    template <class Kind>
    std::unique_ptr<Weapon> Gun(bool ai = false) {
        owner_ = eng::GameObject::Create("Shooter");
        CharacterData data;
        data.AI = ai;
        data.weapon = "EnemyRifle";
        auto gun = std::make_unique<Kind>();
        gun->Initialize(data, *owner_, nullptr, owner_);
        return gun;
    }

    int Shots() const { return ProjectileManager::state().projectileCounter; }
    // Objects flying under the holder now.
    int InFlight() const {
        int n = 0;
        for (eng::Transform* t : ProjectileManager::state().projectileHolder->transform().children())
            n += t->gameObject().activeInHierarchy();
        return n;
    }
    float Now() const { return float(eng::Time::time()); }
    void Frames(int n) { engine->RunFrames(n); }

    eng::GameObject* owner_ = nullptr;
};

}  // namespace brakk::test
