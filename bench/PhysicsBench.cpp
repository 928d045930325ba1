// Physics costs: a step of 500 resting boxes through our layer and through raw Bullet, ray casts
// into a field of 2,000 static boxes, and 100 capsule controllers moving one frame.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/math/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

using namespace eng;

namespace {

// Simulated seconds per step in both box benchmarks; their 100 settling steps make up the two
// seconds.
constexpr float kStep = 0.02f;

EngineConfig Headless() {
    EngineConfig c;
    c.headless = true;
    return c;
}

// p is the centre and size the full edge lengths: height 1 at y = -0.5 puts the top face at y = 0.
// Without a Rigidbody added by the caller the box is static scenery.
GameObject* Box(const Vec3& p, const Vec3& size) {
    GameObject* g = GameObject::Create("Box");
    g->transform().SetPosition(p);
    g->AddComponent<BoxCollider>()->size = size;
    return g;
}

// 500 unit boxes in a grid, just above the ground, settled for two seconds so they rest awake
// (sleeping is switched off in both worlds so every step does the full work).
void OurBoxes(benchmark::State& state) {
    Engine engine(Headless());
    PhysicsWorld& world = *engine.System<PhysicsWorld>();
    Box({0, -0.5f, 0}, {200, 1, 200});
    std::vector<Rigidbody*> bodies;
    // 25 columns by 20 rows, 2 apart, so unit boxes never touch each other: i = 26 lands at x =
    // -23, z = -18. RawBulletBoxes repeats these formulas, and both must change together to stay
    // comparable.
    for (int i = 0; i < 500; ++i)
        bodies.push_back(Box({(i % 25) * 2.0f - 25, 0.5f, (i / 25) * 2.0f - 20}, {1, 1, 1})->AddComponent<Rigidbody>());
    world.Sync();
    for (int i = 0; i < 100; ++i) world.PhysicsStep(kStep);
    for (Rigidbody* b : bodies) b->WakeUp();
    for (auto _ : state) {
        // Waking is part of the timed work here and in RawBulletBoxes, so both sides pay for 500
        // calls per step.
        for (Rigidbody* b : bodies) b->WakeUp();
        world.PhysicsStep(kStep);
    }
}
BENCHMARK(OurBoxes)->Unit(benchmark::kMicrosecond);

// The baseline for OurBoxes: the same ground, grid, step length and settling, built on Bullet
// alone. Bullet's world keeps plain pointers to the configuration, dispatcher, broadphase and
// solver, so they are declared before it and destroyed after it.
void RawBulletBoxes(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet takes half extents, so this is the 200 x 1 x 200 ground of OurBoxes.
    btBoxShape groundShape(btVector3(100, 0.5f, 100));
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    // Static group, with a mask of everything but static, so the ground is paired with the moving
    // boxes but never with other static objects.
    world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    // Each body gets a compound of one box, as in our layer.
    std::vector<std::unique_ptr<btCompoundShape>> shapes;
    // Declared after shapes so that the bodies, which point at those shapes, are destroyed first.
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < 500; ++i) {
        auto c = std::make_unique<btCompoundShape>();
        c->addChildShape(btTransform::getIdentity(), &box);
        btVector3 inertia;
        // Bullet does not derive inertia from the mass by itself; left at zero, the boxes could
        // not rotate.
        c->calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, c.get(), inertia);
        auto b = std::make_unique<btRigidBody>(info);
        // With no motion state to read a start pose from, the pose is set on the body directly,
        // before it joins the world.
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                         btVector3((i % 25) * 2.0f - 25, 0.5f, (i / 25) * 2.0f - 20)));
        world.addRigidBody(b.get());
        shapes.push_back(std::move(c));
        bodies.push_back(std::move(b));
    }
    // Zero substeps makes Bullet advance by exactly kStep in one step. Its default would run a
    // fixed 1/60 s step and carry the rest of the 0.02 s over to later calls.
    for (int i = 0; i < 100; ++i) world.stepSimulation(kStep, 0);
    for (auto _ : state) {
        for (auto& b : bodies) b->activate(true);
        world.stepSimulation(kStep, 0);
    }
    // The bodies are destroyed before the world, being declared after it, so they must leave it
    // first.
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&ground);
}
BENCHMARK(RawBulletBoxes)->Unit(benchmark::kMicrosecond);

// A city-like field: 2,000 boxes of building sizes on a 2 km square.
void RaycastsIntoCity(benchmark::State& state) {
    Engine engine(Headless());
    Box({0, -0.5f, 0}, {2000, 1, 2000});
    for (int i = 0; i < 2000; ++i) {
        // The centre goes at half the height, which stands each building on the ground at y = 0.
        float h = Random::Range(5.0f, 40.0f);
        Box({Random::Range(-1000.0f, 1000.0f), h * 0.5f, Random::Range(-1000.0f, 1000.0f)},
            {Random::Range(8.0f, 30.0f), h, Random::Range(8.0f, 30.0f)});
    }
    // No frame runs between creating the boxes and casting, so their poses are passed to physics
    // explicitly.
    Physics::SyncTransforms();
    std::vector<Vec3> from, dir;
    for (int i = 0; i < 1000; ++i) {
        // Rays are drawn before timing, so the loop measures casting alone. The small vertical
        // range keeps most of them close to level, running through the buildings rather than into
        // the sky or ground.
        from.push_back({Random::Range(-900.0f, 900.0f), Random::Range(1.0f, 30.0f), Random::Range(-900.0f, 900.0f)});
        dir.push_back(Vec3{Random::Range(-1.0f, 1.0f), Random::Range(-0.2f, 0.2f), Random::Range(-1.0f, 1.0f)}.Normalized());
    }
    int hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        for (int i = 0; i < 1000; ++i) hits += Physics::Raycast(from[i], dir[i], hit, 500, 0xEC01);
    }
    benchmark::DoNotOptimize(hits);
    // Hits per ray over the whole run: 2,400 hits in 3 iterations give 0.8.
    state.counters["hit share"] = hits / (1000.0 * state.iterations());
}
BENCHMARK(RaycastsIntoCity)->Unit(benchmark::kMicrosecond);

void HundredControllersOneFrame(benchmark::State& state) {
    Engine engine(Headless());
    Box({0, -0.5f, 0}, {400, 1, 400});
    for (int i = 0; i < 200; ++i)
        Box({Random::Range(-100.0f, 100.0f), 1, Random::Range(-100.0f, 100.0f)}, {3, 2, 3});
    std::vector<CharacterController*> controllers;
    for (int i = 0; i < 100; ++i) {
        GameObject* g = GameObject::Create("Walker");
        g->transform().SetPosition({(i % 10) * 8.0f - 40, 0.1f, (i / 10) * 8.0f - 40});
        auto* c = g->AddComponent<CharacterController>();
        c->center = {0, 1, 0};
        controllers.push_back(c);
    }
    // An untimed move down closes the 0.1 gap to the ground, so the timed moves do not begin with
    // a fall.
    for (CharacterController* c : controllers) c->Move({0, -0.5f, 0});
    int frame = 0;
    for (auto _ : state) {
        // Sixty frames one way and sixty back: up to 6 units in x and 3 in z, so the walkers stay
        // on the field however long the run. The constant downward part of the move keeps ground
        // contact in the measured work.
        float s = (frame++ % 120) < 60 ? 0.1f : -0.1f;
        for (CharacterController* c : controllers) c->Move({s, -0.3f, s * 0.5f});
    }
}
BENCHMARK(HundredControllersOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
