// Area damage: the growing sphere's fading damage, each thing hurt once, the receivers by layer,
// the vehicle that set off the blast spared through its own parts, the push on bodies.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "world/AreaDamage.h"
#include "world/CombatEffectsFixture.h"

namespace brakk::test {
namespace {

using AreaDamageTest = CombatEffectsTest;

// The expected damage follows a straight fade from the starting radius to the final one. At 9 m
// that is 10 * (1 - (9 - 3) / (15 - 3)) = 5, and at 14 m about 0.8. The tolerance of 0.6 leaves
// room for growth in whole frames and for boxes that are touched at their near face.
TEST_F(AreaDamageTest, DamageFadesWithDistanceAsTheSphereGrowsAndEachThingIsHurtOnce) {
    // Plain keeps the defaults: 10 damage, radius 3 growing to 15 over 0.3 s.
    DamageProbe* centre = Thing(eng::layer::Enemies, {0, 0, 0});
    DamageProbe* mid = Thing(eng::layer::Enemies, {9, 0, 0});
    DamageProbe* edge = Thing(eng::layer::Enemies, {0, 0, 14});
    // The box is 0.2 wide, so its near face is at 15.9, outside the final radius of 15.
    DamageProbe* beyond = Thing(eng::layer::Enemies, {16, 0, 0});
    // The Ref turns false once its object is destroyed, which lets the last check of this test see
    // that the sphere is gone without touching a dead pointer.
    eng::Ref<eng::GameObject> sphere = AreaDamageManager::AddAreaDamage("Plain", {0, 0, 0});
    ASSERT_TRUE(sphere);
    EXPECT_EQ(sphere->name(), "AreaDamage1");
    EXPECT_EQ(sphere->transform().parent(), &ImpactManager::EffectsHolder().transform());
    // Thirty frames are half a second at 60 a second, longer than the sphere's life of 0.3 s.
    engine->RunFrames(30);
    ASSERT_EQ(centre->hits.size(), 1u);
    ASSERT_EQ(mid->hits.size(), 1u);
    ASSERT_EQ(edge->hits.size(), 1u);
    EXPECT_TRUE(beyond->hits.empty());
    EXPECT_NEAR(centre->hits[0].damage, 10, 0.01f);
    EXPECT_NEAR(mid->hits[0].damage, 5, 0.6f);
    EXPECT_NEAR(edge->hits[0].damage, 1, 0.6f);
    EXPECT_NEAR(edge->hits[0].direction.z, 1, 1e-4f) << "away from the centre";
    EXPECT_FALSE(sphere) << "ended after its life";
}

TEST_F(AreaDamageTest, TheReceiverComesFromTheLayer) {
    const struct {
        int layer;
        bool hurt;
    } cases[] = {
        {eng::layer::Brakk, true},  {eng::layer::Enemies, true},       {eng::layer::Buildings, true},
        {eng::layer::Destructibles, true}, {eng::layer::Vehicles, true}, {eng::layer::Default, false},
    };
    std::vector<DamageProbe*> probes;
    // All probes share one spot, so distance cannot explain a difference between them and only the
    // layer decides.
    for (const auto& c : cases) probes.push_back(Thing(c.layer, {1, 0, 0}));
    AreaDamageManager::AddAreaDamage("Small", {0, 0, 0});
    engine->RunFrames(30);
    for (size_t i = 0; i < probes.size(); ++i)
        EXPECT_EQ(probes[i]->hits.size(), cases[i].hurt ? 1u : 0u) << eng::Layers::LayerToName(cases[i].layer);
}

TEST_F(AreaDamageTest, AVehiclesOwnBlastSparesItThroughItsPartsButNotThroughItsOwnCollider) {
    // This holder is the root under which both vehicles stand. A part's hit is passed up to the
    // vehicle below the root, so the tree's depth matters here.
    auto* holder = eng::GameObject::Create("Vehicles");
    // A car whose collider sits on a child, and a tank whose body is its own collider.
    DamageProbe* car = Thing(eng::layer::Vehicles, {0, 0, 0}, holder, true, "Car", false);
    // The body has a collider but no probe, while the car above it has a probe but no collider. A
    // hit recorded on the car must therefore have come up from this child.
    Thing(eng::layer::Vehicles, {0, 0, 0}, &car->gameObject(), false, "CarBody");
    DamageProbe* tank = Thing(eng::layer::Vehicles, {2, 0, 0}, holder, true, "Tank");
    engine->RunFrames(1);

    // The blast lies 1 m from both vehicles, so reach cannot be why one is hurt and the other is
    // not.
    AreaDamageManager::AddAreaDamage("Small", {1, 0, 0}, &car->gameObject());
    engine->RunFrames(30);
    EXPECT_TRUE(car->hits.empty()) << "its own explosion";
    EXPECT_EQ(tank->hits.size(), 1u);

    // The hit lists are not cleared between the blasts, so the counts below add up: the car goes
    // from 0 to 1 and the tank from 1 to 2.
    AreaDamageManager::AddAreaDamage("Small", {1, 0, 0}, &tank->gameObject());
    engine->RunFrames(30);
    EXPECT_EQ(car->hits.size(), 1u) << "another's explosion, through its body";
    EXPECT_EQ(tank->hits.size(), 2u) << "a collider on the vehicle itself is hurt whoever set it off";
    ASSERT_FALSE(car->hits.empty());
    EXPECT_EQ(car->hits[0].sender.Get(), &tank->gameObject());

    // A vehicle's part with no vehicle above it below the root takes nothing.
    DamageProbe* loose = Thing(eng::layer::Vehicles, {0, 0, 5}, nullptr, true, "Wreck", false);
    // Here Wreck is itself the root, so the search upwards from its part finds no vehicle below
    // the root.
    Thing(eng::layer::Vehicles, {0, 0, 5}, &loose->gameObject(), false, "WreckPart");
    AreaDamageManager::AddAreaDamage("Small", {0, 0, 5});
    engine->RunFrames(30);
    EXPECT_TRUE(loose->hits.empty());
}

TEST_F(AreaDamageTest, BodiesArePushedUpAndAwayFromTheBlast) {
    auto* crate = eng::GameObject::Create("Crate");
    crate->transform().SetPosition({3, 0.5f, 0});
    crate->AddComponent<eng::BoxCollider>();
    auto* body = crate->AddComponent<eng::Rigidbody>();
    body->mass = 20;
    auto* ground = eng::GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->size = {100, 1, 100};
    // The crate gets ten frames to settle on the ground, whose top is at y = 0, so that the speed
    // read later comes from the blast and not from falling.
    engine->RunFrames(10);
    // The blast is level with the crate's centre, so a push straight from it would have no upward
    // part.
    AreaDamageManager::AddAreaDamage("Small", {0, 0.5f, 0});
    engine->RunFrames(10);
    eng::Vec3 v = body->velocity();
    EXPECT_GT(v.Length(), 1);
    EXPECT_GT(v.x, 0.3f) << "away";
    EXPECT_GT(v.y, v.x) << "and more up, from a point below the blast";
    // Crate and blast both lie at z = 0, so the push has no sideways part. A fifth of the x speed
    // is allowed for drift as the crate tumbles.
    EXPECT_NEAR(v.z, 0, std::fabs(v.x) * 0.2f);
    EXPECT_GT(body->angularVelocity().Length(), 0.1f) << "tumbling";
}

TEST_F(AreaDamageTest, AnUnknownSetLogsOnceAndStartsNothing) {
    eng::LogCapture log;
    // Both calls return null, but only the first one logs, so the count is 1 after two tries.
    EXPECT_EQ(AreaDamageManager::AddAreaDamage("Nuke", {0, 0, 0}), nullptr);
    EXPECT_EQ(AreaDamageManager::AddAreaDamage("Nuke", {0, 0, 0}), nullptr);
    EXPECT_EQ(log.Count("Nuke"), 1);
}

}  // namespace
}  // namespace brakk::test
