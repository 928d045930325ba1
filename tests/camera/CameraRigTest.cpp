// The follow camera's rig against what the game does to it: shakes, destroyed and deactivated
// targets, set switches, walls right behind the figure, at its shoulder and round a corner.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "camera/CameraFixture.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "support/VectorExpect.h"
#include "world/Loader.h"

namespace brakk {
namespace {

using test::ExpectNear;

class CameraRigTest : public test::CameraTest {
protected:
    // Every object of that name, inactive ones and children included.
    int CountAll(const std::string& name) {
        int n = 0;
        for (eng::Transform* root : world().roots())
            root->gameObject().VisitSubtree(true, [&](eng::GameObject& g) {
                if (g.name() == name && !g.destroyPending()) ++n;
                return true;
            });
        return n;
    }
    eng::GameObject* Wall(const eng::Vec3& position, const eng::Vec3& size) {
        auto* wall = eng::GameObject::Create("Wall");
        wall->SetLayer(13);
        wall->transform().SetPosition(position);
        wall->AddComponent<eng::BoxCollider>()->size = size;
        return wall;
    }
    static eng::Bounds Drawn(const eng::GameObject& figure) {
        auto renderers = figure.GetComponentsInChildren<eng::MeshRenderer>();
        eng::Bounds b = renderers.at(0)->bounds();
        for (auto* r : renderers) b.Encapsulate(r->bounds());
        return b;
    }
    static float DistanceToBox(const eng::Bounds& box, const eng::Vec3& p) {
        eng::Vec3 lo = box.Min(), hi = box.Max();
        eng::Vec3 d{std::max({lo.x - p.x, 0.0f, p.x - hi.x}), std::max({lo.y - p.y, 0.0f, p.y - hi.y}),
                    std::max({lo.z - p.z, 0.0f, p.z - hi.z})};
        return d.Length();
    }
    // How far the corners of the camera's near plane reach: the figure must keep beyond it.
    float NearPlaneReach() const {
        auto* c = camera->GetComponent<eng::Camera>();
        float t = std::tan(c->fieldOfView * eng::math::kDeg2Rad * 0.5f), a = c->aspect();
        return c->nearClipPlane * std::sqrt(1 + t * t * (1 + a * a));
    }
    eng::Vec3 CameraPosition() const { return camera->transform().position(); }
    eng::Vec3 CameraForward() const { return camera->transform().forward(); }
};

// Every player set hangs the rig on its target, which the view used to re-read unturned.
TEST_F(CameraRigTest, AShakeTurnsTheViewAndLeavesNoTrace) {
    for (const char* set : {"Default", "Loose"}) {
        SCOPED_TRACE(set);
        target->transform().SetPositionAndRotation({4, 0, 2}, eng::Quat::Euler({0, 30, 0}));
        CameraManager::UpdateSettings(set, target);
        engine->RunFrames(2);
        eng::Vec3 steadyPosition = CameraPosition(), steadyForward = CameraForward();

        CameraManager::activeCameraData()->shakeIntensity = 5;
        float widest = 0;
        for (int i = 0; i < 10; ++i) {
            engine->RunFrames(1);
            widest = std::max(widest, eng::Vec3::Angle(steadyForward, CameraForward()));
        }
        EXPECT_GT(widest, 0.5f) << "degrees off the steady view at most";
        engine->RunFrames(30);
        ASSERT_FLOAT_EQ(CameraManager::activeCameraData()->shakeIntensity, 0.0f);
        ExpectNear(CameraPosition(), steadyPosition, 1e-3f, "back where it was");
        ExpectNear(CameraForward(), steadyForward, 1e-4f, "looking the same way");
    }
}

TEST_F(CameraRigTest, DestroyingTheFollowedObjectLeavesTheCameraWhereItIs) {
    target->transform().SetPositionAndRotation({30, 0, 5}, eng::Quat::Euler({0, 40, 0}));
    CameraManager::UpdateSettings("Default", target);
    engine->RunFrames(2);
    eng::Vec3 position = CameraPosition(), forward = CameraForward();

    eng::Destroy(target);
    engine->RunFrames(2);
    ExpectNear(CameraPosition(), position, 1e-3f, "the frame after");
    // A set without a target keeps the rig where it stands.
    CameraManager::UpdateSettings("Default");
    engine->RunFrames(2);
    ExpectNear(CameraPosition(), position, 1e-3f, "after the next set");
    ExpectNear(CameraForward(), forward, 1e-4f, "after the next set");
    EXPECT_EQ(CountAll("Camera1Target"), 1);
}

// The driver is switched off while driving; the camera goes to the vehicle and back.
TEST_F(CameraRigTest, EnteringAndLeavingVehiclesKeepsOneRig) {
    auto* vehicle = eng::GameObject::Create("Vehicle");
    vehicle->transform().SetPositionAndRotation({10, 0, 0}, eng::Quat::Euler({0, -90, 0}));
    CameraManager::UpdateSettings("Default", target);
    engine->RunFrames(1);
    for (int ride = 0; ride < 3; ++ride) {
        SCOPED_TRACE(ride);
        target->SetActive(false);
        CameraManager::UpdateSettings("Default", vehicle);
        engine->RunFrames(1);
        ExpectNear(CameraPosition(), vehicle->transform().TransformPoint({0, 0, -10}), 1e-3f, "behind the vehicle");
        target->SetActive(true);
        CameraManager::UpdateSettings("Default", target);
        engine->RunFrames(1);
        ExpectNear(CameraPosition(), target->transform().TransformPoint({0, 0, -10}), 1e-3f, "behind the driver");
    }
    for (const char* point : {"Camera1Target", "Camera1LookAt", "Camera1Position"}) EXPECT_EQ(CountAll(point), 1) << point;
}

TEST_F(CameraRigTest, ResetAtLevelEndTakesTheCamerasWithTheirRigs) {
    CameraManager::UpdateSettings("Default", target);
    engine->RunFrames(1);
    CameraManager::Reset();
    engine->RunFrames(1);
    for (const char* name : {"Camera1", "Camera1Target", "Camera1LookAt", "Camera1Position"})
        EXPECT_EQ(CountAll(name), 0) << name;
    EXPECT_FALSE(CameraManager::state().activeCamera);
    EXPECT_TRUE(CameraManager::state().cameraList.empty());
}

// What a set does not name is not left over from the set before it.
TEST_F(CameraRigTest, ASetTakesTheDefaultsOfWhatItDoesNotName) {
    eng::Time::SetTimeScale(0.25f);
    CameraManager::UpdateSettings("SlowMotion", target);
    engine->RunFrames(1);
    EXPECT_FLOAT_EQ(script->cameraData.deltaTime, eng::Time::unscaledDeltaTime());
    CameraManager::activeCameraData()->shakeIntensity = 3;
    CameraManager::UpdateSettings("Default", target);
    EXPECT_FALSE(script->cameraData.useUnscaledDeltaTime);
    EXPECT_TRUE(script->cameraData.shake);
    // The camera's own run-time values carry on.
    EXPECT_EQ(script->cameraData.id, 1);
    EXPECT_FLOAT_EQ(script->cameraData.shakeIntensity, 3.0f);
    engine->RunFrames(1);
    EXPECT_FLOAT_EQ(script->cameraData.deltaTime, eng::Time::deltaTime());
    EXPECT_LT(eng::Time::deltaTime(), eng::Time::unscaledDeltaTime());
}

// The pull-in to 0.25 in front of a wall stays; the figure is never cut open by the view.
TEST_F(CameraRigTest, WithItsBackToAWallTheFigureStaysOutsideTheView) {
    struct Case {
        const char* set;
        float gap;  // from the figure's back to the wall
    };
    const Case cases[] = {{"Shoulder", 0.05f}, {"Shoulder", 0.3f}, {"Shoulder", 0.8f},
                          {"Level", 0.05f},    {"Level", 0.3f},    {"Level", 0.8f}};
    eng::GameObject* figure = Loader::LoadGameObject("Test/CameraFigure_Prefab");
    ASSERT_TRUE(figure);
    const float back = -0.4f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " gap " + std::to_string(c.gap));
        float wallFront = back - c.gap;
        eng::GameObject* wall = Wall({0, 2, wallFront - 0.5f}, {20, 4, 1});
        engine->RunFrames(1);
        CameraManager::UpdateSettings(c.set, figure);
        engine->RunFrames(2);
        eng::Vec3 cam = CameraPosition();
        EXPECT_GE(cam.z, wallFront + 0.24f) << "still pulled in 0.25 in front of the wall, along the view";
        EXPECT_GE(DistanceToBox(Drawn(*figure), cam), NearPlaneReach() - 1e-3f) << "clear of the figure";
        EXPECT_GT(CameraForward().z, 0.7f) << "looking where the figure looks";
        eng::Destroy(wall);
        engine->RunFrames(1);
    }
}

