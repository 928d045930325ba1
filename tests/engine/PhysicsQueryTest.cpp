// Ray casts, line casts, sphere casts and overlaps against a small street: masks, triggers,
// distances, and changes seen without waiting for a step.
#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/log/Log.h"

using namespace eng;

namespace brakk::test {
namespace {

// Four boxes stand in line along +z in front of the eye, so what a cast reports depends only on
// which of them its mask, trigger setting and length let through. The eye is at y = 1 and the
// ground's top at y = 0, so a level ray never meets the ground.
class PhysicsQueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Ground();
        StaticBox("Hidden", {0, 1, 3}, {2, 2, 1}, layer::IgnoreRaycast);  // faces at z = 2.5 and 3.5
        GameObject* zone = StaticBox("Zone", {0, 1, 6}, {2, 2, 1});
        // The zone spans z = 5.5 to 6.5, between the hidden box and the building, and a query
        // meets it only when it asks for triggers.
        zone->GetComponent<BoxCollider>()->isTrigger = true;
        building = StaticBox("Building", {0, 2, 10}, {4, 4, 1}, layer::Buildings);  // front face at z = 9.5
        enemy = StaticBox("Enemy", {0, 1, 20}, {1, 2, 1}, layer::Enemies);          // front face at z = 19.5
    }
    GameObject* building = nullptr;
    GameObject* enemy = nullptr;
    const Vec3 eye{0, 1, 0};
};

TEST_F(PhysicsQueryTest, RaycastReportsTheNearestHit) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(eye, Vec3::Forward(), hit, 500));
    EXPECT_EQ(hit.gameObject(), building);
    // Hidden at 2.5 and Zone at 5.5 are nearer, but the default arguments pass over both, which
    // leaves the building's face at 10 - 0.5 = 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR((hit.point - Vec3{0, 1, 9.5f}).Length(), 0, 1e-3f);
    EXPECT_NEAR((hit.normal - Vec3{0, 0, -1}).Length(), 0, 1e-3f);
    EXPECT_EQ(hit.transform(), &building->transform());
    // No Rigidbody was added to the building or above it, so the hit carries none.
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(PhysicsQueryTest, MasksDistancesAndTriggersFilterHits) {
    struct Case {
        const char* what;
        // The last two cases bracket the building's face at 9.5: a length of 9.4 ends short of it
        // and 9.6 reaches it.
        float maxDistance;
        LayerMask mask;
        QueryTriggers triggers;
        const char* expected;  // nullptr: no hit
    } cases[] = {
        {"default mask skips layer 2 and triggers", 500, kDefaultRaycastLayers, QueryTriggers::Ignore, "Building"},
        {"all layers hit layer 2", 500, kAllLayers, QueryTriggers::Ignore, "Hidden"},
        {"triggers when asked", 500, kDefaultRaycastLayers, QueryTriggers::Collide, "Zone"},
        {"enemies only", 500, Layers::Mask(layer::Enemies), QueryTriggers::Ignore, "Enemy"},
        {"shot mask 0xEC01", 500, 0xEC01, QueryTriggers::Ignore, "Building"},
        {"vehicles only", 500, 0xC000, QueryTriggers::Ignore, nullptr},
        {"too short", 9.4f, kDefaultRaycastLayers, QueryTriggers::Ignore, nullptr},
        {"just long enough", 9.6f, kDefaultRaycastLayers, QueryTriggers::Ignore, "Building"},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast(eye, Vec3::Forward(), hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(found, c.expected != nullptr) << c.what;
        // The overload without a hit result must agree with the one that fills it in, for the same
        // mask, length and trigger setting.
        EXPECT_EQ(found, Physics::Raycast(eye, Vec3::Forward(), c.maxDistance, c.mask, c.triggers)) << c.what;
        // Both conditions are needed: on a wrong outcome the checks above have already failed, and
        // there is either no object to name or no name to compare.
        if (found && c.expected) {
            EXPECT_EQ(hit.gameObject()->name(), c.expected) << c.what;
        }
    }
}

TEST_F(PhysicsQueryTest, RaycastAllListsEveryColliderNearestFirst) {
    std::vector<RaycastHit> hits;
    int n = Physics::RaycastAll(eye, Vec3::Forward(), hits, 500, kAllLayers, QueryTriggers::Collide);
    // This stops the test on a wrong count, because the loop and hits[3] below index by it.
    ASSERT_EQ(n, 4);
    const char* order[] = {"Hidden", "Zone", "Building", "Enemy"};
    for (int i = 0; i < n; ++i) EXPECT_EQ(hits[i].gameObject()->name(), order[i]);
    EXPECT_NEAR(hits[3].distance, 19.5f, 1e-3f);
    // The shorter overload keeps the default mask and ignores triggers, and a length of 15 ends
    // before the enemy at 19.5, so only the building is left.
    auto fresh = Physics::RaycastAll(Ray(eye, Vec3::Forward()), 15);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].gameObject(), building);
}

