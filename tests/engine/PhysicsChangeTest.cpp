// What the physics world sees after a scene change, through the next query and through the steps:
// moves of a collider or of what it hangs from, turns, new parents, moves while inactive, kinematic
// bodies, fields of triggers and bodies, and bodies that come and go above a collider.
#include <functional>

#include "PhysicsFixture.h"

using namespace eng;

namespace brakk::test {
namespace {

// A 2 x 1 x 2 slab (top at y = 1) under a holder at the origin, at local (4, 0.5, 0); another
// holder stands at x = 20.
class PhysicsChangeTest : public PhysicsTest {
protected:
    struct Scene {
        GameObject* holder;
        GameObject* slab;
        GameObject* other;
    };
    Scene Build(bool kinematicSlab, bool kinematicHolder) {
        Scene s;
        s.holder = GameObject::Create("Holder");
        s.other = GameObject::Create("Other");
        s.other->transform().SetPosition({20, 0, 0});
        s.slab = GameObject::Create("Slab", &s.holder->transform());
        s.slab->transform().SetLocalPosition({4, 0.5f, 0});
        s.slab->AddComponent<BoxCollider>()->size = {2, 1, 2};
        if (kinematicSlab) s.slab->AddComponent<Rigidbody>()->isKinematic = true;
        if (kinematicHolder) s.holder->AddComponent<Rigidbody>()->isKinematic = true;
        StepFrames(3);  // built, asleep, and every change list read
        return s;
    }
    // The object a ray straight down at (x, z) hits.
    static GameObject* Below(float x, float z) {
        RaycastHit hit;
        return Physics::Raycast({x, 10, z}, Vec3::Down(), hit, 20) ? hit.gameObject() : nullptr;
    }
    void Fresh() {
        engine.reset();
        SetUp();
    }
};

TEST_F(PhysicsChangeTest, QueriesAndStepsFollowEveryKindOfMove) {
    struct Case {
        const char* what;
        bool kinematicSlab, kinematicHolder;
        std::function<void(Scene&)> change;
        float x, z;  // where the slab is afterwards
    } cases[] = {
        {"moved", false, false, [](Scene& s) { s.slab->transform().SetPosition({-6, 0.5f, 0}); }, -6, 0},
        {"parent moved", false, false, [](Scene& s) { s.holder->transform().SetPosition({0, 0, 10}); }, 4, 10},
        {"parent turned", false, false, [](Scene& s) { s.holder->transform().SetEulerAngles({0, 90, 0}); }, 0, -4},
        {"new parent", false, false,
         [](Scene& s) { s.slab->transform().SetParent(&s.other->transform(), false); }, 24, 0},
        {"moved while inactive", false, false,
         [](Scene& s) {
             s.slab->SetActive(false);
             s.slab->transform().SetPosition({-6, 0.5f, 0});
             s.slab->SetActive(true);
         },
         -6, 0},
        {"parent moved while inactive", false, false,
         [](Scene& s) {
             s.holder->SetActive(false);
             s.holder->transform().SetPosition({0, 0, 10});
             s.holder->SetActive(true);
         },
         4, 10},
        {"parent moved again after a step", false, false,
         [this](Scene& s) {
             s.holder->transform().SetPosition({0, 0, 5});
             StepFrames(1);
             s.holder->transform().SetPosition({0, 0, -10});
         },
         4, -10},
        {"kinematic body moved", true, false, [](Scene& s) { s.slab->transform().SetPosition({-6, 0.5f, 0}); }, -6, 0},
        {"kinematic body's parent moved", true, false,
         [](Scene& s) { s.holder->transform().SetPosition({0, 0, 10}); }, 4, 10},
        {"part of a kinematic body moved with it", false, true,
         [](Scene& s) { s.holder->transform().SetPosition({0, 0, 10}); }, 4, 10},
        {"part of a kinematic body moved on it", false, true,
         [](Scene& s) { s.slab->transform().SetLocalPosition({-6, 0.5f, 0}); }, -6, 0},
    };
    for (const Case& c : cases) {
        // Straight after the change, in the same frame as an earlier query.
        Fresh();
        Scene s = Build(c.kinematicSlab, c.kinematicHolder);
        EXPECT_EQ(Below(4, 0), s.slab) << c.what;
        c.change(s);
        EXPECT_EQ(Below(c.x, c.z), s.slab) << c.what;
        EXPECT_EQ(Below(4, 0), nullptr) << c.what << ": still at the old place";

        // Through the steps alone: a crate dropped on the new place comes to rest on the slab.
        Fresh();
        s = Build(c.kinematicSlab, c.kinematicHolder);
        c.change(s);
        Rigidbody* crate = DynamicBox("Crate", {c.x, 3, c.z}, {0.5f, 0.5f, 0.5f});
        StepFrames(90);
        EXPECT_NEAR(crate->transform().position().y, 1.25f, 0.05f) << c.what;
    }
}

TEST_F(PhysicsChangeTest, BodiesComingAndGoingAboveAColliderTakeItAlongOrLeaveIt) {
    Scene s = Build(false, false);
    Rigidbody* body = s.holder->AddComponent<Rigidbody>();
    body->isKinematic = true;  // nothing moves: the slab must be found without a move
    StepFrames(2);
    EXPECT_NEAR((body->worldCenterOfMass() - Vec3{4, 0.5f, 0}).Length(), 0, 1e-3f);  // the slab is its shape
    body->isKinematic = false;
    StepFrames(30);
    EXPECT_EQ(s.slab->GetComponent<BoxCollider>()->attachedRigidbody(), body);
    EXPECT_LT(s.holder->transform().position().y, -0.5f);  // it falls, slab and all
    Destroy(body);
    StepFrames(1);
    const float y = s.slab->transform().position().y;
    StepFrames(30);
    EXPECT_FLOAT_EQ(s.slab->transform().position().y, y);  // static again where it was left
    EXPECT_EQ(Below(4, 0), s.slab);
}

TEST_F(PhysicsChangeTest, FieldsOfTriggersAndPartsOfBodiesArePickedUpByTheNextStep) {
    Scene s = Build(false, true);
    auto* part = s.slab->GetComponent<BoxCollider>();
    GameObject* zone = StaticBox("Zone", {-8, 1, 0}, {2, 2, 2});
    auto* sensor = zone->GetComponent<BoxCollider>();
    sensor->isTrigger = true;
    StepFrames(3);
    EXPECT_EQ(Below(-8, 0), nullptr);
    part->size = {2, 1, 6};     // now reaches z = 3
    sensor->isTrigger = false;  // a solid block from now on
    StepFrames(1);
    EXPECT_EQ(Below(4, 2.5f), s.slab);
    EXPECT_EQ(Below(-8, 0), zone);
    // Static level geometry is read again when it moves, comes back or when asked.
    sensor->size = {2, 2, 8};
    Physics::SyncTransforms();
    EXPECT_EQ(Below(-8, 3.5f), zone);
}

}  // namespace
}  // namespace brakk::test
