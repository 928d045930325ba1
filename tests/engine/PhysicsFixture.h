#pragma once
// Small worlds for the physics tests: boxes, ground and bodies placed in a headless engine.
#include "support/EngineFixture.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace brakk::test {

class PhysicsTest : public EngineTest {
protected:
    eng::GameObject* StaticBox(const char* name, const eng::Vec3& position, const eng::Vec3& size, int layer = 0,
                               const eng::Quat& rotation = eng::Quat::Identity()) {
        eng::GameObject* g = eng::GameObject::Create(name);
        g->SetLayer(layer);
        g->transform().SetPositionAndRotation(position, rotation);
        g->AddComponent<eng::BoxCollider>()->size = size;
        return g;
    }
    // A 200 x 1 x 200 slab whose top is at y = 0.
    eng::GameObject* Ground() { return StaticBox("Ground", {0, -0.5f, 0}, {200, 1, 200}); }

    eng::Rigidbody* DynamicBox(const char* name, const eng::Vec3& position, const eng::Vec3& size = {1, 1, 1},
                               float mass = 1) {
        eng::GameObject* g = StaticBox(name, position, size);
        auto* b = g->AddComponent<eng::Rigidbody>();
        b->mass = mass;
        return b;
    }

    // One physics step per frame: the frame time equals the step.
    void StepFrames(int n) { engine->RunFrames(n); }
    void SetUp() override {
        EngineTest::SetUp();
        eng::Time::SetFixedDeltaTime(1.0f / 60.0f);
    }
};

}  // namespace brakk::test
