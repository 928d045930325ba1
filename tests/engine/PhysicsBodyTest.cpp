// Rigid bodies: falling and resting, the force modes, drag, constraints, kinematic bodies,
// compound shapes, density, activation and refused input.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/log/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/resources/Template.h"

using namespace eng;

namespace brakk::test {
namespace {

// Fifty steps make one simulated second, which is how the step counts below turn into times.
constexpr float kStep = 0.02f;

// Runs the physics world directly, one fixed step at a time, so results don't depend on frame
// timing. Tests that need whole frames use StepFrames instead.
class PhysicsBodyTest : public PhysicsTest {
protected:
    PhysicsWorld& physics() { return *engine->System<PhysicsWorld>(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) physics().PhysicsStep(kStep);
    }
    // A weightless 1 m cube of the given mass, free of drag.
    Rigidbody* FreeCube(float mass) {
        Rigidbody* b = DynamicBox("Cube", {0, 10, 0}, {1, 1, 1}, mass);
        b->useGravity = false;
        b->angularDrag = 0;
        return b;
    }
};

// One second of falling, then five more to settle. A 1 m crate on ground at y = 0 rests with its
// centre at 0.5, and must then fall asleep rather than jitter.
TEST_F(PhysicsBodyTest, FallingBodyLandsAndComesToRest) {
    Ground();
    Rigidbody* b = DynamicBox("Crate", {0, 5, 0});
    Steps(50);
    EXPECT_LT(b->transform().position().y, 4);  // it fell
    Steps(250);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(b->velocity().Length(), 0, 0.05f);
    EXPECT_TRUE(b->IsSleeping());
}

TEST_F(PhysicsBodyTest, FreeFallFollowsGravity) {
    Rigidbody* b = DynamicBox("Stone", {0, 100, 0});
    b->drag = 0;
    // Gravity changes after the body was created and must still reach it. One second at -20 gives
    // a speed of -20; the body starts high up and there is no ground to stop it.
    Physics::SetGravity({0, -20, 0});
    Steps(50);
    EXPECT_NEAR(b->velocity().y, -20.0f, 0.01f);
    EXPECT_EQ(Physics::gravity(), Vec3(0, -20, 0));
}

// Shared by the force and torque tests; in the latter the expected value is an angular velocity.
struct ForceCase {
    ForceMode mode;
    float expectedDv;  // for a 10 N push on 2 kg over one 0.02 s step
};

TEST_F(PhysicsBodyTest, EachForceModeMatchesItsFormula) {
    // In numbers: Force gives 10 / 2 * 0.02 = 0.1, Acceleration 0.2, Impulse 5 and VelocityChange
    // 10. Mass matters for the first and third, step length for the first two.
    const ForceCase cases[] = {
        {ForceMode::Force, 10.0f / 2 * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const ForceCase& c : cases) {
        Rigidbody* b = FreeCube(2);
        b->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(b->velocity().x, c.expectedDv, 1e-4f) << EnumName(c.mode);
        // A force lasts one step only.
        Steps(1);
        EXPECT_NEAR(b->velocity().x, c.expectedDv, 1e-4f) << EnumName(c.mode);
        Destroy(&b->gameObject());
        // Destroy is deferred, so the flush is needed here. Without it the old cube would still
        // stand where the next one is created, and their contact would spoil the reading.
        engine->world().FlushDestroys();
    }
}

TEST_F(PhysicsBodyTest, EachTorqueModeMatchesItsFormula) {
    // A 1 m cube of mass m has the moment of inertia m / 6 about each axis.
    const float m = 3, inertia = m / 6;
    // With an inertia of 0.5 the expected spins are 2 / 0.5 * 0.02 = 0.08, then 0.04, 4 and 2.
    const ForceCase cases[] = {
        {ForceMode::Force, 2 / inertia * kStep},
        {ForceMode::Acceleration, 2 * kStep},
        {ForceMode::Impulse, 2 / inertia},
        {ForceMode::VelocityChange, 2},
    };
    for (const ForceCase& c : cases) {
        Rigidbody* b = FreeCube(m);
        b->AddTorque({0, 2, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(b->angularVelocity().y, c.expectedDv, 1e-3f) << EnumName(c.mode);
        Destroy(&b->gameObject());
        engine->world().FlushDestroys();
    }
}

// The rotation is written just before the pushes, with no step between, so the relative calls must
// already use the new orientation.
TEST_F(PhysicsBodyTest, RelativeForceAndTorqueUseTheBodysFrame) {
    Rigidbody* b = FreeCube(1);
    b->transform().SetRotation(Quat::Euler(0, 90, 0));  // local +z is world +x
    b->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    b->AddRelativeTorque({1, 0, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(b->velocity().x, 1, 1e-4f);
    EXPECT_NEAR(b->velocity().z, 0, 1e-4f);
    // Local +x points along world -z after the yaw, so the spin shows up on z. The check takes its
    // size and leaves the sign open.
    EXPECT_NEAR(std::fabs(b->angularVelocity().z), 1, 1e-3f);
}

TEST_F(PhysicsBodyTest, ForceAtAPointPushesAndSpins) {
    Rigidbody* b = FreeCube(1);
    // 1 N s sideways at 0.5 m above the centre: dv = 1, dw = r x J / I = 0.5 / (1/6) = 3 about -z.
    b->AddForceAtPosition({1, 0, 0}, {0, 10.5f, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(b->velocity().x, 1, 1e-3f);
    EXPECT_NEAR(b->angularVelocity().z, -3, 1e-2f);
    // The material at the top moves faster than the centre.
    Vec3 top = b->GetPointVelocity(b->worldCenterOfMass() + Vec3{0, 0.5f, 0});
    // A point's velocity is v + w x r. With w = -3 about z and r = 0.5 up, the spin adds 1.5 to
    // the centre's 1, giving 2.5.
    EXPECT_NEAR(top.x, 1 + 3 * 0.5f, 2e-2f);
}

TEST_F(PhysicsBodyTest, DragDecaysVelocityExponentially) {
    Rigidbody* b = FreeCube(1);
    b->drag = 1;
    b->SetVelocity({10, 0, 0});
    Steps(50);
    // One second at drag 1 leaves 10 / e, about 3.68. The tolerance is tight enough to tell this
    // from scaling by 1 - 0.02 in each step, which would give about 3.64.
    EXPECT_NEAR(b->velocity().x, 10 * std::exp(-1.0f), 0.01f);
}

TEST_F(PhysicsBodyTest, ConstraintsFreezeAxes) {
    Rigidbody* b = DynamicBox("Frozen", {0, 10, 0});
    // Constraints are flags and combine with |. Here x and z stay free, so the sideways push still
    // works while gravity and the torque do nothing.
    b->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    b->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    b->AddTorque({5, 5, 5}, ForceMode::VelocityChange);
    Steps(25);
    EXPECT_NEAR(b->transform().position().y, 10, 1e-4f);  // gravity does nothing
    // 1 m/s for 25 steps of 0.02 s is 0.5 m.
    EXPECT_NEAR(b->transform().position().x, 0.5f, 0.01f);
    EXPECT_NEAR(b->angularVelocity().Length(), 0, 1e-5f);
    EXPECT_TRUE(b->transform().rotation() == Quat::Identity() ||
                Quat::Angle(b->transform().rotation(), Quat::Identity()) < 0.01f);

    Rigidbody* all = DynamicBox("Pinned", {5, 10, 0});
    // Placed 5 m away so that the two bodies can't touch.
    all->constraints = RigidbodyConstraints::FreezeAll;
    all->AddForce({3, 3, 3}, ForceMode::Impulse);
    Steps(10);
    EXPECT_NEAR((all->transform().position() - Vec3{5, 10, 0}).Length(), 0, 1e-4f);
}

// A kinematic body ignores gravity and goes where MovePosition sends it, yet it still pushes
// dynamic bodies out of its way.
TEST_F(PhysicsBodyTest, KinematicBodyFollowsItsTransformAndPushesOthers) {
    Ground();
    Rigidbody* pusher = DynamicBox("Pusher", {-3, 0.5f, 0}, {1, 1, 3});
    pusher->isKinematic = true;
    Rigidbody* crate = DynamicBox("Crate", {0, 0.5f, 0});
    Steps(10);
    EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-5f);  // no gravity
    for (int i = 0; i < 100; ++i) {
        // Each target builds on the pose the last step wrote back, so one step must follow each
        // call. A hundred moves of 0.05 m take the pusher from -3 to 2.
        pusher->MovePosition(pusher->transform().position() + Vec3{0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 2, 1e-4f);
    // The pusher's front face ends at 2.5, so a crate in contact has its centre near 3. The bound
    // leaves slack but still proves that it was pushed.
    EXPECT_GT(crate->transform().position().x, 2.4f);
}

// A transform written between steps has to be taken into the simulation before the step. Otherwise
// the step would write its old pose back and undo the move.
TEST_F(PhysicsBodyTest, WritingTheTransformTeleportsADynamicBody) {
    Rigidbody* b = FreeCube(1);
    b->transform().SetPosition({7, 8, 9});
    Steps(1);
    EXPECT_NEAR((b->transform().position() - Vec3{7, 8, 9}).Length(), 0, 1e-4f);
    EXPECT_NEAR((b->position() - Vec3{7, 8, 9}).Length(), 0, 1e-4f);
}

TEST_F(PhysicsBodyTest, ChildCollidersMakeOneCompoundBody) {
    Ground();
    GameObject* root = GameObject::Create("Cart");
    root->transform().SetPosition({0, 3, 0});
    // The body exists before any collider does; the wheels added afterwards under it must still
    // join it.
    auto* body = root->AddComponent<Rigidbody>();
    for (float x : {-1.0f, 1.0f}) {
        GameObject* wheel = GameObject::Create(x < 0 ? "WheelL" : "WheelR", &root->transform());
        wheel->transform().SetLocalPosition({x, 0, 0});
        wheel->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    }
    Steps(150);
    // The wheels are 0.5 m cubes level with the root, so the root comes to rest at half their
    // height, 0.25.
    EXPECT_NEAR(root->transform().position().y, 0.25f, 0.03f);
    EXPECT_NEAR(body->centerOfMass().x, 0, 1e-4f);
    RaycastHit hit;
    // The ray goes down through the right wheel. The hit names the child that owns the collider,
    // while the rigid body is the one on the root.
    ASSERT_TRUE(Physics::Raycast({1, 5, 0}, Vec3::Down(), hit, 10));
    EXPECT_EQ(hit.collider->gameObject().name(), "WheelR");
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_EQ(hit.collider->attachedRigidbody(), body);
}

TEST_F(PhysicsBodyTest, CentreOfMassCanBeSetAndMovesWithTheBody) {
    Rigidbody* b = FreeCube(1);
    b->SetCenterOfMass({0, -0.4f, 0});
    Steps(1);
    // The centre of mass is given in the body's own space: 10 - 0.4 = 9.6 in the world. Setting it
    // must not shift the transform.
    EXPECT_NEAR((b->worldCenterOfMass() - Vec3{0, 9.6f, 0}).Length(), 0, 1e-4f);
    EXPECT_NEAR((b->transform().position() - Vec3{0, 10, 0}).Length(), 0, 1e-4f);
    b->AddTorque({0, 0, 1}, ForceMode::VelocityChange);
    Steps(25);
    // It turns about the centre of mass, so that point stays put.
    EXPECT_NEAR((b->worldCenterOfMass() - Vec3{0, 9.6f, 0}).Length(), 0, 1e-3f);
}

TEST_F(PhysicsBodyTest, DensityGivesMassFromVolume) {
    Rigidbody* b = DynamicBox("Debris", {0, 10, 0}, {2, 1, 1});
    b->SetDensity(2.75f);
    // The box holds 2 m3, so the mass is 2 * 2.75 = 5.5. Doubling the scale on all three axes
    // makes the volume 16, which at density 1 gives 16.
    EXPECT_NEAR(b->mass, 5.5f, 1e-4f);
    b->gameObject().transform().SetLocalScale({2, 2, 2});
    b->SetDensity(1);
    EXPECT_NEAR(b->mass, 16, 1e-3f);
}

// Activation takes effect at once: the counts and raycasts below run without a step between. The
// count of 1 also shows that the static ground isn't a body.
TEST_F(PhysicsBodyTest, BodiesComeAndGoWithTheirObjectsActivation) {
    Ground();
    Rigidbody* b = DynamicBox("Crate", {0, 5, 0});
    Steps(1);
    EXPECT_EQ(physics().bodyCount(), 1u);
    b->gameObject().SetActive(false);
    EXPECT_EQ(physics().bodyCount(), 0u);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, Vec3::Down(), hit, 30));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    b->gameObject().SetActive(true);
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, Vec3::Down(), hit, 30));
    EXPECT_EQ(hit.collider->gameObject().name(), "Crate");
    // DestroyImmediate needs no flush, unlike Destroy.
    DestroyImmediate(&b->gameObject());
    EXPECT_EQ(physics().bodyCount(), 0u);
    // One more step makes sure that the world no longer reaches for the destroyed body.
    Steps(1);
}

TEST_F(PhysicsBodyTest, NestedBodiesEachKeepTheirOwnPose) {
    // A thrown corpse: a bone with its own body under a body, the bone's body made first.
    GameObject* torso = GameObject::Create("Torso");
    torso->transform().SetPosition({0, 10, 0});
    GameObject* arm = GameObject::Create("Arm", &torso->transform());
    arm->transform().SetLocalPosition({3, 0, 0});
    arm->AddComponent<BoxCollider>();
    Rigidbody* armBody = arm->AddComponent<Rigidbody>();
    armBody->useGravity = false;
    torso->AddComponent<BoxCollider>();
    Rigidbody* torsoBody = torso->AddComponent<Rigidbody>();
    torsoBody->useGravity = false;
    Steps(1);
    // Both bodies move 5 m/s for 0.2 s, which is 1 m, in opposite directions.
    torsoBody->SetVelocity({0, 5, 0});
    armBody->SetVelocity({0, -5, 0});
    Steps(10);
    EXPECT_NEAR((torso->transform().position() - Vec3{0, 11, 0}).Length(), 0, 1e-3f);
    // Writing the torso's pose also moves its child transforms, so the arm's own pose has to win
    // over that. If it were carried along as well, it would end at 10 instead of 9.
    EXPECT_NEAR((arm->transform().position() - Vec3{3, 9, 0}).Length(), 0, 1e-3f);
    EXPECT_NEAR((armBody->position() - Vec3{3, 9, 0}).Length(), 0, 1e-3f);
}

TEST_F(PhysicsBodyTest, RemovingTheBodyLeavesItsCollidersStatic) {
    Rigidbody* b = DynamicBox("Crate", {0, 5, 0});
    Collider* box = b->GetComponent<BoxCollider>();
    Steps(1);
    // This destroys the component, not its object, so the box collider stays behind and becomes
    // static where it is.
    Destroy(b);
    engine->world().FlushDestroys();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Steps(20);
    EXPECT_NEAR(box->transform().position().y, 5 - 9.81f * 0.02f * 0.02f, 1e-3f);  // fell one step, then stopped
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, Vec3::Down(), hit, 30));
    EXPECT_EQ(hit.collider, box);
}

// An unmoving mesh collides as its triangles. On a rigid body the mesh is replaced by its convex
// hull, which is reported in the log.
TEST_F(PhysicsBodyTest, StaticMeshColliderAndMeshOnABodyAsItsHull) {
    // A 10 x 10 quad at y = 0.
    std::vector<Vec3> quad = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshCollider>()->SetMesh(quad, {0, 1, 2, 0, 2, 3});
    // A tetrahedron on a body.
    GameObject* rock = GameObject::Create("Rock");
    rock->transform().SetPosition({0, 3, 0});
    LogCapture log;
    rock->AddComponent<MeshCollider>()->SetMesh({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}, {0, 1, 0}},
                                                {0, 1, 2, 0, 1, 3, 1, 2, 3, 2, 0, 3});
    rock->AddComponent<Rigidbody>();
    Steps(200);
    EXPECT_TRUE(log.Contains("convex hull"));
    // The rock's lowest vertices are at local y = 0, so its origin ends up level with the floor.
    EXPECT_NEAR(rock->transform().position().y, 0, 0.05f);
    RaycastHit hit;
    // Cast at (3, 3), well clear of the rock near the origin, so the floor is what it meets, 5 m
    // down.
    ASSERT_TRUE(Physics::Raycast({3, 5, 3}, Vec3::Down(), hit, 10));
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
}

TEST_F(PhysicsBodyTest, CollidersTakeTheObjectsMesh) {
    // A tall thin block standing on y = 0, built by code.
    GameObject* post = GameObject::Create("Post");
    post->transform().SetPosition({0, 0, 0});
    Mesh& m = post->AddComponent<MeshFilter>()->mesh();
    m.SetVertices({{-0.25f, 0, -0.25f}, {0.25f, 0, -0.25f}, {0.25f, 3, 0.25f}, {-0.25f, 3, 0.25f}});
    m.SetTriangles({0, 1, 2, 0, 2, 3});
    // The box's expected size comes from the extent of the vertices set just above.
    m.RecalculateBounds();
    auto* box = post->AddComponent<BoxCollider>();
    RaycastHit hit;
    // No step has run, so the query itself must work with colliders that were only just added. The
    // top of the mesh is at y = 3.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vec3::Down(), hit, 20));
    EXPECT_NEAR(hit.point.y, 3, 1e-3f);
    // The fitted size and centre can be read from the fields: vertices from 0 to 3 give a height
    // of 3 and a centre of 1.5.
    EXPECT_NEAR(box->size.y, 3, 1e-5f);
    EXPECT_NEAR(box->center.y, 1.5f, 1e-5f);
    // A size set right after adding wins over the mesh.
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetPosition({5, 0, 0});
    crate->AddComponent<MeshFilter>()->mesh() = m;
    // The centre has to stay at 0 along with the given size: the top is then at 0.5. With the
    // mesh's centre of 1.5 it would be at 2.
    crate->AddComponent<BoxCollider>()->size = {1, 1, 1.5f};
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, Vec3::Down(), hit, 20));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    // A mesh collider uses the filter's primitive (built as a template builds it: inactive first).
    GameObject* block = GameObject::Create("Block");
    // The collider is added before the filter and its primitive, so it can't look for its mesh on
    // being added. Activating the finished object must do it.
    block->SetActive(false);
    block->transform().SetPosition({10, 0, 0});
    block->transform().SetLocalScale({2, 2, 2});
    block->AddComponent<MeshCollider>();
    block->AddComponent<MeshFilter>()->primitive = "Box";
    block->SetActive(true);
    ASSERT_TRUE(Physics::Raycast({10, 10, 0}, Vec3::Down(), hit, 20));
    // A unit box scaled by 2 reaches 1 above its centre at y = 0.
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
}

// Follows the fields from JSON into live components and then lets the barrel fall, so that the
// values are also shown to work in the simulation.
TEST_F(PhysicsBodyTest, TemplatesSetPhysicsFields) {
    Ground();
    Template t = Template::Parse(R"({"name": "Barrel", "position": [0, 4, 0], "components": [
        {"class": "BoxCollider", "size": [1, 2, 1], "isTrigger": false, "material": "ObjectPhysics_Material"},
        {"class": "Rigidbody", "mass": 30, "drag": 0.5, "angularDrag": 1, "useGravity": true,
         "isKinematic": false, "constraints": 112}]})",
                                 "Barrel.json");
    GameObject* g = Instantiate(t);
    auto* body = g->GetComponent<Rigidbody>();
    auto* box = g->GetComponent<BoxCollider>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 30);
    // The template stores the constraints as a plain number, and 112 has to equal the
    // FreezeRotation flags. Renumbering that enum would change what existing templates mean.
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotation);
    ASSERT_NE(box->material(), nullptr);
    EXPECT_FLOAT_EQ(box->material()->bounciness, 0.05f);
    Steps(150);
    EXPECT_NEAR(g->transform().position().y, 1, 0.03f);  // stands on its 2 m height
}