TEST_F(PhysicsQueryTest, LinecastStopsAtItsEnd) {
    // The second argument is an end point, not a direction. This segment ends at z = 9, half a
    // unit before the building, while the next one ends at z = 12, beyond its face.
    EXPECT_FALSE(Physics::Linecast(eye, {0, 1, 9}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast(eye, {0, 1, 12}, hit));
    EXPECT_EQ(hit.gameObject(), building);
    // Straight down onto the ground.
    ASSERT_TRUE(Physics::Linecast({5, 0.025f, 5}, {5, -1, 5}, hit, kAllLayers));
    EXPECT_NEAR(hit.distance, 0.025f, 1e-3f);
}

TEST_F(PhysicsQueryTest, SphereCastStopsWhereTheSphereTouches) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(eye, 0.5f, Vec3::Forward(), hit, 500));
    EXPECT_EQ(hit.gameObject(), building);
    // The distance is how far the sphere's centre travels, 9.5 - 0.5 = 9.0, while the hit point
    // lies on the face itself at z = 9.5.
    EXPECT_NEAR(hit.distance, 9.0f, 0.02f);
    EXPECT_NEAR(hit.point.z, 9.5f, 0.02f);
    // A wide sphere scrapes the ground.
    ASSERT_TRUE(Physics::SphereCast({0, 5, 30}, 1, Vec3::Down(), hit, 10));
    // The centre starts at y = 5 and stops one radius above the ground, at y = 1, after travelling
    // 4.
    EXPECT_NEAR(hit.distance, 4, 0.02f);
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsEverythingTouchingByMask) {
    std::vector<Collider*> found;
    // The sphere's centre is inside the building and its lowest point just reaches y = 0, so
    // touching the ground's surface counts as an overlap.
    int n = Physics::OverlapSphere({0, 1, 10}, 1, found);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->gameObject().name());
    // Sorting keeps the check independent of the order in which the overlap lists its colliders.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(n, 2);
    EXPECT_EQ(names, (std::vector<std::string>{"Building", "Ground"}));
    EXPECT_EQ(Physics::OverlapSphere({0, 1, 10}, 1, Layers::Mask(layer::Buildings)).size(), 1u);
    // A radius of 0.2 at the middle of the zone touches nothing but the trigger, so the result is
    // empty until triggers are asked for.
    EXPECT_TRUE(Physics::OverlapSphere({0, 1, 6}, 0.2f, kAllLayers).empty());
    EXPECT_EQ(Physics::OverlapSphere({0, 1, 6}, 0.2f, kAllLayers, QueryTriggers::Collide).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({50, 10, 50}, 1).empty());
}

// No frame runs in this test, so each cast has to pick up the changes made just before it.
TEST_F(PhysicsQueryTest, LayerAndPoseChangesAreSeenAtOnce) {
    building->SetLayer(layer::IgnoreRaycast);  // as the tank barrel does during its aim cast
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(eye, Vec3::Forward(), hit, 500));
    EXPECT_EQ(hit.gameObject(), enemy);
    building->SetLayer(layer::Buildings);
    building->transform().SetPosition({0, 2, 5});
    ASSERT_TRUE(Physics::Raycast(eye, Vec3::Forward(), hit, 500));
    EXPECT_EQ(hit.gameObject(), building);
    // The building's centre is now at z = 5 and its depth is still 1, which puts the front face at
    // 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // Field changes of static level geometry wait for a move or an explicit sync.
    building->GetComponent<BoxCollider>()->size = {4, 4, 3};
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(eye, Vec3::Forward(), hit, 500));
    // With a depth of 3 around the same centre, the front face comes forward to 5 - 1.5 = 3.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, ChildColliderAnswersToItsOwnLayer) {
    GameObject* tank = GameObject::Create("Tank");
    tank->SetLayer(layer::Vehicles);
    tank->transform().SetPosition({10, 1, 0});
    tank->AddComponent<BoxCollider>()->size = {2, 1, 2};
    tank->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* barrel = GameObject::Create("Barrel", &tank->transform());
    barrel->SetLayer(layer::IgnoreRaycast);
    barrel->transform().SetLocalPosition({0, 1, 0});
    barrel->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    RaycastHit hit;
    // The barrel's centre is at y = 2 and its top at 2.15, above the hull's top at 1.5. A ray from
    // above therefore meets the barrel first unless the mask leaves its layer out.
    ASSERT_TRUE(Physics::Raycast({10, 10, 0}, Vec3::Down(), hit, 20, 0xEC01));
    EXPECT_EQ(hit.gameObject(), tank);  // the barrel is skipped, the hull is not
    ASSERT_TRUE(Physics::Raycast({10, 10, 0}, Vec3::Down(), hit, 20, kAllLayers));
    EXPECT_EQ(hit.gameObject(), barrel);
    // The barrel has no Rigidbody of its own, so the hit reports the one on its parent.
    EXPECT_EQ(hit.rigidbody(), tank->GetComponent<Rigidbody>());
}

