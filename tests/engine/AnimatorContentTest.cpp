/*
 * Parses the animator set-ups in the content folder, then plays the jointed figure prefab frame by
 * frame and measures its limbs. The fixture instantiates the prefab and adds a component that
 * counts the step sounds sent by the clips' events. The tests set animator parameters, run frames,
 * and read state names, joint angles and heights. The step count is a global shared by the tests,
 * so it is set back to 0 before it is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace brakk_test_animator_content {

int steps = 0;

class FigureStepCounter : public Component {
public:
    void PlaySFX(const std::string& name) {
        if (name == "FigureStep_3") ++steps;
    }
};
BRAKK_COMPONENT(FigureStepCounter, Component);
// Makes the method reachable by its name, which is how a clip event picks its receiver.
BRAKK_METHOD(FigureStepCounter, PlaySFX);

TEST(AnimatorContentTest, EveryShippedSetUpParses) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BRAKK_CONTENT_DIR) / "Animators")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NO_THROW(AnimatorController::Parse(text.str(), entry.path().filename().string())) << entry.path();
        ++count;
    }
    // Without this, a folder holding no .json file would pass, since the loop would check nothing.
    EXPECT_GT(count, 0);
}

class JointedFigureTest : public brakk::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Messages logged once are remembered beyond a single test; forgetting them lets a missing
        // part be reported again here.
        Log::ForgetOnceMessages();
        auto t = engine->resources().LoadTemplate("Prefabs/JointedFigure_Prefab");
        ASSERT_TRUE(t);
        figure = Instantiate(*t);
        figure->AddComponent<FigureStepCounter>();
        anim = figure->GetComponent<Animator>();
        ASSERT_NE(anim, nullptr);
        steps = 0;
    }
    Transform& Part(const char* path) {
        Transform* t = figure->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
    // Folds 0..360 into -180..180, so 350 reads as -10 and a backward swing has a negative sign.
    float Pitch(const char* path) {
        float x = Part(path).localEulerAngles().x;
        return x > 180 ? x - 360 : x;
    }
    float FootBottom(const char* path) { return Part(path).position().y - 0.035f; }
    GameObject* figure = nullptr;
    Animator* anim = nullptr;
    // As a member it exists before SetUp runs, so lines logged while the prefab loads are caught
    // too.
    LogCapture log;
};

TEST_F(JointedFigureTest, IdlesThenWalksWithLegsInTurnAndFeetOnTheGround) {
    engine->RunFrames(30);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
    EXPECT_EQ(log.Count("[Animator]"), 0) << "every animated part exists";
    EXPECT_NEAR(Pitch("Hips/LegL"), 0, 1);

    anim->SetBool("Walk", true);
    engine->RunFrames(20);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Walk");
    // Restarts the walk at its loop's start, so the 60 frames below cover a known stretch. The
    // steps heard during the blend from Idle are then dropped.
    anim->Play("Walk", 0, 0);
    steps = 0;
    float minLeft = 90, maxLeft = -90, minHips = 9, maxHips = -9;
    for (int frame = 0; frame < 60; ++frame) {
        engine->RunFrames(1);
        float left = Pitch("Hips/LegL"), right = Pitch("Hips/LegR");
        minLeft = std::min(minLeft, left);
        maxLeft = std::max(maxLeft, left);
        float y = Part("Hips").localPosition().y;
        minHips = std::min(minHips, y);
        maxHips = std::max(maxHips, y);
        // Near the middle of the swing both legs are almost upright and the sign of their product
        // says little, so small angles are left out.
        if (std::abs(left) > 15) {
            EXPECT_LT(left * right, 0) << "frame " << frame << ": the legs swing in turn";
        }
        // The lower foot is the one that carries the figure; it has to stay within 0.08 of ground
        // height 0 in either direction.
        float low = std::min(FootBottom("Hips/LegL/ShinL/Foot"), FootBottom("Hips/LegR/ShinR/Foot"));
        EXPECT_GT(low, -0.08f) << "frame " << frame << ": a foot sinks into the ground";
        EXPECT_LT(low, 0.08f) << "frame " << frame << ": both feet in the air";
    }
    EXPECT_GT(maxLeft - minLeft, 40);
    EXPECT_GT(maxHips - minHips, 0.02f) << "the hips bob";
    EXPECT_EQ(steps, 3) << "one step sound per foot: at 0, 0.5 and the next loop's start";

    anim->SetBool("Walk", false);
    engine->RunFrames(30);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
}

TEST_F(JointedFigureTest, WavesWithTheUpperBodyLayerWhileWalking) {
    anim->SetBool("Walk", true);
    engine->RunFrames(30);
    // Taken before the wave as a fixed mark. The 0.3 margins below leave room for the bobbing of
    // the hips.
    float shoulder = Part("Hips/Torso/ArmR").position().y;
    anim->SetTrigger("Wave");
    engine->RunFrames(45);
    EXPECT_EQ(anim->GetCurrentStateName(1), "Wave");
    EXPECT_GT(Part("Hips/Torso/ArmR/Hand").position().y, shoulder + 0.3f) << "the hand is up";
    EXPECT_EQ(anim->GetCurrentStateName(0), "Walk") << "the legs walk on";
    // Long enough for the wave to run out and the upper layer to return to its empty state by
    // itself.
    engine->RunFrames(120);
    EXPECT_EQ(anim->GetCurrentStateName(1), "Empty");
    EXPECT_LT(Part("Hips/Torso/ArmR/Hand").position().y, shoulder - 0.3f) << "the arm is down again";
}

TEST_F(JointedFigureTest, ACloneAnimatesItsOwnParts) {
    // Lets the original's animator run first, so the clone is copied from a figure already in
    // play.
    engine->RunFrames(5);
    GameObject* clone = Instantiate(*figure);
    auto* cloneAnim = clone->GetComponent<Animator>();
    ASSERT_NE(cloneAnim, nullptr);
    cloneAnim->SetBool("Walk", true);
    auto pitch = [](const Transform& t) {
        float x = t.localEulerAngles().x;
        return std::abs(x > 180 ? x - 360 : x);
    };
    // Both swings are measured because a clone still tied to the original's parts would move the
    // original's leg and leave its own still.
    float cloneSwing = 0, originalSwing = 0;
    for (int frame = 0; frame < 60; ++frame) {
        engine->RunFrames(1);
        cloneSwing = std::max(cloneSwing, pitch(*clone->transform().Find("Hips/LegL")));
        originalSwing = std::max(originalSwing, pitch(Part("Hips/LegL")));
    }
    EXPECT_EQ(cloneAnim->GetCurrentStateName(0), "Walk");
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
    EXPECT_GT(cloneSwing, 20);
    EXPECT_LT(originalSwing, 1);
}

}  // namespace brakk_test_animator_content