// Compares an interpolated body with a plain one at the same speed. The first must advance evenly
// in each frame, the second moves just when a step runs.
TEST_F(PhysicsBodyTest, InterpolatedBodyMovesEveryFrameBetweenSteps) {
    // 60 frames per second over 50 steps per second: some frames have no step.
    Time::SetFixedDeltaTime(0.02f);
    Rigidbody* smooth = FreeCube(1);
    smooth->interpolation = RigidbodyInterpolation::Interpolate;
    Rigidbody* plain = DynamicBox("Plain", {0, 20, 0});
    plain->useGravity = false;
    StepFrames(1);
    smooth->SetVelocity({6, 0, 0});
    plain->SetVelocity({6, 0, 0});
    // A few frames pass before measuring, so the interpolation is past the start of the motion.
    StepFrames(5);
    float lastSmooth = smooth->transform().position().x, lastPlain = plain->transform().position().x;
    int stillFrames = 0;
    // Thirty frames are half a second and hold about 25 steps, so around five frames have none. At
    // 6 m/s the smooth body should advance 0.1 m in each frame.
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        float s = smooth->transform().position().x, p = plain->transform().position().x;
        EXPECT_NEAR(s - lastSmooth, 6.0f / 60, 0.02f) << i;
        // Exact equality works because nothing writes the plain body's transform in a frame
        // without a step.
        stillFrames += p == lastPlain;
        lastSmooth = s;
        lastPlain = p;
    }
    EXPECT_GT(stillFrames, 3);  // the plain body stands still in frames without a step
    // It trails the simulation by less than a step; the physics step sees the true pose.
    class StepProbe : public Component {
    public:
        // Records what game code sees during a fixed step, when the transform must hold the
        // simulated pose and not the interpolated one drawn between steps.
        void FixedUpdate() override { seen = transform().position().x; }
        float seen = 0;
    };
    auto* probe = smooth->gameObject().AddComponent<StepProbe>();
    float trueX = 0;
    // A frame may pass without a step, so up to three are tried. The body's position is taken
    // before each frame, since the step that follows moves it on.
    for (int i = 0; i < 3 && probe->seen == 0; ++i) {
        trueX = smooth->position().x;
        StepFrames(1);
    }
    ASSERT_NE(probe->seen, 0);
    EXPECT_FLOAT_EQ(probe->seen, trueX);
    // Code still teleports it.
    EXPECT_LT(smooth->position().x - smooth->transform().position().x, 6 * 0.02f + 1e-4f);
    // The interpolation writes this transform too, so the engine has to tell a write by game code
    // from its own and treat it as a teleport.
    smooth->transform().SetPosition({0, 50, 0});
    StepFrames(1);
    EXPECT_NEAR(smooth->transform().position().y, 50, 1e-3f);
}

