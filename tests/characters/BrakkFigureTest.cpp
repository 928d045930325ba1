// The commando's body and animator set-up as the game drives them: every name the avatar's code
// and the weapons set is there, every event names something that exists, and the clips move the
// body the way a player reads it: legs in turn with the feet on the ground, the gun level and
// kicking on each shot, a squat before the jump, four deaths that end lying down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/WeaponManager.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/math/Quat.h"
#include "engine/render/MaterialDesc.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "support/EngineFixture.h"

namespace brakk::test {
namespace {

// Loads the figure's prefab, sets animator parameters as the game would, runs engine frames and
// reads the resulting pose back from the transforms. Calls made by the clips land in one shared
// list through a recording component, and tests count entries in it. SetUp empties that list and
// builds a fresh figure; a test that counts calls over a stretch of frames clears it again just
// before that stretch. The recorder only writes calls down, so a test must itself change the bools
// that such calls name.
struct Heard {
    std::string function, argument;
};
// Kept at file scope because the engine creates the listener and gives it no link to the fixture.
// It outlives each test, hence the clearing in SetUp.
std::vector<Heard> heard;

// Stands in for the character's event targets and writes down what the clips call.
class FigureEventListener : public eng::Component {
public:
    // Nothing is passed on to the animator: after a recorded ResetAnimation("Jump") the bool is
    // still true until the test sets it false.
    void SetAnimation(const std::string& a) { heard.push_back({"SetAnimation", a}); }
    void ResetAnimation(const std::string& a) { heard.push_back({"ResetAnimation", a}); }
    void PlaySFX(const std::string& a) { heard.push_back({"PlaySFX", a}); }
};
// Clip events name their target as text, so the methods are exposed by name here. A new kind of
// event needs a method above, a line here and a branch in the test that walks all clip events.
BRAKK_COMPONENT(FigureEventListener, eng::Component);
BRAKK_METHOD(FigureEventListener, SetAnimation);
BRAKK_METHOD(FigureEventListener, ResetAnimation);
BRAKK_METHOD(FigureEventListener, PlaySFX);

// Both strings must match whole, and the result covers everything since the list was last cleared.
int Count(const std::string& function, const std::string& argument) {
    return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const Heard& h) {
        return h.function == function && h.argument == argument;
    }));
}

// The argument as the clips carry it. Count compares whole strings, so the suffix has to stay.
const char* const kStep = "BrakkStep_4";
const char* const kLegL = "Body/Hips/LegL";
const char* const kLegR = "Body/Hips/LegR";
const char* const kSpine = "Body/Hips/Spine";
// Ends in a slash, unlike the paths above, because part names are appended to it directly.
const char* const kArms = "Body/Hips/Spine/Torso/";

class BrakkFigureTest : public EngineTest {
protected:
    // The base set-up comes first because Make loads the prefab through the engine.
    void SetUp() override {
        EngineTest::SetUp();
        heard.clear();
        figure = Make();
    }
    // Builds a figure and, as a side effect, points anim at its animator, so the two change
    // together. The checks are EXPECT because gtest's ASSERT can only be used in functions that
    // return void.
    eng::GameObject* Make() {
        auto t = engine->resources().LoadTemplate("Prefabs/Test/BrakkFigure_Prefab");
        EXPECT_TRUE(t);
        if (!t) return nullptr;
        eng::GameObject* made = eng::Instantiate(*t);
        made->AddComponent<FigureEventListener>();
        anim = made->GetComponent<eng::Animator>();
        EXPECT_NE(anim, nullptr);
        return made;
    }
    // Looks the path up from the figure's root on each call, so it follows a replaced figure. A
    // wrong path records a failure and yields the root, which lets the test go on without a null
    // reference.
    eng::Transform& Part(const std::string& path) {
        eng::Transform* t = figure->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? *t : figure->transform();
    }
    // Signed rotation about the part's own x axis: a reading of 330 becomes -30. Without this,
    // minima, maxima and sign comparisons of a swinging leg would jump at zero.
    float Pitch(const std::string& path) {
        float x = Part(path).localEulerAngles().x;
        return x > 180 ? x - 360 : x;
    }
    // The lowest corner of a box-shaped part.
    float Bottom(const std::string& path) {
        // Puts the eight corners of a unit cube centred on the part's origin through its full
        // transform. All eight are needed, since a tilted boot can touch down with any of them.
        float low = 1e9f;
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) low = std::min(low, Part(path).TransformPoint({x, y, z}).y);
        return low;
    }
    // Height of the lower boot above the ground at y = 0; below zero means it has sunk in. The
    // other foot may be raised without changing the result.
    float LowestBoot() {
        return std::min(Bottom(std::string(kLegL) + "/ShinL/FootL/Boot"), Bottom(std::string(kLegR) + "/ShinR/FootR/Boot"));
    }
    // World height of the part's pivot, not of its lowest surface.
    float Y(const std::string& path) { return Part(path).position().y; }
    // What the avatar does to the spine at set-up: the arms' aim allows for it.
    void LeanLikeTheAvatar() { Part(kSpine).SetLocalRotation(eng::Quat::Euler(15, 0, 0)); }

    // Replaced together with anim when a test destroys the figure and calls Make again.
    eng::GameObject* figure = nullptr;
    eng::Animator* anim = nullptr;
    eng::LogCapture log;
};

