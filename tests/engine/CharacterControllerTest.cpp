// The capsule controller: stepping, walls, slopes, sliding, flags and hit callbacks.
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/log/Log.h"

using namespace eng;

namespace brakk::test {
namespace {

// Sits on the same object as the controller and keeps a copy of each reported hit, in order, for
// the test to look through after the moves.
class HitRecorder : public Component {
public:
    std::vector<ControllerColliderHit> hits;
    void OnControllerColliderHit(const ControllerColliderHit& h) override { hits.push_back(h); }
};

class CharacterControllerTest : public PhysicsTest {
protected:
    // With height 2 and its centre 1 above the object, the capsule's lowest point is the object's
    // own position, which is why FeetY can simply read the transform. At rest the feet stay about
    // one skin width above the floor.
    CharacterController* Character(const Vec3& feet) {
        GameObject* g = GameObject::Create("Walker");
        g->transform().SetPosition(feet);
        auto* c = g->AddComponent<CharacterController>();
        c->height = 2;
        c->radius = 0.5f;
        c->center = {0, 1, 0};
        c->stepOffset = 0.3f;
        c->slopeLimit = 45;
        c->skinWidth = 0.02f;
        // Holds the recorder of the character made last, so a test with two characters must create
        // the one it watches second.
        recorder = g->AddComponent<HitRecorder>();
        return c;
    }
    // Walks like the motor does: a horizontal step plus a push down while grounded.
    void Walk(CharacterController* c, const Vec3& perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The push is at least the step offset and at least the distance walked in the frame.
            // Walking 0.1 it is 0.3, enough to come back down after a step up or to follow a slope
            // falling by up to 45 degrees.
            float push = std::max(c->stepOffset, std::sqrt(perFrame.x * perFrame.x + perFrame.z * perFrame.z));
            c->Move(perFrame + Vec3{0, -push, 0});
        }
    }
    // Brings a new character to rest on the floor, so the walk that follows starts grounded.
    void Settle(CharacterController* c) { c->Move({0, -1, 0}); }
    float FeetY(CharacterController* c) { return c->transform().position().y; }
    HitRecorder* recorder = nullptr;
};

TEST_F(CharacterControllerTest, FallsOntoGroundAndReportsBelow) {
    Ground();
    CharacterController* c = Character({0, 3, 0});
    EXPECT_FALSE(c->isGrounded());
    // The move asks for 5 although the floor is 3 below, so it has to be cut short.
    CollisionFlags f = c->Move({0, -5, 0});
    EXPECT_TRUE(Any(f & CollisionFlags::Below));
    EXPECT_FALSE(Any(f & CollisionFlags::Sides));
    EXPECT_TRUE(c->isGrounded());
    EXPECT_NEAR(FeetY(c), 0.02f, 0.03f);
    ASSERT_FALSE(recorder->hits.empty());
    const ControllerColliderHit& h = recorder->hits.back();
    EXPECT_NEAR(h.normal.y, 1, 1e-3);
    EXPECT_LT(h.moveDirection.y, 0);
    EXPECT_NEAR(h.point.y, 0, 0.05f);
    ASSERT_NE(h.collider, nullptr);
    EXPECT_EQ(h.collider->gameObject().name(), "Ground");
    EXPECT_EQ(h.controller, c);
}

TEST_F(CharacterControllerTest, MovesFreelyInTheAirWithNoFlags) {
    CharacterController* c = Character({0, 10, 0});
    CollisionFlags f = c->Move({1, -0.5f, 2});
    EXPECT_EQ(f, CollisionFlags::None);
    EXPECT_NEAR(c->transform().position().x, 1, 1e-4);
    EXPECT_NEAR(c->transform().position().y, 9.5f, 1e-4);
    EXPECT_NEAR(c->transform().position().z, 2, 1e-4);
    EXPECT_TRUE(recorder->hits.empty());
}

TEST_F(CharacterControllerTest, ClimbsLedgesUpToTheStepOffsetWhateverItsSkin) {
    // The step offset is 0.3; the ledge runs from z = 2 to 4.
    struct Case {
        float skin, height;
        bool climbs;
    } cases[] = {
        {0.02f, 0.2f, true}, {0.02f, 0.29f, true}, {0.02f, 0.32f, false}, {0.02f, 0.5f, false},
        {0.08f, 0.2f, true}, {0.08f, 0.25f, true}, {0.08f, 0.3f, true}, {0.08f, 0.32f, false},
        {0.08f, 0.5f, false},
    };
    for (const Case& k : cases) {
        // Every case gets a fresh engine, or the ledges and characters of earlier cases would
        // still stand in the way. The old engine goes before SetUp builds the next.
        engine.reset();
        SetUp();
        Ground();
        // The box is given by its centre and full size, so its top is exactly at the ledge height.
        StaticBox("Ledge", {0, k.height / 2, 3}, {4, k.height, 2});
        CharacterController* c = Character({0, 0, 0});
        c->skinWidth = k.skin;
        Settle(c);
        // 30 steps of 0.1 would lead to z = 3, in the middle of the ledge. A blocked capsule stops
        // with its centre one radius before the edge, near 1.5.
        Walk(c, {0, 0, 0.1f}, 30);
        const std::string what = "skin " + std::to_string(k.skin) + ", ledge " + std::to_string(k.height);
        if (k.climbs) {
            EXPECT_GT(c->transform().position().z, 2.5f) << what;
            EXPECT_NEAR(FeetY(c), k.height + k.skin, 0.03f) << what;
            EXPECT_TRUE(c->isGrounded()) << what;
        } else {
            EXPECT_LT(c->transform().position().z, 2 - 0.5f + 0.05f) << what;
            EXPECT_NEAR(FeetY(c), k.skin, 0.03f) << what;
            EXPECT_TRUE(Any(c->collisionFlags() & CollisionFlags::Sides)) << what;
        }
    }
}

TEST_F(CharacterControllerTest, WalksUnderABeamLowerThanItsHeightAndStepTogether) {
    // The capsule is 2 high and steps 0.3: a beam with its underside between the two would catch
    // the top of a capsule raised for a step.
    struct Case {
        float underside;
        bool passes;
    } cases[] = {{2.1f, true}, {2.25f, true}, {1.9f, false}};
    for (const Case& k : cases) {
        engine.reset();
        SetUp();
        Ground();
        // At rest the capsule reaches 2.02, and raised by a step it would reach 2.32. The
        // undersides at 2.1 and 2.25 lie between the two, so they are passed only if the capsule
        // is not stopped by its own raising.
        StaticBox("Beam", {0, k.underside + 0.5f, 3}, {4, 1, 1});  // from z = 2.5 to 3.5
        CharacterController* c = Character({0, 0, 0});
        Settle(c);
        Walk(c, {0, 0, 0.1f}, 60);
        const std::string what = "underside " + std::to_string(k.underside);
        if (k.passes) {
            EXPECT_GT(c->transform().position().z, 4.5f) << what;
            // Still on the floor behind the beam, so it went under and not over.
            EXPECT_NEAR(FeetY(c), 0.02f, 0.03f) << what;
        } else {
            EXPECT_LT(c->transform().position().z, 2.5f) << what << ": its round top stops under the edge";
        }
    }
}

TEST_F(CharacterControllerTest, StopsAtAWall) {
    Ground();
    StaticBox("Wall", {0, 2, 3}, {10, 4, 1});  // face at z = 2.5
    CharacterController* c = Character({0, 0, 0});
    Settle(c);
    Walk(c, {0, 0, 0.2f}, 30);
    EXPECT_NEAR(c->transform().position().z, 2.5f - 0.5f - 0.02f, 0.03f);
    EXPECT_TRUE(Any(c->collisionFlags() & CollisionFlags::Sides));
    EXPECT_TRUE(c->isGrounded());
    bool sawWall = false;
    for (const auto& h : recorder->hits)
        if (h.collider->gameObject().name() == "Wall") {
            sawWall = true;
            EXPECT_NEAR(h.normal.z, -1, 1e-3);
            // The same move also pushes 0.3 down, yet the wall is reported with a purely forward
            // direction: sideways and downward travel are handled as separate parts.
            EXPECT_NEAR(h.moveDirection.z, 1, 1e-3);
        }
    EXPECT_TRUE(sawWall);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallHitAtAnAngle) {
    Ground();
    StaticBox("Wall", {0, 2, 3}, {40, 4, 1});
    CharacterController* c = Character({0, 0, 1.9f});
    Settle(c);
    // The wall stops the z part near 1.98, and the x part may reach at most 20 * 0.1 = 2. Sliding
    // may lose some way but must not add any.
    Walk(c, {0.1f, 0, 0.1f}, 20);  // 45 degrees into the wall
    Vec3 p = c->transform().position();
    EXPECT_LT(p.z, 2.0f);
    EXPECT_GT(p.x, 1.3f);  // most of the sideways part survives
    EXPECT_LE(p.x, 2.0f + 1e-3f);
}

TEST_F(CharacterControllerTest, DoesNotClimbASlopeSteeperThanTheLimit) {
    Ground();
    // A 60 degree ramp rising toward +z.
    StaticBox("Steep", {0, 0, 4}, {6, 0.2f, 8}, 0, Quat::Euler(-60, 0, 0));
    CharacterController* c = Character({0, 0, -2});
    Settle(c);
    // The way is long enough for z = 8, but the 60 degree ramp leaves the floor near z = 3.9 and
    // is over the limit of 45. The feet may rise by little more than a step.
    Walk(c, {0, 0, 0.1f}, 100);
    EXPECT_LT(FeetY(c), 0.35f);
    EXPECT_LT(c->transform().position().z, 4.5f);
}

TEST_F(CharacterControllerTest, ClimbsAGentleSlope) {
    Ground();
    StaticBox("Gentle", {0, 0, 4}, {6, 0.2f, 8}, 0, Quat::Euler(-20, 0, 0));
    CharacterController* c = Character({0, 0, -2});
    Settle(c);
    // Nine units of walking from z = -2 lead to 7, so ending beyond 6.5 means that the 20 degree
    // slope costs hardly any way.
    Walk(c, {0, 0, 0.1f}, 90);
    EXPECT_GT(c->transform().position().z, 6.5f);
    EXPECT_GT(FeetY(c), 1.0f);
    EXPECT_TRUE(c->isGrounded());
}

TEST_F(CharacterControllerTest, HitsACeilingWhenMovingUp) {
    Ground();
    StaticBox("Ceiling", {0, 3.5f, 0}, {10, 1, 10});  // underside at 3
    CharacterController* c = Character({0, 0, 0});
    Settle(c);
    CollisionFlags f = c->Move({0, 2, 0});
    EXPECT_TRUE(Any(f & CollisionFlags::Above));
    // The head is 2 above the feet and stops one skin below the underside, at 2.98.
    EXPECT_NEAR(FeetY(c) + 2, 3 - 0.02f, 0.03f);
    EXPECT_FALSE(c->isGrounded());
}

TEST_F(CharacterControllerTest, TeleportedIntoAWallIsPushedOut) {
    Ground();
    StaticBox("Wall", {0, 2, 3}, {10, 4, 1});  // face at z = 2.5
    CharacterController* c = Character({0, 0, 0});
    Settle(c);
    c->transform().SetPosition({0, 0.02f, 2.3f});  // the capsule sinks 0.3 into the wall
    // The move itself goes straight down, so a change in z can come only from being pushed out of
    // the wall.
    c->Move({0, -0.1f, 0});
    EXPECT_LE(c->transform().position().z, 2.0f + 1e-3f);
    EXPECT_GT(c->transform().position().z, 1.8f);
    EXPECT_TRUE(c->isGrounded());
}

TEST_F(CharacterControllerTest, ControllersBlockEachOther) {
    Ground();
    CharacterController* other = Character({0, 0, 3});
    other->gameObject().SetName("Other");
    Settle(other);
    CharacterController* c = Character({0, 0, 0});
    Settle(c);
    Walk(c, {0, 0, 0.1f}, 40);
    // Two radii of 0.5 keep the centres 1 apart, so a walk that could reach z = 4 ends near 2.
    EXPECT_NEAR(c->transform().position().z, 2, 0.05f);
    EXPECT_NEAR(other->transform().position().z, 3, 1e-4f);  // not pushed
    bool touched = false;
    for (const auto& h : recorder->hits) touched |= h.collider == other;
    EXPECT_TRUE(touched);
}

TEST_F(CharacterControllerTest, VelocityIsTheLastMoveOverTheFrameTime) {
    CharacterController* c = Character({0, 10, 0});
    TimeState& t = Time::state();
    // Set by hand so that the sum is known: 1 unit in 0.5 s is a speed of 2.
    t.deltaTime = 0.5f;
    c->Move({1, 0, 0});
    EXPECT_NEAR(c->velocity().x, 2, 1e-4);
}

TEST_F(CharacterControllerTest, CallbackMayDestroyTheController) {
    Ground();
    CharacterController* c = Character({0, 1, 0});
    class Killer : public Component {
    public:
        void OnControllerColliderHit(const ControllerColliderHit&) override {
            ++calls;
            // The object goes away while its controller's Move is still running, so after this
            // call Move must not touch the controller or its object again.
            DestroyImmediate(&gameObject());
        }
        int calls = 0;
    };
    Killer* k = c->gameObject().AddComponent<Killer>();
    c->Move({0, -3, 0});
    EXPECT_EQ(k->calls, 1);
    StepFrames(2);
}

TEST_F(CharacterControllerTest, IsAColliderForRaysAndBodiesLandOnIt) {
    Ground();
    CharacterController* c = Character({0, 0, 0});
    Settle(c);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider, c);
    EXPECT_NEAR(hit.point.z, -0.5f, 0.02f);
    // The crate comes to rest at the capsule's top, 2.02, plus half its own size of 0.4, which is
    // about 2.2.
    Rigidbody* crate = DynamicBox("Crate", {0, 4, 0}, {0.4f, 0.4f, 0.4f});
    StepFrames(120);
    EXPECT_NEAR(crate->transform().position().y, 2.2f, 0.1f);  // on top of the capsule
    EXPECT_NEAR(FeetY(c), 0.02f, 0.03f);                        // not pushed down
}

TEST_F(CharacterControllerTest, NonFiniteMoveIsRefused) {
    CharacterController* c = Character({0, 0, 0});
    LogCapture log;
    // NaN added to a position would stay there through all later moves, so the whole move is
    // turned down, the position is left alone and the log names the object.
    CollisionFlags f = c->Move({NAN, 0, 0});
    EXPECT_EQ(f, CollisionFlags::None);
    EXPECT_EQ(c->transform().position(), Vec3(0, 0, 0));
    EXPECT_TRUE(log.Contains("Walker"));
}

}  // namespace
}  // namespace brakk::test