TEST_F(PhysicsBodyTest, BouncinessCombinesWithTheGround) {
    auto bouncy = std::make_shared<PhysicsMaterial>();
    bouncy->bounciness = 1;
    // Maximum lets the ball's bounciness of 1 win over whatever lower value the ground has.
    bouncy->bounceCombine = PhysicsMaterialCombine::Maximum;
    GameObject* ground = Ground();
    Rigidbody* ball = DynamicBox("Ball", {0, 3, 0});
    ball->GetComponent<BoxCollider>()->SetMaterial(bouncy);
    Rigidbody* dull = DynamicBox("Dull", {5, 3, 0});
    float bestBall = 0, bestDull = 0;
    Steps(45);  // both have landed
    // Falling 2.5 m takes about 0.71 s, or 36 steps, so measuring after 45 leaves the drop itself
    // out. The next 60 steps include the top of the rebound, which comes around step 72.
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        bestBall = std::max(bestBall, ball->transform().position().y);
        bestDull = std::max(bestDull, dull->transform().position().y);
    }
    EXPECT_GT(bestBall, 2.0f);
    // A box that stays down has its centre near 0.5, so 0.6 allows just a tiny hop.
    EXPECT_LT(bestDull, 0.6f);
    (void)ground;
}

TEST_F(PhysicsBodyTest, MaterialCombineModes) {
    using C = PhysicsMaterialCombine;
    struct Case {
        C a, b;
        float expected;
    } cases[] = {{C::Average, C::Average, 0.5f}, {C::Minimum, C::Average, 0.2f}, {C::Multiply, C::Minimum, 0.16f},
                 {C::Average, C::Maximum, 0.8f}};
    // When the two materials ask for different modes, one mode wins: Minimum and Maximum over
    // Average, Multiply over Minimum. For the third case that gives 0.2 * 0.8 = 0.16. The winner
    // may be on either side.
    for (const Case& c : cases) EXPECT_NEAR(PhysicsMaterial::Combine(0.2f, c.a, 0.8f, c.b), c.expected, 1e-5f);
}