TEST_F(BrakkFigureTest, OffersEveryParameterStateAndLayerTheGameSets) {
    const eng::AnimatorController* setUp = anim->runtimeController();
    ASSERT_NE(setUp, nullptr);
    struct Parameter {
        std::string name;
        eng::AnimatorParameterType type;
    };
    using T = eng::AnimatorParameterType;
    // The avatar sets "Jump", "Fire3" and a death; the weapons "Fire1" and their kind; movement,
    // crouching and the jet pack drive the legs.
    std::vector<Parameter> parameters = {{"Jump", T::Bool},    {"Fire1", T::Bool},   {"Fire3", T::Bool},
                                         {"Death1", T::Bool},  {"Death2", T::Bool},  {"Death3", T::Bool},
                                         {"Death4", T::Bool},  {"Crouch", T::Bool},  {"Jetpack", T::Bool},
                                         {"Horizontal", T::Float}, {"Vertical", T::Float}};
    // Takes the names from the enum itself, so a weapon kind added there must also get a Bool
    // parameter in the animator set-up.
    for (const std::string& kind : EnumInfoOf(WeaponManager::WEAPONS{}).names()) parameters.push_back({kind, T::Bool});
    for (const Parameter& p : parameters) {
        int i = setUp->FindParameter(p.name);
        // Has to stop the test: a negative index cast to size_t on the next line would reach far
        // outside the list.
        ASSERT_GE(i, 0) << p.name;
        EXPECT_EQ(setUp->parameters()[static_cast<size_t>(i)].type, p.type) << p.name;
    }
    // Stops here if there is no second layer, because the next line reads the weight of layer 1.
    ASSERT_GE(anim->layerCount(), 2) << "the upper body is layer 1: the avatar zeroes it at death";
    EXPECT_EQ(anim->GetLayerWeight(1), 1);
    // The names are built as the death test builds them for Play, and are looked up in layer 0,
    // where that test expects them.
    for (int n = 1; n <= 4; ++n)
        EXPECT_GE(setUp->layers()[0].FindState("BrakkDeath" + std::to_string(n)), 0) << n;
    // No frame has run yet, so this is the state the figure starts in.
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
}

// Walks the clips' data without playing anything, so events in clips that no other test reaches
// are checked as well.
TEST_F(BrakkFigureTest, EveryClipEventCallsATargetTheCharacterHasWithANameThatExists) {
    const eng::AnimatorController* setUp = anim->runtimeController();
    ASSERT_NE(setUp, nullptr);
    int events = 0;
    for (const eng::AnimationClip& clip : setUp->clips())
        for (const eng::AnimationEvent& e : clip.events) {
            // Names the clip and event in each failure. That matters for the ASSERTs below, which
            // end the whole test at the first bad event.
            SCOPED_TRACE(clip.name + " at " + std::to_string(e.time) + ": " + e.function + " " + e.arg.text);
            ++events;
            EXPECT_GE(e.time, 0);
            EXPECT_LE(e.time, clip.length);
            if (e.function == "SetAnimation" || e.function == "ResetAnimation") {
                int i = setUp->FindParameter(e.arg.text);
                ASSERT_GE(i, 0);
                EXPECT_EQ(setUp->parameters()[static_cast<size_t>(i)].type, eng::AnimatorParameterType::Bool);
            } else if (e.function == "PlaySFX") {
                // "Base_N" plays one of Base1 ... Base(N-1), below the avatar's sound folder.
                size_t cut = e.arg.text.find('_');
                // Without an underscore, cut + 1 would wrap round to 0 and stoi would throw on the
                // whole name.
                ASSERT_NE(cut, std::string::npos);
                int count = std::stoi(e.arg.text.substr(cut + 1));
                // A count of 1 would leave the loop below with nothing to check.
                ASSERT_GE(count, 2);
                // For "BrakkStep_4" cut is 9 and count is 4, so r runs from 1 to 3 and the files
                // looked for are BrakkStep1_SFX, BrakkStep2_SFX and BrakkStep3_SFX.
                for (int r = 1; r < count; ++r) {
                    std::string sound = "Audio/SFX/Characters/Brakk/" + e.arg.text.substr(0, cut) + std::to_string(r) + "_SFX";
                    EXPECT_TRUE(engine->resources().Resolve(sound, {".synth", ".wav"})) << sound;
                }
            } else {
                ADD_FAILURE() << "no character has this event target";
            }
        }
    // Without this, a set-up that had lost its events would pass.
    EXPECT_GT(events, 0);
}