TEST_F(CameraRigTest, WalkingBackwardsIntoAWallNeverPutsTheCameraInTheFigure) {
    eng::GameObject* figure = Loader::LoadGameObject("Test/CameraFigure_Prefab");
    ASSERT_TRUE(figure);
    Wall({0, 2, -6}, {20, 4, 1});
    figure->transform().SetPosition({0, 0, 0});
    engine->RunFrames(1);
    CameraManager::UpdateSettings("LevelSmooth", figure);
    engine->RunFrames(60);
    const float speed = 3;  // metres a second, backwards, until the back touches the wall
    for (int frame = 0; frame < 180; ++frame) {
        eng::Vec3 p = figure->transform().position();
        p.z = std::max(-5.1f, p.z - speed * eng::Time::deltaTime());
        figure->transform().SetPosition(p);
        engine->RunFrames(1);
        ASSERT_GE(DistanceToBox(Drawn(*figure), CameraPosition()), NearPlaneReach() - 1e-3f) << "frame " << frame;
    }
}

TEST_F(CameraRigTest, UnderALowCeilingTheRaisedCameraStaysBelowIt) {
    eng::GameObject* figure = Loader::LoadGameObject("Test/CameraFigure_Prefab");
    ASSERT_TRUE(figure);
    Wall({0, 2, -0.95f}, {20, 4, 1});
    Wall({0, 2.3f, 0}, {20, 0.2f, 20});  // its underside at 2.2
    engine->RunFrames(1);
    CameraManager::UpdateSettings("Level", figure);
    engine->RunFrames(2);
    EXPECT_LE(CameraPosition().y, 2.2f - 0.25f + 1e-3f);
    EXPECT_GT(CameraPosition().y, 1.8f) << "over the figure's head";
}