TEST_F(PhysicsBodyTest, PhysicsMaterialLoadsByName) {
    auto m = PhysicsMaterial::Load("PhysicMaterials/ObjectPhysics_Material");
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->dynamicFriction, 0.5f);
    EXPECT_FLOAT_EQ(m->staticFriction, 0.1f);
    EXPECT_FLOAT_EQ(m->bounciness, 0.05f);
    LogCapture log;
    // An unknown name gives a null pointer and a log line naming it, not an exception.
    EXPECT_EQ(PhysicsMaterial::Load("PhysicMaterials/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Nothing"));
}

TEST_F(PhysicsBodyTest, BadMassIsRefusedAndNamed) {
    Rigidbody* b = DynamicBox("Anvil", {0, 10, 0}, {1, 1, 1}, 4);
    // The first step lets the world take in the good mass of 4, the value it must fall back to
    // below.
    Steps(1);
    // NAN needs its own case: it compares false with everything, so a check for mass <= 0 alone
    // would let it through.
    for (float bad : {0.0f, -1.0f, NAN}) {
        LogCapture log;
        b->mass = bad;
        // The mass is a plain field, so a bad value can't be refused when it is written. The step
        // finds it, logs the object's name and puts the last good mass back.
        Steps(1);
        EXPECT_TRUE(log.Contains("Anvil")) << bad;
        EXPECT_FLOAT_EQ(b->mass, 4) << bad;
    }
    b->useGravity = false;
    b->AddForce({4, 0, 0}, ForceMode::Impulse);
    Steps(1);
    // An impulse of 4 on 4 kg gives 1 m/s; any other mass in the simulation would show here.
    EXPECT_NEAR(b->velocity().x, 1, 1e-4f);  // still 4 kg
}