TEST_F(BrakkFigureTest, StandsOnePointEightTallOnTheGroundInTheSkinTheGameChanges) {
    // Gives the idle clip time to pose the body before it is measured.
    engine->RunFrames(10);
    EXPECT_NEAR(LowestBoot(), 0, 0.02f);
    // (0, 0.5, 0) is the middle of the top face of a unit box.
    float top = Part(std::string(kArms) + "Head/Bandana").TransformPoint({0, 0.5f, 0}).y;
    EXPECT_NEAR(top, 1.8f, 0.05f) << "the bandana is the top of the figure";

    // The skin is the first painted part's texture and every part that wears it; the gun keeps its own.
    eng::TexturePtr worn;
    int wearing = 0;
    for (eng::MeshRenderer* r : figure->GetComponentsInChildren<eng::MeshRenderer>(true)) {
        const eng::TexturePtr& t = r->sharedMaterial() ? r->sharedMaterial()->mainTexture : nullptr;
        if (!t) continue;
        if (!worn) worn = t;
        // Compares texture pointers, not pixels: parts count as wearing the skin only if they
        // share the same texture object.
        if (t == worn) ++wearing;
    }
    ASSERT_TRUE(worn);
    EXPECT_FALSE(worn->isFallback());
    EXPECT_GT(wearing, 30);
    // The bandana's cell: a clear, saturated top colour in every skin, and another in each.
    auto bandana = [](const eng::Texture& t) { return t.GetPixel(3 * 32 + 16, 16); };
    // Samples texel (112, 16), the centre of the fourth 32-texel cell along the row.
    eng::Color own = bandana(*worn);
    for (const char* skin : {"SkinOrvek", "SkinTaldo", "SkinMirel", "SkinVossa"}) {
        SCOPED_TRACE(skin);
        eng::TexturePtr t = eng::FindTexture(std::string("Textures/Brakk/Brakk") + skin + "_Texture");
        ASSERT_TRUE(t);
        eng::Color c = bandana(*t);
        // The spread between strongest and weakest channel measures saturation: a grey gives 0,
        // while (0.9, 0.2, 0.2) gives 0.7.
        EXPECT_GT(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 0.5f);
        // Sums the differences of the three channels from the skin the figure wears by default.
        EXPECT_GT(std::abs(c.r - own.r) + std::abs(c.g - own.g) + std::abs(c.b - own.b), 0.3f);
    }
}

TEST_F(BrakkFigureTest, RunsWithTheLegsInTurnTheFeetDownAndAStepOnEachFootfall) {
    anim->SetFloat("Vertical", 1);
    engine->RunFrames(30);
    ASSERT_EQ(anim->GetCurrentStateName(0), "Move");
    // Drops the steps of the warm-up, so the count below covers just the 72 measured frames: two
    // strides of 36 frames with two footfalls each make 4.
    heard.clear();
    // Starting values lie beyond what the pose should reach, so the first frame replaces them.
    float minLeft = 90, maxLeft = -90, minHips = 9, maxHips = -9;
    for (int frame = 0; frame < 72; ++frame) {  // two strides
        engine->RunFrames(1);
        float left = Pitch(kLegL), right = Pitch(kLegR);
        minLeft = std::min(minLeft, left);
        maxLeft = std::max(maxLeft, left);
        minHips = std::min(minHips, Y("Body/Hips"));
        maxHips = std::max(maxHips, Y("Body/Hips"));
        // Near the crossing both angles are close to zero and may share a sign. Beyond 20 degrees
        // they must differ: 25 and -22 give a negative product.
        if (std::abs(left) > 20) {
            EXPECT_LT(left * right, 0) << "frame " << frame << ": the legs swing in turn";
        }
        // One boot may be high as long as the other is near the ground, so only the lower one is
        // held to these limits.
        float low = LowestBoot();
        EXPECT_GT(low, -0.04f) << "frame " << frame << ": a boot sinks into the ground";
        EXPECT_LT(low, 0.09f) << "frame " << frame << ": both boots high in the air";
    }
    EXPECT_GT(maxLeft - minLeft, 60) << "a bold stride";
    EXPECT_GT(maxHips - minHips, 0.03f) << "the hips bob";
    EXPECT_EQ(Count("PlaySFX", kStep), 4);

    anim->SetFloat("Vertical", 0);
    engine->RunFrames(30);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
}

