/*
 * Checks scene transforms on small parent chains whose world values can be worked out by hand.
 * Local position, rotation and scale go in, and the tests read back world poses, the pose version,
 * parents, child order and the results of name or path lookups. The expected numbers rest on one
 * convention: a yaw of 90 degrees turns +z to +x, and so +x to -z.
 */
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"
#include "support/VectorExpect.h"

using namespace eng;

namespace {

using brakk::test::ExpectNear;

using TransformTest = brakk::test::EngineTest;

TEST_F(TransformTest, NestedParentsWithRotationAndScale) {
    // Parent at (10,0,0) turned 90 degrees about y and scaled 2; child at local (0,0,1).
    auto* parent = GameObject::Create("P");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("C", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    child->transform().SetLocalEulerAngles({0, 90, 0});
    auto* grandchild = GameObject::Create("G", &child->transform());
    grandchild->transform().SetLocalPosition({0, 1, 1});

    // Local +z of the parent is world +x: the child sits 2 units further along x.
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), Vec3::Back());
    // The grandchild: 2 up, and 2 along the child's forward (-z).
    ExpectNear(grandchild->transform().position(), {12, 2, -2});
    // Scales multiply down the chain: 2 from the parent, then 1 from the child and 1 from the
    // grandchild.
    ExpectNear(grandchild->transform().lossyScale(), {2, 2, 2});
    EXPECT_NEAR(grandchild->transform().eulerAngles().y, 180.0f, 1e-3f);

    Vec3 p{3, -4, 5};
    // The round trip passes through position, rotation and scale. Unequal components make a
    // swapped axis or a lost sign show up.
    ExpectNear(grandchild->transform().InverseTransformPoint(grandchild->transform().TransformPoint(p)), p);
    Vec3 d{0.3f, 0.4f, -0.5f};
    ExpectNear(child->transform().InverseTransformDirection(child->transform().TransformDirection(d)), d);
    // Transforming the origin leaves just the matrix's translation, which must agree with
    // position().
    ExpectNear(child->transform().localToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), {12, 0, 0});

    // Moving the parent moves the world pose of the whole subtree.
    parent->transform().SetPosition({0, 0, 0});
    ExpectNear(grandchild->transform().position(), {2, 2, -2});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalValues) {
    auto* a = GameObject::Create("A");
    a->transform().SetPosition({5, 0, 0});
    a->transform().SetEulerAngles({0, 45, 0});
    auto* b = GameObject::Create("B");
    b->transform().SetPosition({1, 2, 3});
    // By default the world pose is kept, so the local position is recomputed: the offset (-4,2,3)
    // turned back by 45 degrees is about (-4.95, 2, -0.71).
    b->transform().SetParent(&a->transform());
    ExpectNear(b->transform().position(), {1, 2, 3});
    EXPECT_EQ(b->transform().parent(), &a->transform());

    b->transform().SetParent(nullptr, false);
    // The local values stayed, and are now world values.
    ExpectNear(b->transform().position(), b->transform().localPosition());
    // A parent cannot go below its own child.
    b->transform().SetParent(&a->transform());
    // At this point b is below a, so this call would close a loop. It must leave a as a root.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(TransformTest, LookAtRotateAndTranslate) {
    auto* g = GameObject::Create("G");
    g->transform().SetPosition({0, 0, 0});
    g->transform().LookAt(Vec3{0, 0, -10});
    ExpectNear(g->transform().forward(), Vec3::Back());
    g->transform().LookAt(Vec3{10, 10, 0});
    ExpectNear(g->transform().forward(), Vec3{1, 1, 0}.Normalized());
    // Clears the aim left by LookAt, so that the turns below start from +z.
    g->transform().SetRotation(Quat::Identity());
    g->transform().Rotate({0, 90, 0});
    // Translate moves along the object's own axes by default: after the 90 degree turn, local
    // (0,0,2) is world (2,0,0).
    g->transform().Translate({0, 0, 2});
    ExpectNear(g->transform().position(), {2, 0, 0});
    g->transform().Rotate(Vec3::Up(), -90, Space::World);
    ExpectNear(g->transform().forward(), Vec3::Forward());
    // Orbits the position about the origin: the quarter turn takes (2,0,0) to (0,0,-2).
    g->transform().RotateAround({0, 0, 0}, Vec3::Up(), 90);
    ExpectNear(g->transform().position(), {0, 0, -2});
}

TEST_F(TransformTest, PoseVersionRisesOnEveryMoveOfAnAncestor) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", &parent->transform());
    for (int move = 1; move <= 3; ++move) {
        // Only the version is read between the moves, so it has to change even when nobody asks
        // for the child's pose.
        uint32_t seen = child->transform().poseVersion();
        parent->transform().SetLocalPosition({static_cast<float>(move), 0, 0});
        EXPECT_NE(child->transform().poseVersion(), seen) << "move " << move;
    }
    EXPECT_FLOAT_EQ(child->transform().position().x, 3);
}

TEST_F(TransformTest, ChildrenOrderAndFind) {
    auto* root = GameObject::Create("Tank");
    auto* turret = GameObject::Create("TankTurret", &root->transform());
    auto* barrel = GameObject::Create("TankTurretBarrel", &turret->transform());
    auto* second = GameObject::Create("Second", &root->transform());
    barrel->SetActive(false);
    // The path is relative to root and does not contain root's own name.
    EXPECT_EQ(root->transform().Find("TankTurret/TankTurretBarrel"), &barrel->transform());  // inactive included
    EXPECT_EQ(root->transform().Find("TankTurret/Nothing"), nullptr);
    EXPECT_EQ(root->transform().GetChild(1), &second->transform());
    // The order was TankTurret, Second; moving Second to the front pushes the turret from index 0
    // to 1.
    second->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), &second->transform());
    EXPECT_EQ(turret->transform().GetSiblingIndex(), 1);
    // Global find sees active objects only, and paths.
    EXPECT_EQ(GameObject::Find("TankTurretBarrel"), nullptr);
    EXPECT_EQ(GameObject::Find("Tank/TankTurret"), turret);
    // A leading slash ties the first name to a root object, and TankTurret is a child of Tank.
    EXPECT_EQ(GameObject::Find("/TankTurret"), nullptr);
    EXPECT_EQ(GameObject::Find("/Tank/Second"), second);
}

TEST_F(TransformTest, FindSkipsInactiveBranchesWithTheSameNames) {
    auto* mission = GameObject::Create("Mission");
    auto* m1 = GameObject::Create("Mission1", &mission->transform());
    auto* m2 = GameObject::Create("Mission2", &mission->transform());
    GameObject::Create("BrakkSpawn", &m1->transform());
    auto* spawn2 = GameObject::Create("BrakkSpawn", &m2->transform());
    // The first BrakkSpawn stays active itself; only its parent is switched off. Find must
    // therefore judge activity through the ancestors to reach the second one.
    m1->SetActive(false);
    EXPECT_EQ(GameObject::Find("BrakkSpawn"), spawn2);
}

}  // namespace