TEST_F(PhysicsBodyTest, BadColliderSizesAreRefusedAndNamed) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*make)(GameObject&);
    } cases[] = {
        {"ZeroBox", [](GameObject& g) { g.AddComponent<BoxCollider>()->size = {0, 1, 1}; }},
        {"NegativeBox", [](GameObject& g) { g.AddComponent<BoxCollider>()->size = {1, -2, 1}; }},
        {"ZeroSphere", [](GameObject& g) { g.AddComponent<SphereCollider>()->radius = 0; }},
        {"FlatCapsule", [](GameObject& g) { g.AddComponent<CapsuleCollider>()->height = -1; }},
        {"EmptyMesh", [](GameObject& g) { g.AddComponent<MeshCollider>(); }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        GameObject* g = GameObject::Create(c.name);
        c.make(*g);
        // The ray passes through the place where the collider would be. It must miss, and the
        // query alone must already cause the log line checked next.
        EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vec3::Down(), 10)) << c.name;
        EXPECT_TRUE(log.Contains(c.name)) << c.name;
        Steps(2);
        // The count covers the raycast and both steps, so a refused shape must be remembered
        // instead of being tried and reported again.
        EXPECT_EQ(log.Count(c.name), 1) << c.name;  // once, not every step
        DestroyImmediate(g);
    }
}