TEST_F(BrakkFigureTest, StrafesAndBacksOffOnTheirOwnClips) {
    struct Way {
        float horizontal, vertical;
        const char* hip;  // the leg that reaches out most
    };
    // A negative horizontal value must swing the left leg out, a positive one the right.
    for (const Way& way : {Way{-1, 0, kLegL}, Way{1, 0, kLegR}}) {
        SCOPED_TRACE(way.hip);
        anim->SetFloat("Horizontal", way.horizontal);
        anim->SetFloat("Vertical", way.vertical);
        engine->RunFrames(30);
        float out = 0;
        for (int frame = 0; frame < 36; ++frame) {
            engine->RunFrames(1);
            float z = Part(way.hip).localEulerAngles().z;
            // A roll of -1 degree is read as 359. Left like that, its absolute value would pass
            // the limit below without the leg moving.
            z = z > 180 ? z - 360 : z;
            out = std::max(out, std::abs(z));
            EXPECT_GT(LowestBoot(), -0.04f) << frame;
        }
        EXPECT_GT(out, 18) << "the leg reaches out sideways";
        // Back to rest, so that the second direction does not start from the first one's pose.
        anim->SetFloat("Horizontal", 0);
        engine->RunFrames(30);
    }
}

TEST_F(BrakkFigureTest, AimsThePistolLevelAndKicksUpOnEveryShot) {
    LeanLikeTheAvatar();
    anim->SetFloat("Vertical", 1);
    anim->SetBool("DesertEagle", true);
    engine->RunFrames(30);
    ASSERT_EQ(anim->GetCurrentStateName(1), "PistolAim");
    // The reference can be kept across frames because this test never rebuilds the figure.
    eng::Transform& muzzle = Part(std::string(kArms) + "ArmR/ForearmR/HandR/Grip/DesertEagle/DesertEagleFire1_Dummy");
    auto level = [&] {
        // Forward has length 1, so 0.2 in y allows about 11 degrees up or down, and 0.9 in z about
        // 26 degrees off straight ahead.
        eng::Vec3 f = muzzle.forward();
        EXPECT_LT(std::abs(f.y), 0.2f) << "the gun points level";
        EXPECT_GT(f.z, 0.9f) << "the gun points ahead";
        EXPECT_GT(muzzle.position().y, 1.25f) << "held up at the shoulder";
    };
    // Checked on each of 30 frames with the legs running, as the hips' bob must not shake the aim
    // off level.
    for (int frame = 0; frame < 30; ++frame) {
        engine->RunFrames(1);
        level();
    }
    EXPECT_EQ(anim->GetCurrentStateName(0), "Move") << "the legs run on under the aim";

    // The weapon sets "Fire1" and starts layer 1's state again on each shot.
    for (int shot = 0; shot < 3; ++shot) {
        anim->SetBool("Fire1", true);
        anim->RestartState(1);
        engine->RunFrames(3);
        // During a blend the current state is still the old one and the state being entered is the
        // next. With no blend under way the next name is empty and the current one counts.
        EXPECT_EQ(anim->GetNextStateName(1).empty() ? anim->GetCurrentStateName(1) : anim->GetNextStateName(1), "PistolFire");
        // The first shot may still be blending in from the aim after three frames, so the kick is
        // measured from the second on.
        if (shot > 0) {
            EXPECT_GT(muzzle.forward().y, 0.3f) << "shot " << shot << ": the recoil kicks the gun up";
        }
        engine->RunFrames(15);
    }
    anim->SetBool("Fire1", false);
    engine->RunFrames(20);
    EXPECT_EQ(anim->GetCurrentStateName(1), "PistolAim");
    level();
}