// The shoulder camera stands out to the figure's right: a wall there, or straight ahead, must
// neither hold the camera nor cut into its near plane.
TEST_F(CameraRigTest, AWallAtTheShoulderOrAheadStaysOutOfTheView) {
    struct Case {
        const char* where;
        eng::Vec3 center, size;
        // The wall's face the figure is on, and which way from it the free side lies.
        float face;
        int axis;
        float freeSide;
    };
    const Case cases[] = {
        {"right, touching", {0.5f + 1, 2, 0}, {2, 4, 20}, 0.5f, 0, -1},
        {"right, a step away", {0.9f + 1, 2, 0}, {2, 4, 20}, 0.9f, 0, -1},
        {"ahead, close", {0, 2, 1.0f + 1}, {20, 4, 2}, 1.0f, 2, -1},
    };
    eng::GameObject* figure = Loader::LoadGameObject("Test/CameraFigure_Prefab");
    ASSERT_TRUE(figure);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        eng::GameObject* wall = Wall(c.center, c.size);
        engine->RunFrames(1);
        CameraManager::UpdateSettings("Shoulder", figure);
        engine->RunFrames(2);
        eng::Vec3 cam = CameraPosition();
        float cameraAxis = c.axis == 0 ? cam.x : cam.z;
        EXPECT_GE((c.face - cameraAxis) * -c.freeSide, NearPlaneReach() - 1e-3f) << "on the figure's side, its near plane clear";
        EXPECT_FALSE(eng::Physics::Linecast(figure->transform().position() + eng::Vec3{0, 1.4f, 0}, cam, 1u << 13))
            << "nothing between the figure and the camera";
        EXPECT_GT(CameraForward().z, 0.5f) << "still looking the figure's way";
        eng::Destroy(wall);
        engine->RunFrames(1);
    }
}

TEST_F(CameraRigTest, SwingingRoundACornerTheCameraNeverGoesBehindTheWall) {
    eng::GameObject* figure = Loader::LoadGameObject("Test/CameraFigure_Prefab");
    ASSERT_TRUE(figure);
    // A block behind him to the left: a quarter turn right swings the camera's goal from behind
    // him across the block to his left, and a smoothed camera would cut through its corner.
    Wall({-3.6f, 2, -3.75f}, {4.8f, 4, 4.5f});  // x from -6 to -1.2, z from -6 to -1.5
    figure->transform().SetPosition({0, 0, 0});
    engine->RunFrames(1);
    CameraManager::UpdateSettings("ShoulderSmooth", figure);
    engine->RunFrames(60);
    const eng::Vec3 head{0, 1.4f, 0};
    for (int frame = 0; frame < 40; ++frame) {
        float yaw = std::min(frame, 15) * 6.0f;  // a quarter turn right in a quarter second
        figure->transform().SetRotation(eng::Quat::Euler(0, yaw, 0));
        engine->RunFrames(1);
        eng::Vec3 cam = CameraPosition();
        ASSERT_FALSE(eng::Physics::Linecast(head, cam, 1u << 13)) << "frame " << frame << ": the block hides the figure";
        ASSERT_FALSE(cam.x < -1.2f + 0.1f && cam.z < -1.5f + 0.1f) << "frame " << frame << ": inside the block";
    }
}

}  // namespace
}  // namespace brakk