// A single NaN inside the solver can spread to other bodies through contacts, so bad values must
// be stopped at the border. Each refused call names the object.
TEST_F(PhysicsBodyTest, NonFinitePositionAndForceNeverReachTheSimulation) {
    Ground();
    Rigidbody* b = DynamicBox("Probe", {0, 5, 0});
    Steps(1);
    const Vec3 before = b->position();
    LogCapture log;
    b->transform().SetPosition({NAN, 0, 0});
    b->AddForce({0, INFINITY, 0});
    b->SetVelocity({NAN, 0, 0});
    Steps(1);
    EXPECT_GE(log.Count("Probe"), 3);
    EXPECT_TRUE(b->position().IsFinite());
    // The body keeps its last good pose and simply falls on. Early in the fall, one step moves it
    // less than 1 cm.
    EXPECT_NEAR((b->position() - before).Length(), 0, 0.05f);
    EXPECT_TRUE(b->velocity().IsFinite());
    // Objects born at a non-finite place are not built until they move somewhere real.
    Rigidbody* lost = DynamicBox("Lost", {0, NAN, 0});
    GameObject* wall = StaticBox("LostWall", {INFINITY, 0, 0}, {1, 1, 1});
    Steps(2);
    // The quotes matter: a bare Lost would also match LostWall.
    EXPECT_TRUE(log.Contains("'Lost'"));
    EXPECT_TRUE(log.Contains("'LostWall'"));
    lost->transform().SetPosition({-3, 5, 0});
    wall->transform().SetPosition({0, 0.5f, 8});
    // With finite positions both objects are built in this step: the box begins to fall, and the
    // wall can be hit by the ray below.
    Steps(1);
    EXPECT_LT(lost->transform().position().y, 5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, Vec3::Forward(), hit, 20));
    EXPECT_EQ(hit.gameObject(), wall);
    // The rest of the world is unharmed.
    Rigidbody* other = DynamicBox("Other", {3, 2, 0});
    // Two seconds let the new box fall from 2 to its resting height of 0.5, which shows that the
    // ground and the solver still work.
    Steps(100);
    EXPECT_TRUE(other->transform().position().IsFinite());
    EXPECT_NEAR(other->transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace brakk::test
