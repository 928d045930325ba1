// The avatar's body follows how he moves: keys walk him and the legs run, strafe and stand; the
// jet pack lifts him into its own pose; every part of the body is on his physics layer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "characters/CharacterFixture.h"
#include "characters/CharacterLocomotion.h"
#include "characters/Jetpack.h"
#include "engine/anim/Animator.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Layers.h"

namespace brakk::test {
namespace {

class CharacterLocomotionTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        // Yaw 0 at the spawn leaves him heading a quarter left of +z, so his own axes differ from
        // the world's and the animator's numbers have to be measured along his facing.
        brakk = MakeBrakk({0, 0.05f, 0}, 0);
        ASSERT_NE(brakk, nullptr);
        ASSERT_NE(brakk->GetComponent<CharacterLocomotion>(), nullptr) << "on the template";
        anim = brakk->animator.Get();
        ASSERT_NE(anim, nullptr);
        engine->RunFrames(2);
    }
    // Queues the key and returns; no frame passes until the test runs some. The frames a test then
    // runs, those inside Swing included, count toward the release.
    void Hold(eng::Key key, int frames) {
        engine->System<eng::InputSystem>()->Play(eng::InputScript().At(0).KeyDown(key).At(frames).KeyUp(key));
    }
    // Runs the frames itself and returns the largest pitch the leg reaches either way, in degrees.
    // Angles are read as 0 to 360, so a backward swing of 10 arrives as 350 and is folded to -10
    // before its size is taken.
    float Swing(const char* leg, int frames) {
        float most = 0;
        for (int frame = 0; frame < frames; ++frame) {
            engine->RunFrames(1);
            float x = brakk->transform().Find(leg)->localEulerAngles().x;
            most = std::max(most, std::abs(x > 180 ? x - 360 : x));
        }
        return most;
    }
    Brakk* brakk = nullptr;
    eng::Animator* anim = nullptr;
};

TEST_F(CharacterLocomotionTest, TheLegsRunWhileTheKeysWalkHimAndStandWhenHeStops) {
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
    Hold(eng::Key::W, 90);
    engine->RunFrames(30);
    EXPECT_GT(anim->GetFloat("Vertical"), 0.8f) << "near full speed ahead";
    EXPECT_NEAR(anim->GetFloat("Horizontal"), 0, 0.1f);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Move");
    EXPECT_GT(Swing("Body/Hips/LegL", 40), 30) << "the legs run";
    // 70 of the 90 held frames have gone by, 30 above and 40 in Swing, so W comes up about 20
    // frames into this run and some 40 are left to come to rest.
    engine->RunFrames(60);
    EXPECT_NEAR(anim->GetFloat("Vertical"), 0, 0.05f);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");

    Hold(eng::Key::D, 60);
    engine->RunFrames(30);
    EXPECT_GT(anim->GetFloat("Horizontal"), 0.5f) << "across his facing, to the right";
    EXPECT_NEAR(anim->GetFloat("Vertical"), 0, 0.1f);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Move");
}

TEST_F(CharacterLocomotionTest, TheJetPackLiftsHimIntoItsOwnPose) {
    auto* jetpack = brakk->gameObject().AddComponent<Jetpack>();
    jetpack->Initialize();
    Hold(eng::Key::Space, 50);
    engine->RunFrames(40);
    EXPECT_TRUE(anim->GetBool("Jetpack"));
    EXPECT_EQ(anim->GetCurrentStateName(0), "Jetpack");
    // Space is held for 50 frames, so by the end of this run he has been without thrust for about
    // 30 and is still in the air.
    engine->RunFrames(40);
    EXPECT_FALSE(anim->GetBool("Jetpack"));
    EXPECT_EQ(anim->GetCurrentStateName(0), "Fall") << "falling once the thrust stops";
    engine->RunFrames(240);
    EXPECT_NE(anim->GetCurrentStateName(0), "Fall") << "down again";
}

TEST_F(CharacterLocomotionTest, EveryPartOfTheBodyIsOnHisLayerAndTheWeaponHandHoldsTheGun) {
    eng::Transform* body = brakk->transform().Find("Body");
    ASSERT_NE(body, nullptr);
    int brakkLayer = eng::Layers::NameToLayer("Brakk");
    int parts = 0;
    std::function<void(const eng::Transform&)> visit = [&](const eng::Transform& t) {
        EXPECT_EQ(t.gameObject().layer(), brakkLayer) << t.gameObject().name();
        ++parts;
        for (const eng::Transform* child : t.children()) visit(*child);
    };
    visit(*body);
    // Guards the walk itself: a body with hardly any parts would pass the layer checks without
    // showing much.
    EXPECT_GT(parts, 40);
    ASSERT_TRUE(brakk->tHand);
    EXPECT_NE(brakk->tHand->transform().Find("DesertEagle/DesertEagleFire1_Dummy"), nullptr);
    ASSERT_TRUE(brakk->spine);
    EXPECT_EQ(brakk->spine->name(), "Spine");
}

}  // namespace
}  // namespace brakk::test