TEST_F(PhysicsQueryTest, RaysStartingInsideAColliderIgnoreIt) {
    RaycastHit hit;
    // From inside the building, out through its back and on to the enemy.
    ASSERT_TRUE(Physics::Raycast({0, 1, 10}, Vec3::Forward(), hit, 500));
    EXPECT_EQ(hit.gameObject(), enemy);
    // The sphere overlaps the building from the start, and the cast must still pass through it to
    // the enemy.
    ASSERT_TRUE(Physics::SphereCast({0, 1, 10}, 0.2f, Vec3::Forward(), hit, 500));
    EXPECT_EQ(hit.gameObject(), enemy);
    // From inside a character's capsule.
    GameObject* walker = GameObject::Create("Walker");
    walker->SetLayer(layer::Brakk);
    walker->transform().SetPosition({30, 0, 0});
    walker->AddComponent<CharacterController>()->center = {0, 1, 0};
    // The controller's centre puts the capsule's middle at y = 1, where this ray starts. Nothing
    // else stands above this spot, so a hit could only be the walker itself.
    EXPECT_FALSE(Physics::Raycast({30, 1, 0}, Vec3::Up(), 100, 0xEC01));
    EXPECT_FALSE(Physics::Raycast({30, 2, 0}, Vec3::Up(), 100, 0xEC01));
}

TEST_F(PhysicsQueryTest, RaysMeetAGroundSlabHundredsOfMetresWideWhereverTheyFallOnIt) {
    // Scaled like a level's ground, below the street so nothing else is in the way.
    GameObject* slab = GameObject::Create("Slab");
    // The top face is at -10.5 + 0.5 = -10. The rays start at y = -9, already below the street's
    // ground slab, whose underside is at -1.
    slab->transform().SetPosition({0, -10.5f, 298});
    slab->transform().SetLocalScale({1617, 1, 1020.5f});
    slab->AddComponent<BoxCollider>();
    // Misses and wrong hits are counted over some 6,400 rays and checked once after the loops, so
    // a failure gives two numbers instead of thousands of messages.
    int missed = 0, off = 0;
    for (float x = -300; x <= 300; x += 7.3f)
        for (float z = -150; z <= 700; z += 11.1f) {
            RaycastHit hit;
            if (!Physics::Raycast({x, -9, z}, Vec3::Down(), hit, 1.5f)) {
                ++missed;
                continue;
            }
            off += std::abs(hit.point.y + 10) > 1e-3f || (hit.normal - Vec3::Up()).Length() > 1e-3f;
        }
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(off, 0) << "the top face, facing up";
    std::vector<RaycastHit> all;
    ASSERT_EQ(Physics::RaycastAll({32.6f, -9, 2.3f}, Vec3::Down(), all, 1.5f), 1);
    EXPECT_NEAR(all[0].point.y, -10, 1e-3f);
    // The start at -10.2 lies within the slab, which reaches from -11 to -10, and nothing is below
    // it to be hit.
    EXPECT_FALSE(Physics::Raycast({32.6f, -10.2f, 2.3f}, Vec3::Down(), 5)) << "from inside it passes through";
}