TEST_F(BrakkFigureTest, SquatsBeforeTheJumpThenStretchesAndLandsWithTheKneesBent) {
    engine->RunFrames(10);
    float standing = Y("Body/Hips");
    anim->SetBool("Jump", true);
    float lowest = 9;
    // The squat is brief, so the lowest point over eight frames is kept instead of one sample.
    for (int frame = 0; frame < 8; ++frame) {
        engine->RunFrames(1);
        lowest = std::min(lowest, Y("Body/Hips"));
    }
    EXPECT_LT(lowest, standing - 0.1f) << "the anticipation: a squat first";
    engine->RunFrames(6);
    EXPECT_LT(Pitch("Body/Hips/LegL/ShinL"), 25) << "then the spring: legs straight";
    // Jump is still true 74 frames after it was set, and that must hold the figure in its falling
    // state.
    engine->RunFrames(60);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Fall") << "still in the air";

    anim->SetBool("Jump", false);
    engine->RunFrames(6);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Land");
    EXPECT_LT(Y("Body/Hips"), standing - 0.1f) << "the knees take the landing";
    // The list was not cleared in this test, so this means once in the whole jump.
    EXPECT_EQ(Count("ResetAnimation", "Jump"), 1);
    engine->RunFrames(40);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
    EXPECT_NEAR(LowestBoot(), 0, 0.03f);
}

TEST_F(BrakkFigureTest, CrouchesOnOneKneeAndWalksCrouched) {
    anim->SetBool("Crouch", true);
    engine->RunFrames(40);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Crouch");
    EXPECT_LT(Y("Body/Hips"), 0.6f);
    // The shin turns about its upper end, so its pivot is the knee.
    float knee = Part("Body/Hips/LegR/ShinR").position().y;
    EXPECT_LT(knee, 0.15f) << "down on the right knee";
    anim->SetFloat("Vertical", 1);
    // Leaves out anything heard while going down; the stride that follows has two footfalls.
    heard.clear();
    engine->RunFrames(54);  // one crouched stride
    EXPECT_LT(Y("Body/Hips"), 0.8f);
    EXPECT_GT(LowestBoot(), -0.04f);
    EXPECT_EQ(Count("PlaySFX", kStep), 2);
}

TEST_F(BrakkFigureTest, ThrowsTheGrenadeOverheadWithTheLeftArmWhileTheGunStaysUp) {
    LeanLikeTheAvatar();
    anim->SetBool("DesertEagle", true);
    engine->RunFrames(20);
    anim->SetBool("Fire3", true);
    float highest = 0;
    for (int frame = 0; frame < 50; ++frame) {
        engine->RunFrames(1);
        highest = std::max(highest, Part(std::string(kArms) + "ArmL/ForearmL/HandL").position().y);
        // Eleven frames after the bool was set, the blend into the throw must be over.
        if (frame == 10) {
            EXPECT_EQ(anim->GetCurrentStateName(1), "Throw");
        }
    }
    EXPECT_GT(highest, 1.75f) << "the hand goes over the head";
    EXPECT_EQ(Count("PlaySFX", "BrakkThrow_3"), 1);
    EXPECT_EQ(Count("ResetAnimation", "Fire3"), 1);
    // The clip's own reset was only recorded, so the test lets go of the bool itself.
    anim->SetBool("Fire3", false);
    engine->RunFrames(30);
    EXPECT_EQ(anim->GetCurrentStateName(1), "PistolAim");
}

TEST_F(BrakkFigureTest, EachDeathEndsLyingOnTheGroundNearWhereHeStood) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // Each death needs a figure that is still standing, so the previous one is destroyed and
        // given a frame to go. The first round replaces the one from SetUp too. The list is
        // cleared after that, which keeps one death's calls out of the next count.
        eng::Destroy(figure);
        engine->RunFrames(1);
        figure = Make();
        heard.clear();
        engine->RunFrames(10);
        std::string death = std::to_string(n);
        // As the avatar dies: no upper body, the bool and the state.
        anim->SetLayerWeight(1, 0);
        anim->SetBool("Death" + death, true);
        anim->Play("BrakkDeath" + death);
        engine->RunFrames(12);
        // Twelve frames in, the hips must still be up; a clip that snapped straight to the ground
        // would fail here.
        EXPECT_GT(Y("Body/Hips"), 0.5f) << "not down at once";
        engine->RunFrames(100);
        EXPECT_EQ(anim->GetCurrentStateName(0), "BrakkDeath" + death);
        EXPECT_LT(Y("Body/Hips"), 0.25f);
        EXPECT_LT(Y(std::string(kArms) + "Head"), 0.45f) << "the head is down too";
        eng::Vec3 hips = Part("Body/Hips").position();
        // Distance along the ground only; the height was checked above.
        EXPECT_LT(std::hypot(hips.x, hips.z), 2.0f);
        // Exactly one call in 112 frames: a clip that started over would call it again.
        EXPECT_EQ(Count("SetAnimation", "Death" + death), 1);
        EXPECT_GE(Count("PlaySFX", "BrakkBodyFall_3"), 1) << "the body hits the ground";
    }
}

}  // namespace
}  // namespace brakk::test
