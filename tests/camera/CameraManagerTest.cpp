/*
 * Drives the camera manager through its static calls and reads the outcome from the fixture's
 * camera, its script and the manager's own state. The pose and pitch tests choose a set, move the
 * target or an input axis, run frames and then compare. The tests of settings by name mostly
 * compare straight after the call, with no frame between. A frame lasts 1/60 s, so the frame
 * counts stand for time.
 */
#include "camera/CameraFixture.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "support/VectorExpect.h"
#include "world/GameObjectExtensions.h"

namespace brakk {
namespace {

using test::ExpectNear;

using CameraManagerTest = test::CameraTest;

TEST_F(CameraManagerTest, TheFirstCameraIsActiveAndFollowsExactlyWithoutSmoothing) {
    EXPECT_EQ(camera->name(), "Camera1");
    EXPECT_EQ(CameraManager::state().activeCamera.Get(), camera);
    EXPECT_EQ(CameraManager::activeCameraData()->id, 1);
    EXPECT_FLOAT_EQ(camera->GetComponent<eng::Camera>()->fieldOfView, 70.0f);
    eng::GameObject* second = CameraManager::AddCamera();
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(CameraManager::state().activeCamera.Get(), camera);

    CameraManager::UpdateSettings("Default", target);
    for (int i = 0; i < 5; ++i) {
        target->transform().SetPosition({float(i) * 3, 0, 0});
        target->transform().SetEulerAngles({0, float(i) * 20, 0});
        engine->RunFrames(1);
        // The expected point turns with the target as well as moving with it. At i = 1 the target
        // is at x = 3 with a yaw of 20, so the point is about (-0.42, 0, -9.40). One frame per
        // step leaves no room for lag.
        eng::Vec3 expected = target->transform().TransformPoint({0, 0, -10});
        ExpectNear(camera->transform().position(), expected);
        ExpectNear(camera->transform().forward(), target->transform().forward());
    }
    EXPECT_NE(eng::GameObject::Find("Camera1Target"), nullptr);
    EXPECT_NE(eng::GameObject::Find("Camera1LookAt"), nullptr);
    EXPECT_NE(eng::GameObject::Find("Camera1Position"), nullptr);
}

TEST_F(CameraManagerTest, AWallBetweenPutsTheCameraJustInFrontOfIt) {
    // A wall 5 behind the target, halfway to the camera's point.
    auto* wall = eng::GameObject::Create("Wall");
    wall->SetLayer(13);
    wall->transform().SetPosition({0, 0, -5});
    wall->AddComponent<eng::BoxCollider>()->size = {20, 20, 1};
    engine->RunFrames(1);
    CameraManager::UpdateSettings("Default", target);
    engine->RunFrames(2);
    // The box is 1 deep around z = -5, so its near face is at -4.5, and the camera stops 0.25 in
    // front of that.
    ExpectNear(camera->transform().position(), {0, 0, -4.25f}, 1e-2f);
    ExpectNear(camera->transform().forward(), eng::Vec3::Forward());
    EXPECT_LE(camera->GetComponent<eng::Camera>()->nearClipPlane, 0.25f);
    // Without the wall: the full distance and the ordinary near plane.
    eng::Destroy(wall);
    engine->RunFrames(2);
    ExpectNear(camera->transform().position(), {0, 0, -10});
    EXPECT_FLOAT_EQ(camera->GetComponent<eng::Camera>()->nearClipPlane, 0.1f);
}

TEST_F(CameraManagerTest, SmoothingApproachesAndShakeDecays) {
    CameraManager::UpdateSettings("Smooth", target);
    engine->RunFrames(1);
    eng::Vec3 start = camera->transform().position();
    target->transform().SetPosition({50, 0, 0});
    engine->RunFrames(1);
    float first = camera->transform().position().x;
    // Strictly between start and goal: landing on 50 in one frame would mean no smoothing, and
    // staying at the start would mean no following.
    EXPECT_GT(first, start.x);
    EXPECT_LT(first, 50.0f);
    engine->RunFrames(300);
    EXPECT_NEAR(camera->transform().position().x, 50.0f, 0.05f);

    // 5 degrees at 13.33 per second: gone after 0.375 s.
    CameraManager::activeCameraData()->shakeIntensity = 5;
    // About 5 - 13.33 x 0.183 = 2.56 degrees are left here.
    engine->RunFrames(11);  // 0.183 s
    EXPECT_GT(CameraManager::activeCameraData()->shakeIntensity, 0.0f);
    // Frame 22 would still leave about 0.11 degrees and frame 23 overshoots by as much, so the
    // decay has to stop at exactly zero.
    engine->RunFrames(12);  // 0.383 s in all
    EXPECT_FLOAT_EQ(CameraManager::activeCameraData()->shakeIntensity, 0.0f);
}

TEST_F(CameraManagerTest, OrbitPitchIsLimitedAndEverySetRestartsIt) {
    CameraManager::UpdateSettings("Orbit", target);
    eng::Input::RegisterVirtualAxis("Mouse Y");
    eng::Input::SetAxis("Mouse Y", 15);
    engine->RunFrames(5);
    EXPECT_FLOAT_EQ(script->mouseSettings.y, 40.0f);  // clamped at the upper limit
    eng::Input::SetAxis("Mouse Y", 0);
    // A frame with the axis back at zero leaves the reached pitch in storedY. Choosing a set
    // afterwards must start again from 0, even when it is the set already in use.
    engine->RunFrames(1);
    EXPECT_FLOAT_EQ(script->mouseSettings.storedY, 40.0f);
    CameraManager::UpdateSettings("Orbit", target);
    EXPECT_FLOAT_EQ(script->mouseSettings.y, 0.0f);
    // The axis was registered through a static call, so the test takes it back itself. The checks
    // above are EXPECT, not ASSERT, so a failed one still gets here.
    eng::Input::UnregisterVirtualAxis("Mouse Y");
}

TEST_F(CameraManagerTest, OnPhonesThePitchIsAnOffsetFromTheRelease) {
    GameData::state().mobile = true;
    CameraManager::UpdateSettings("Orbit", target);
    eng::Input::RegisterVirtualAxis("Mouse Y");
    eng::Input::SetAxis("Mouse Y", 0);
    // A frame with the axis at rest comes first, so that the offset is measured from a stored
    // pitch of 0.
    engine->RunFrames(1);
    eng::Input::SetAxis("Mouse Y", 0.5f);
    // A held axis sets a fixed goal and does not add up frame by frame. After 60 frames 0.7^60 of
    // the distance remains, far below the tolerance.
    engine->RunFrames(60);
    // storedY 0 + 0.5 x |-20| = 10, approached by 30 % per frame.
    EXPECT_NEAR(script->mouseSettings.y, 10.0f, 1e-3f);
    // 5 x 20 = 100 lies beyond the upper limit, so the pitch settles at 40.
    eng::Input::SetAxis("Mouse Y", 5.0f);
    engine->RunFrames(60);
    EXPECT_NEAR(script->mouseSettings.y, 40.0f, 1e-3f);
    eng::Input::UnregisterVirtualAxis("Mouse Y");
}

TEST_F(CameraManagerTest, SetsByNameAndSettingsByName) {
    eng::LogCapture capture;
    CameraManager::UpdateSettings("NoSuchSet");
    EXPECT_TRUE(capture.Contains("[CameraManager] Set does not exist. Please check SharedData.txt"));
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Default");

    // A set's target name finds the object to follow.
    auto* beacon = eng::GameObject::Create("Beacon");
    beacon->transform().SetPosition({7, 0, 0});
    // No target is passed, so the name in the set decides. The lookup happens within this call,
    // which is why the beacon has to exist already.
    CameraManager::UpdateSettings("Named");
    EXPECT_EQ(script->follow.target.Get(), beacon);
    engine->RunFrames(1);
    ExpectNear(camera->transform().position(), {7, 0, -4});

    // One flat name space covers several structs: "lerp" lives in the script's follow part,
    // "shakeIntensity" in the camera data.
    CameraManager::UpdateSetting("lerp", true);
    EXPECT_TRUE(script->follow.lerp);
    CameraManager::UpdateSetting("shakeIntensity", 3.0f);
    EXPECT_FLOAT_EQ(CameraManager::activeCameraData()->shakeIntensity, 3.0f);
    CameraManager::UpdateSetting("target", target);
    // std::get throws if the variant holds another type, so these lines check the kind of the
    // value as well as the value.
    EXPECT_EQ(std::get<eng::GameObject*>(*CameraManager::GetSetting("target")), target);
    EXPECT_EQ(std::get<float>(*CameraManager::GetSetting("fov")), 60.0f);
    // A layer mask by its bits.
    EXPECT_EQ(CameraManager::GetSetting("rayCastLayers"), CameraSettingValue(0x6001));
    CameraManager::UpdateSetting("rayCastLayers", 1);
    EXPECT_EQ(script->follow.rayCastLayers, 1u);
    EXPECT_FALSE(CameraManager::GetSetting("noSuchField").has_value());
}

TEST_F(CameraManagerTest, AnEnumerationSettingGoesByMemberName) {
    // The explicit std::string matters: under older variant rules a bare literal, being a pointer,
    // could turn into a bool.
    CameraManager::UpdateSetting("state", std::string("Free"));
    EXPECT_EQ(script->cameraData.state, CameraManager::STATES::Free);
    EXPECT_EQ(std::get<std::string>(*CameraManager::GetSetting("state")), "Free");
}

// A setting that cannot take the value is left as it was, with one line naming it and its kind.
TEST_F(CameraManagerTest, ASettingRefusesAValueOfTheWrongKindAndSaysSo) {
    struct Case {
        const char* setting;
        CameraSettingValue value;
        const char* line;
    };
    // Each line is matched as a part of the logged text, so an entry may give only its beginning,
    // as the one for the rotation does.
    const Case cases[] = {
        {"lerp", 3.0f, "\"lerp\" takes a bool, not a float"},
        {"fov", std::string("wide"), "\"fov\" takes a float, not the string \"wide\""},
        {"positionOffset", eng::Vec2{1, 2}, "\"positionOffset\" takes a 3-vector, not a 2-vector"},
        {"target", true, "\"target\" takes an object, not a bool"},
        {"state", std::string("Orbit"), "\"state\" takes one of None, Follow, Mimic, Free, not the string \"Orbit\""},
        {"state", 2, "\"state\" takes one of None, Follow, Mimic, Free, not an int"},
        {"shakeSourceRotation", 1.0f, "\"shakeSourceRotation\" takes a rotation"},
        {"zoom", 2.0f, "the camera has no setting \"zoom\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Read before the capture starts, so that only the update's own output is counted. For
        // "zoom" both readings are empty and compare equal.
        auto before = CameraManager::GetSetting(c.setting);
        eng::LogCapture capture;
        CameraManager::UpdateSetting(c.setting, c.value);
        // Has to be an ASSERT: the next check indexes the first line, which must exist. A failure
        // here also ends the remaining cases.
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.Contains(c.line)) << capture.lines()[0];
        EXPECT_EQ(CameraManager::GetSetting(c.setting), before);
    }
    // A whole number is a fine float.
    eng::LogCapture capture;
    // An int converts where a float is wanted, while "state" above refuses one.
    CameraManager::UpdateSetting("fov", 50);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FLOAT_EQ(script->follow.fov, 50.0f);
}

TEST_F(CameraManagerTest, QualityOptions) {
    auto* cam = camera->GetComponent<eng::Camera>();
    CameraManager::SetCullingDistances("Fastest");
    EXPECT_FLOAT_EQ(cam->LayerCullDistance(11), 150.0f);
    EXPECT_FLOAT_EQ(cam->LayerCullDistance(16), 75.0f);
    EXPECT_FLOAT_EQ(cam->LayerCullDistance(10), 0.0f);
    CameraManager::SetCullingDistances("Simple");
    EXPECT_FLOAT_EQ(cam->LayerCullDistance(12), 750.0f);
    CameraManager::SetCullingDistances("Good");
    // Layer 12 had 750 from "Simple", so each call must also clear distances that the new quality
    // does not use.
    EXPECT_FLOAT_EQ(cam->LayerCullDistance(12), 0.0f);
    GameData::state().mobile = true;
    // The mobile flag is read during the call, so changing it after the camera was made still
    // counts.
    CameraManager::SetCullingDistances("Fantastic");
    EXPECT_FLOAT_EQ(cam->LayerCullDistance(15), 275.0f);

    auto* effect = camera->GetComponent<eng::PostEffect>();
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->enabled());  // quality "Fantastic" when it was made
    CameraManager::SetPostProcessingEffects(false);
    EXPECT_FALSE(effect->enabled());
    CameraManager::Reset();
    // The cam and effect pointers belong to the camera that Reset removed and must not be used
    // from here on.
    CameraManager::SetPostProcessingEffects(true);  // no camera: ignored
    // Gives a pending destruction a frame to finish before the name is looked up.
    engine->RunFrames(1);
    EXPECT_EQ(eng::GameObject::Find("Camera1"), nullptr);
}

TEST_F(CameraManagerTest, IsInViewLooksThroughTheGivenCamera) {
    CameraManager::UpdateSettings("Default", target);
    engine->RunFrames(1);
    auto* ahead = eng::GameObject::Create("Ahead");
    ahead->transform().SetPosition({0, 0, 20});
    auto* behind = eng::GameObject::Create("Behind");
    behind->transform().SetPosition({0, 0, -30});
    auto* aside = eng::GameObject::Create("Aside");
    // From the camera at z = -10 this is 15 ahead but 200 to the side, about 86 degrees off the
    // view axis. Being in front is therefore not enough to count as in view.
    aside->transform().SetPosition({200, 0, 5});
    eng::GameObject* camera = CameraManager::state().activeCamera.Get();
    EXPECT_TRUE(GameObjectExtensions::IsInView(*ahead, camera));
    EXPECT_FALSE(GameObjectExtensions::IsInView(*behind, camera));
    EXPECT_FALSE(GameObjectExtensions::IsInView(*aside, camera));
    // Uses the object that was just in view, so the missing camera alone makes the answer false.
    EXPECT_FALSE(GameObjectExtensions::IsInView(*ahead, nullptr));
}

}  // namespace
}  // namespace brakk