TEST_F(PhysicsQueryTest, ALongRayMeetsAWallAtAnyDistanceAlongItAndNothingBeyondItsEnd) {
    struct Case {
        float face;  // the wall's near face along the ray
        // The pair 55 and 65 against a length of 60 checks both sides of the ray's end. Four cases
        // lie within about 0.01 of a face distance of 50, so a result that changed around there
        // would show.
        float maxDistance;
        bool hit;
    } cases[] = {{30, 500, true},     {49.995f, 500, true}, {50, 500, true}, {50.005f, 500, true},
                 {120, 500, true},    {480, 500, true},     {55, 60, true},  {65, 60, false},
                 {49.99f, 49.9f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        // The wall is 1 deep, so placing its centre half a unit further puts the near face exactly
        // at c.face. At x = -100 the ray runs clear of the fixture's boxes around x = 0.
        GameObject* wall = StaticBox("Wall", {-100, 1, c.face + 0.5f}, {4, 2, 1});
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast({-100, 1, 0}, Vec3::Forward(), hit, c.maxDistance), c.hit);
        if (c.hit) {
            EXPECT_EQ(hit.gameObject(), wall);
            EXPECT_NEAR(hit.distance, c.face, 1e-3f);
            EXPECT_NEAR(hit.point.z, c.face, 1e-3f);
        }
        // The wall has to go before the next case, since a leftover wall at 30 would hide the one
        // at 49.995.
        DestroyImmediate(wall);
    }
}

TEST_F(PhysicsQueryTest, ColliderBoundsFollowPoseAndScale) {
    Collider* box = building->GetComponent<BoxCollider>();
    Bounds b = box->bounds();
    EXPECT_NEAR((b.center - Vec3{0, 2, 10}).Length(), 0, 1e-3f);
    EXPECT_NEAR((b.extents - Vec3{2, 2, 0.5f}).Length(), 0, 1e-3f);
    building->transform().SetRotation(Quat::Euler(0, 90, 0));
    building->transform().SetLocalScale({1, 2, 1});
    b = box->bounds();
    // Turning by 90 degrees about y swaps the x and z half sizes, from (2, 2, 0.5) to (0.5, 2, 2),
    // and the scale of 2 then doubles y to 4.
    EXPECT_NEAR((b.extents - Vec3{0.5f, 4, 2}).Length(), 0, 1e-3f);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({1, 2, 3});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->center = {0, 1, 0};
    sphere->radius = 2;
    b = sphere->bounds();
    // The collider's own centre is added to the object's position: (1, 2, 3) + (0, 1, 0) = (1, 3,
    // 3).
    EXPECT_NEAR((b.center - Vec3{1, 3, 3}).Length(), 0, 1e-3f);
    EXPECT_NEAR((b.extents - Vec3{2, 2, 2}).Length(), 0, 1e-3f);
}

TEST_F(PhysicsQueryTest, InactiveObjectsAreNotHit) {
    building->SetActive(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(eye, Vec3::Forward(), hit, 500));
    EXPECT_EQ(hit.gameObject(), enemy);
}

TEST_F(PhysicsQueryTest, DegenerateQueriesMissAndNonNumbersAreLogged) {
    EXPECT_FALSE(Physics::Raycast(eye, Vec3::Zero(), 100));
    EXPECT_FALSE(Physics::Raycast(eye, Vec3::Forward(), 0));
    // The capture starts after the zero direction and the zero length, so the count of 3 covers
    // just the NaN origin, the negative radius and the NaN centre.
    LogCapture log;
    EXPECT_FALSE(Physics::Raycast({NAN, 0, 0}, Vec3::Forward(), 100));
    RaycastHit hit;
    EXPECT_FALSE(Physics::SphereCast(eye, -1, Vec3::Forward(), hit, 100));
    EXPECT_TRUE(Physics::OverlapSphere({0, NAN, 0}, 1).empty());
    EXPECT_EQ(log.Count("[Physics]"), 3);
}

TEST_F(PhysicsQueryTest, CollisionMatrixLetsLayersPassThrough) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(layer::Debris, layer::Default));
    Physics::IgnoreLayerCollision(layer::Debris, layer::Default);
    // The pair was set as Debris and Default and is read back the other way round, since the rule
    // holds for both orders.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(layer::Default, layer::Debris));
    EXPECT_FALSE(Layers::InMask(layer::Debris, Physics::GetLayerCollisionMask(layer::Default)));
    Rigidbody* chunk = DynamicBox("Chunk", {30, 2, 0});
    chunk->gameObject().SetLayer(layer::Debris);
    Rigidbody* crate = DynamicBox("Crate", {35, 2, 0});
    // Ninety steps of 1/60 s make 1.5 s of fall. The two boxes are 5 apart in x, so neither
    // disturbs the other.
    StepFrames(90);
    EXPECT_LT(chunk->transform().position().y, -1);  // fell through the ground
    // A unit box resting on y = 0 has its centre at 0.5. The chunk's limit of -1 is the underside
    // of the ground slab.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace brakk::test
