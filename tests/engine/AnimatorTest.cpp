/*
 * Drives an Animator through small JSON set-ups and checks the poses, states, events and log lines
 * that come out. The fixture builds a rig with a body, an arm below it and a listening component.
 * Advance moves the animator by a chosen number of seconds, while RunFrames serves where the game
 * clock or removal at the end of a frame matters. Clip events call registered component methods,
 * which pass them through Hear into the running test's list. Further tests parse set-ups without a
 * scene, checking error texts and the parsed data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/resources/ContentError.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace brakk_test_animator {

// One delivered event. The who field tells which method received it, and stateTime is the base
// layer's time at delivery, which can lie past the event's own time in the clip.
struct Heard {
    std::string who, text;
    float number;
    float stateTime;
};
// Points at the running test's list between SetUp and TearDown and is null outside them, when Hear
// drops what arrives.
std::vector<Heard>* heard = nullptr;

// The time is -1 when the component's object has no Animator.
void Hear(const Component& c, const char* who, const MessageArg& arg) {
    const Animator* a = c.gameObject().GetComponent<Animator>();
    if (heard) heard->push_back({who, arg.text, arg.number, a ? a->GetCurrentStateTime(0) : -1});
}

// Takes the whole MessageArg, so an event's string and number both arrive. Its two methods record
// under different names, which lets a test tell a Note from a PlaySFX.
class AnimTestListener : public Component {
public:
    void Note(const MessageArg& arg) { Hear(*this, "listener", arg); }
    void PlaySFX(const MessageArg& arg) { Hear(*this, "character", arg); }
};
BRAKK_COMPONENT(AnimTestListener, Component);
BRAKK_METHOD(AnimTestListener, Note);
BRAKK_METHOD(AnimTestListener, PlaySFX);

// Takes just the event's string, so the same event can be received through a different parameter
// type than the listener's.
class AnimTestCatcher : public Component {
public:
    void PlaySFX(const std::string& name) { Hear(*this, "catcher", MessageArg{name}); }
};
BRAKK_COMPONENT(AnimTestCatcher, Component);
BRAKK_METHOD(AnimTestCatcher, PlaySFX);

// Stands for a component that handles root motion itself. It sums deltaPosition inside the call,
// because that value belongs to the update in progress.
class AnimTestMover : public Component {
public:
    Vec3 total;
    int calls = 0;
    void OnAnimatorMove() {
        total += GetComponent<Animator>()->deltaPosition();
        ++calls;
    }
};
BRAKK_COMPONENT(AnimTestMover, Component);
BRAKK_METHOD(AnimTestMover, OnAnimatorMove);

// Body rests at y 1.5; Idle holds it at 1, Walk at 2 and swings the arm about x from 0 to 90 degrees
// over its second; Aim (upper layer) turns the arm 90 degrees about y.
const char* kSetUp = R"({
  "parameters": [
    {"name": "Walk", "type": "bool"},
    {"name": "Speed", "type": "float", "default": 0.1},
    {"name": "Wave", "type": "trigger"}
  ],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true,
     "tracks": [{"path": "Body", "position": [[0, 0, 1, 0], [1, 0, 1, 0]], "interpolation": "linear"}]},
    {"name": "Walk", "length": 1, "loop": true,
     "tracks": [{"path": "Body", "position": [[0, 0, 2, 0], [1, 0, 2, 0]], "interpolation": "linear"},
                {"path": "Body/Arm", "rotation": [[0, 0, 0, 0], [1, 90, 0, 0]], "interpolation": "linear"}],
     "events": [{"time": 0.75, "function": "Note", "string": "late", "float": 3},
                {"time": 0, "function": "Note", "string": "start"},
                {"time": 0.25, "function": "Note", "string": "quarter"}]},
    {"name": "Wave", "length": 0.5,
     "tracks": [{"path": "Body/Arm", "rotation": [[0, 0, 0, 90], [0.5, 0, 0, 90]]}],
     "events": [{"time": 0.5, "function": "Note", "string": "waved"}]},
    {"name": "Aim", "length": 1, "loop": true,
     "tracks": [{"path": "Body/Arm", "rotation": [[0, 0, 90, 0], [1, 0, 90, 0]], "interpolation": "linear"}]}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"},
                {"name": "Run", "clip": "Walk", "speed": 2}, {"name": "Wave", "clip": "Wave"}],
     "transitions": [
       {"from": "Idle", "to": "Walk", "duration": 0.2, "when": [{"parameter": "Walk"}]},
       {"from": "Walk", "to": "Idle", "duration": 0.2, "when": [{"parameter": "Walk", "is": false}]},
       {"from": "Walk", "to": "Run", "when": [{"parameter": "Speed", "greater": 0.5}]},
       {"from": "Run", "to": "Walk", "when": [{"parameter": "Speed", "less": 0.5}]},
       {"from": "Wave", "to": "Idle", "exitTime": 1},
       {"from": "*", "to": "Wave", "when": [{"parameter": "Wave"}]}
     ]},
    {"name": "Upper", "weight": 0, "defaultState": "Aim",
     "states": [{"name": "Empty"}, {"name": "Aim", "clip": "Aim"}]}
  ]
})";

// Angle in degrees between the part's local rotation and the given one. Comparing Euler angles
// directly would not do, as different triples can describe the same rotation.
float AngleTo(const Transform& t, const Vec3& euler) { return Quat::Angle(t.localRotation(), Quat::Euler(euler)); }

class AnimatorTest : public brakk::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without this, a warning already given in an earlier test would stay silent, and the line
        // counts would depend on the order of the tests.
        Log::ForgetOnceMessages();
        heard = &events;
        rig = GameObject::Create("Rig");
        body = &GameObject::Create("Body", &rig->transform())->transform();
        // Set before the controller is, so this is the rest pose. Its 1.5 differs from Idle's 1
        // and Walk's 2, so a body left unposed shows.
        body->SetLocalPosition({0, 1.5f, 0});
        arm = &GameObject::Create("Arm", body)->transform();
        arm->SetLocalPosition({0.4f, 0, 0});
        rig->AddComponent<AnimTestListener>();
        anim = rig->AddComponent<Animator>();
        anim->SetController(AnimatorController::Parse(kSetUp, "TestSetUp"));
    }
    void TearDown() override {
        // Cleared before the engine is taken down, so no event is recorded during that, and the
        // pointer does not outlive this fixture's list.
        heard = nullptr;
        EngineTest::TearDown();
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Heard& h : events) out.push_back(h.text);
        return out;
    }
    GameObject* rig = nullptr;
    Transform* body = nullptr;
    Transform* arm = nullptr;
    Animator* anim = nullptr;
    std::vector<Heard> events;
};

TEST_F(AnimatorTest, ClipsPosePartsAndUnanimatedPartsKeepTheirRestPose) {
    anim->Advance(0.1f);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
    EXPECT_NEAR(body->localPosition().y, 1, 1e-5f);
    EXPECT_NEAR(body->localPosition().x, 0, 1e-5f);
    EXPECT_LT(AngleTo(*arm, {0, 0, 0}), 0.01f);
    EXPECT_NEAR(arm->localPosition().x, 0.4f, 1e-6f) << "no clip moves the arm";

    anim->SetBool("Walk", true);  // else Walk blends back to Idle
    anim->Play("Walk");
    // Walk turns the arm evenly through 90 degrees in 1 s: half a second gives 45, and 0.1 s into
    // the next loop gives 9.
    anim->Advance(0.5f);
    EXPECT_NEAR(body->localPosition().y, 2, 1e-5f);
    EXPECT_LT(AngleTo(*arm, {45, 0, 0}), 0.05f);
    anim->Advance(0.6f);  // 1.1 s: the loop starts over
    EXPECT_LT(AngleTo(*arm, {9, 0, 0}), 0.05f);

    // Cleared before Idle is played, or the transition from Idle to Walk would start again in the
    // next update.
    anim->SetBool("Walk", false);
    anim->Play("Idle");
    anim->Advance(0.1f);
    EXPECT_LT(AngleTo(*arm, {0, 0, 0}), 0.01f) << "Idle does not animate the arm: back to its rest pose";
}

TEST_F(AnimatorTest, RebindingAndNewSetUpsKeepTheOriginalRestPose) {
    anim->SetBool("Walk", true);
    anim->Play("Walk");
    anim->Advance(0.5f);
    // The arm stands at 45 degrees now. If Rebind read the current pose as the rest pose, Idle,
    // which has no arm track, would leave it at 45.
    anim->Rebind();
    anim->Play("Idle");
    anim->Advance(0.1f);
    EXPECT_LT(AngleTo(*arm, {0, 0, 0}), 0.01f) << "the walked pose did not become the rest pose";

    // Another set-up that only scales the body and swings the arm in its second clip.
    const char* other = R"({
      "clips": [{"name": "Grow", "tracks": [{"path": "Body", "scale": [[0, 2, 2, 2], [1, 2, 2, 2]]}]},
                {"name": "Swing", "tracks": [{"path": "Body/Arm", "rotation": [[0, 0, 0, 30], [1, 0, 0, 30]]}]}],
      "layers": [{"name": "Base", "states": [{"name": "Swing", "clip": "Swing"}, {"name": "Grow", "clip": "Grow"}]}]
    })";
    // This set-up names no default state, so the first one listed, Swing, plays at once.
    anim->SetController(AnimatorController::Parse(other, "Other"));
    anim->Advance(0.1f);
    EXPECT_LT(AngleTo(*arm, {0, 0, 30}), 0.01f);
    // Grow has no track for the arm, so the arm must fall back to a rest pose taken before either
    // set-up moved it.
    anim->Play("Grow");
    anim->Advance(0.1f);
    EXPECT_EQ(body->localScale(), Vec3(2, 2, 2));
    EXPECT_LT(AngleTo(*arm, {0, 0, 0}), 0.01f) << "the arm's rest pose came over from the first set-up";
    EXPECT_NEAR(body->localPosition().y, 1, 1e-5f) << "the body's position is no longer animated: it stays";
}

TEST_F(AnimatorTest, BoolTransitionBlendsOverItsDuration) {
    anim->Advance(0.1f);
    anim->SetBool("Walk", true);
    EXPECT_TRUE(anim->GetBool("Walk"));
    // This update notices the condition and opens the transition; its 0.1 s does not count toward
    // the blend, so the pose is still Idle's.
    anim->Advance(0.1f);
    EXPECT_TRUE(anim->IsInTransition(0));
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
    EXPECT_EQ(anim->GetNextStateName(0), "Walk");
    EXPECT_NEAR(body->localPosition().y, 1, 1e-5f) << "the blend has only begun";

    anim->Advance(0.1f);  // half-way: Walk has played 0.1 s
    EXPECT_NEAR(body->localPosition().y, 1.5f, 1e-4f);
    EXPECT_LT(AngleTo(*arm, {4.5f, 0, 0}), 0.05f) << "half of Walk's 9 degrees against the rest pose";

    // Takes the blend to 0.21 s, clearly past its 0.2 s. A step of exactly 0.1 could fall short
    // through rounding.
    anim->Advance(0.11f);
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_EQ(anim->GetCurrentStateName(0), "Walk");
    EXPECT_NEAR(anim->GetCurrentStateTime(0), 0.21f, 1e-4f) << "Walk keeps the time it played while blending in";
    EXPECT_NEAR(body->localPosition().y, 2, 1e-5f);

    anim->SetBool("Walk", false);
    // Starts the blend back; the 0.25 s that follow are longer than the 0.2 s it needs.
    anim->Advance(0.05f);
    EXPECT_EQ(anim->GetNextStateName(0), "Idle");
    anim->Advance(0.25f);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
}

TEST_F(AnimatorTest, FloatConditionsAndStateSpeed) {
    anim->SetBool("Walk", true);
    anim->Play("Walk");
    anim->Advance(0.1f);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Walk") << "Speed 0.1 is not above 0.5";
    anim->SetFloat("Speed", 0.8f);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.8f);
    // The transition to Run has no duration, so the state changes within this update without a
    // blend.
    anim->Advance(0.1f);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Run");
    // The update that switched left Run at its start, so this 0.1 s at speed 2 brings it to 0.2 s.
    anim->Advance(0.1f);
    EXPECT_NEAR(anim->GetCurrentStateTime(0), 0.2f, 1e-5f) << "Run plays Walk at twice the speed";
    EXPECT_NEAR(anim->GetCurrentStateNormalizedTime(0), 0.2f, 1e-5f);
    // "greater" and "less" are both strict, so a value exactly on the threshold keeps whichever
    // state is playing.
    anim->SetFloat("Speed", 0.5f);
    anim->Advance(0.1f);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Run") << "0.5 is neither above nor below 0.5";
    anim->SetFloat("Speed", 0.2f);
    anim->Advance(0.1f);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Walk");
}

TEST_F(AnimatorTest, TriggerIsConsumedAndExitTimeReturns) {
    anim->Advance(0.1f);
    anim->SetTrigger("Wave");
    // The transition from "*" applies here although Idle is the current state, and without a
    // duration it takes effect at once.
    anim->Advance(0.1f);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Wave");
    EXPECT_FALSE(anim->GetBool("Wave")) << "the transition used the trigger up";
    // Four steps of 0.1 reach 0.4 s of the 0.5 s clip, short of the exit time of 1, which stands
    // for the clip's full length.
    for (int i = 0; i < 4; ++i) {
        anim->Advance(0.1f);
        EXPECT_EQ(anim->GetCurrentStateName(0), "Wave") << "an any-state transition does not restart its own target";
    }
    EXPECT_LT(AngleTo(*arm, {0, 0, 90}), 0.05f);
    // From 0.4 to 0.55 s the update crosses the event at 0.5 and the exit time together. The event
    // must still be delivered although the same update leaves the state.
    anim->Advance(0.15f);  // past the end of the half-second clip
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
    EXPECT_EQ(Texts(), std::vector<std::string>{"waved"});
    anim->Advance(0.5f);
    EXPECT_EQ(Texts(), std::vector<std::string>{"waved"}) << "a trigger fires its transition once";
}

TEST_F(AnimatorTest, LoopingExitTimeLeavesAtThatFractionOfALoop) {
    const char* setUp = R"({
      "parameters": [{"name": "Stop", "type": "bool"}],
      "clips": [{"name": "Cycle", "length": 1, "loop": true,
                 "tracks": [{"path": "Body", "scale": [[0, 1, 1, 1], [1, 1, 1, 1]]}]}],
      "layers": [{"name": "Base", "states": [{"name": "Cycle", "clip": "Cycle"}, {"name": "Rest"}],
                  "transitions": [{"from": "Cycle", "to": "Rest", "exitTime": 0.5, "when": [{"parameter": "Stop"}]}]}]
    })";
    anim->SetController(AnimatorController::Parse(setUp, "Loop"));
    // Passes the exit point at 0.5 while Stop is still false, so this chance to leave goes unused.
    anim->Advance(0.6f);
    anim->SetBool("Stop", true);
    // Reaches 0.9. The condition holds now, but this update does not cross an exit point; the next
    // one lies at 1.5, in the second loop.
    anim->Advance(0.3f);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Cycle") << "the half-way point of this loop has passed";
    anim->Advance(0.5f);  // 1.4: still before the second loop's half
    EXPECT_EQ(anim->GetCurrentStateName(0), "Cycle");
    anim->Advance(0.2f);  // 1.6
    EXPECT_EQ(anim->GetCurrentStateName(0), "Rest");
}

TEST_F(AnimatorTest, LayerWeightsBlendOverTheBaseOnlyWhereTheLayerAnimates) {
    anim->Play("Walk");
    // Later updates in this test last 0 s: they work the pose out again without moving clips or
    // blends on. That keeps the base at 45 degrees, even though the Walk parameter is false and
    // calls for a blend to Idle.
    anim->Advance(0.5f);  // base: arm 45 degrees about x
    Quat base = arm->localRotation();
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0);

    // The set-up gives this layer weight 0, so its Aim state has been playing without showing.
    anim->SetLayerWeight(1, 1);
    anim->Advance(0);
    EXPECT_LT(AngleTo(*arm, {0, 90, 0}), 0.05f);
    EXPECT_NEAR(body->localPosition().y, 2, 1e-5f) << "the upper layer does not animate the body";

    // At half weight the arm should be as far from the base pose as from Aim's, so the test
    // compares the two angles and need not know the blended rotation.
    anim->SetLayerWeight(1, 0.5f);
    anim->Advance(0);
    EXPECT_NEAR(Quat::Angle(arm->localRotation(), base), Quat::Angle(arm->localRotation(), Quat::Euler(0, 90, 0)),
                0.5f) << "half-way between the two poses";

    anim->SetLayerWeight(1, 7);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 1) << "weights stay in 0..1";
    // The weight is still 1 here, so it is the missing clip that lets the base show.
    anim->Play("Empty", 1);
    anim->Advance(0);
    EXPECT_LT(Quat::Angle(arm->localRotation(), base), 0.05f) << "an empty state lets the base layer through";

    // Aim is put back first; with Empty still playing, the arm would match the base whatever the
    // weight.
    anim->Play("Aim", 1);
    anim->SetLayerWeight(1, 0);
    anim->Advance(0);
    EXPECT_LT(Quat::Angle(arm->localRotation(), base), 0.05f) << "weight 0: the layer is off";
}

TEST_F(AnimatorTest, EventsArriveAtTheirClipTimesOncePerLoop) {
    anim->SetBool("Walk", true);
    anim->Play("Walk");
    for (int i = 0; i < 12; ++i) anim->Advance(0.1f);  // 1.2 s
    // The set-up lists these events as late, start, quarter, yet they arrive in time order. The
    // event at time 0 arrives in the first update, and again when the loop comes round.
    ASSERT_EQ(Texts(), (std::vector<std::string>{"start", "quarter", "late", "start"}));
    // Each arrives in the update that crosses its time.
    EXPECT_NEAR(events[0].stateTime, 0.1f, 1e-4f);
    // The time recorded is the one after the update: the event at 0.25 is met in the step from 0.2
    // to 0.3, the one at 0.75 in the step from 0.7 to 0.8.
    EXPECT_NEAR(events[1].stateTime, 0.3f, 1e-4f);
    EXPECT_NEAR(events[2].stateTime, 0.8f, 1e-4f);
    // The state's time runs on past the clip's length and does not return to 0 with the loop.
    EXPECT_NEAR(events[3].stateTime, 1.0f, 1e-4f) << "ten steps of 0.1 reach the second loop's start";
    EXPECT_EQ(events[2].number, 3);
    EXPECT_EQ(events[2].who, "listener");

    events.clear();
    // The crossings are at 1.25, 1.75, 2.0, 2.25, 2.75 and 3.0 s, six events in one update.
    anim->Advance(2.0f);  // one long frame: 1.2 -> 3.2 crosses two loops' worth, in order
    EXPECT_EQ(Texts(), (std::vector<std::string>{"quarter", "late", "start", "quarter", "late", "start"}));
}

TEST_F(AnimatorTest, EventsFindTheCatcherOnceTheCharacterIsGone) {
    const char* setUp = R"({
      "clips": [{"name": "Death", "length": 1,
                 "tracks": [{"path": "Body", "rotation": [[0, 0, 0, 0], [1, 90, 0, 0]]}],
                 "events": [{"time": 0.1, "function": "PlaySFX", "string": "Fall_3"},
                            {"time": 0.5, "function": "PlaySFX", "string": "Thud"},
                            {"time": 0.9, "function": "PlaySFX", "string": "Last"}]}],
      "layers": [{"name": "Base", "states": [{"name": "Death", "clip": "Death"}]}]
    })";
    anim->SetController(AnimatorController::Parse(setUp, "Death"));
    // Crosses the event at 0.1 while the listener is still there, so its PlaySFX takes it.
    anim->Advance(0.2f);
    eng::Destroy(rig->GetComponent<AnimTestListener>());
    // The frame moves the animator too, by 1/60 s from 0.2 to about 0.217, still short of the
    // event at 0.5.
    engine->RunFrames(1);  // the component goes at the end of the frame
    ASSERT_EQ(rig->GetComponent<AnimTestListener>(), nullptr);
    anim->Advance(0.4f);  // "Thud" has no receiver: nothing happens
    rig->AddComponent<AnimTestCatcher>();
    // Goes from about 0.617 to 1.017 s and crosses the event at 0.9. The catcher was added after
    // the animator had started, so receivers are not fixed when the set-up is bound.
    anim->Advance(0.4f);
    // Two of the three events were heard: one that finds no receiver is lost, not kept for a
    // component added later.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].who + ":" + events[0].text, "character:Fall_3");
    EXPECT_EQ(events[1].who + ":" + events[1].text, "catcher:Last");
}

TEST_F(AnimatorTest, PlayAndRestartByName) {
    anim->SetBool("Walk", true);
    anim->Play("Walk", 0);
    anim->Advance(0.3f);
    anim->Play("Walk");
    anim->Advance(0.1f);
    EXPECT_NEAR(anim->GetCurrentStateTime(0), 0.4f, 1e-5f) << "playing the playing state leaves it alone";

    // Takes effect at once, before another update, and makes the event at time 0 due again.
    anim->RestartState(0);
    EXPECT_FLOAT_EQ(anim->GetCurrentStateTime(0), 0);
    anim->Advance(0.05f);
    EXPECT_NEAR(anim->GetCurrentStateTime(0), 0.05f, 1e-6f);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"start", "quarter", "start"})) << "a restart plays its start again";

    // With a start time given, Play moves even the state that is already playing, unlike the call
    // without one above.
    anim->Play("Walk", 0, 0.5f);
    EXPECT_FLOAT_EQ(anim->GetCurrentStateTime(0), 0.5f);

    // The upper layer restarts on its own.
    anim->Advance(0.3f);
    // The upper layer has run through the updates of 0.3, 0.1, 0.05 and 0.3 s, which add up to
    // 0.75. Neither the base layer's restart nor its jump touched it, and its weight of 0 did not
    // stop it.
    EXPECT_NEAR(anim->GetCurrentStateTime(1), 0.75f, 1e-5f);
    anim->RestartState(1);
    EXPECT_FLOAT_EQ(anim->GetCurrentStateTime(1), 0);
    // The base layer keeps its own time, the 0.5 it was set to plus 0.3.
    EXPECT_NEAR(anim->GetCurrentStateTime(0), 0.8f, 1e-5f);

    // Play during a blend cancels it.
    anim->SetBool("Walk", false);
    // Shorter than the blend's 0.2 s, so the transition is sure to be under way when Play
    // interrupts it.
    anim->Advance(0.05f);
    ASSERT_TRUE(anim->IsInTransition(0));
    anim->Play("Run");
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_EQ(anim->GetCurrentStateName(0), "Run");
}

TEST_F(AnimatorTest, UnknownNamesDoNothingAndLogOneLineEach) {
    anim->Advance(0.1f);
    // Captures from here on, after the set-up has loaded and played, so the counts cover the calls
    // below.
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        anim->SetBool("Crouch", true);
        // The value is refused because of the parameter's type, and Walk still reads false
        // afterwards.
        anim->SetFloat("Walk", 2);  // a bool, not a float
        anim->Play("Fly");
        anim->Play("Idle", 4);
        anim->SetLayerWeight(9, 1);
        anim->CrossFade("Swim", 0.2f);
    }
    EXPECT_FALSE(anim->GetBool("Crouch"));
    EXPECT_FALSE(anim->GetBool("Walk"));
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
    // Asking about a layer that does not exist gives an empty name. Together with the Play calls
    // on layer 4 it still leaves a single line in the log.
    EXPECT_EQ(anim->GetCurrentStateName(4), "");
    EXPECT_EQ(log.Count("'Crouch'"), 1) << "one line however often it is asked for";
    EXPECT_EQ(log.Count("'Walk'"), 1);
    EXPECT_EQ(log.Count("'Fly'"), 1);
    EXPECT_EQ(log.Count("layer 4"), 1);
    EXPECT_EQ(log.Count("layer 9"), 1);
    EXPECT_EQ(log.Count("'Swim'"), 1);
    EXPECT_TRUE(log.Contains("TestSetUp")) << "the line names the set-up";

    // Without any set-up every call is a no-op too.
    Animator* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    // Names cannot be looked up without a set-up, so these calls must return quietly.
    bare->SetBool("Walk", true);
    bare->Play("Walk");
    bare->Advance(0.1f);
    EXPECT_EQ(bare->GetCurrentStateName(0), "");
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectAlongItsFacingOnlyWhileOn) {
    const char* setUp = R"({
      "clips": [{"name": "Stride", "length": 1, "loop": true,
                 "tracks": [{"path": "", "position": [[0, 0, 0, 0], [1, 0, 0, 1]], "interpolation": "linear"}]},
                {"name": "Turn", "length": 1,
                 "tracks": [{"path": "", "rotation": [[0, 0, 0, 0], [1, 0, 90, 0]], "interpolation": "linear"}]},
                {"name": "Spin", "length": 1, "loop": true,
                 "tracks": [{"path": "", "rotation": [[0, 0, 0, 0], [1, 0, 60, 0]], "interpolation": "linear"}]}],
      "layers": [{"name": "Base", "states": [{"name": "Stride", "clip": "Stride"}, {"name": "Turn", "clip": "Turn"},
                                             {"name": "Spin", "clip": "Spin"}]}]
    })";
    // An empty track path means the animated object itself, which makes these tracks root motion.
    anim->SetController(AnimatorController::Parse(setUp, "Root"));
    rig->transform().SetPosition({5, 0, 0});
    // Stride moves 1 unit a second along its own z, which this turn points at world x. A step of
    // 0.25 s therefore reports 0.25 in x: deltaPosition is in world directions.
    rig->transform().SetRotation(Quat::Euler(0, 90, 0));  // facing +x
    for (int i = 0; i < 10; ++i) anim->Advance(0.25f);
    EXPECT_NEAR(rig->transform().position().x, 5, 1e-5f) << "off: the clips leave the object where it is";
    EXPECT_NEAR(anim->deltaPosition().x, 0.25f, 1e-4f) << "the movement is still reported";

    anim->applyRootMotion = true;
    // The object goes from 5 to 7.5. At a loop's end the track jumps from 1 back to 0, and that
    // jump must not pull the object back.
    for (int i = 0; i < 10; ++i) anim->Advance(0.25f);  // 2.5 s, across loops
    EXPECT_NEAR(rig->transform().position().x, 7.5f, 1e-3f);
    EXPECT_NEAR(rig->transform().position().z, 0, 1e-3f);

    anim->Play("Turn");
    // Lasts 1.25 s, longer than the 1 s clip, which does not loop: the turn stops at 90 degrees
    // and takes the facing from 90 to 180.
    for (int i = 0; i < 5; ++i) anim->Advance(0.25f);
    EXPECT_LT(Quat::Angle(rig->transform().rotation(), Quat::Euler(0, 180, 0)), 0.1f);

    // A component that takes the movement itself gets it instead.
    auto* mover = rig->AddComponent<AnimTestMover>();
    anim->Play("Stride", 0, 0);
    Vec3 before = rig->transform().position();
    // Four updates make four calls and one full stride in total. The object stays put although
    // applyRootMotion is still on.
    for (int i = 0; i < 4; ++i) anim->Advance(0.25f);
    EXPECT_EQ(rig->transform().position(), before);
    EXPECT_EQ(mover->calls, 4);
    EXPECT_NEAR(mover->total.z, -1, 1e-3f) << "facing -z after the turn";

    // One long frame across several loops turns as far as many short ones.
    eng::Destroy(mover);
    // Destroyed components go at the end of the frame; until then the mover would still take the
    // turn below for itself.
    engine->RunFrames(1);
    anim->Play("Spin", 0, 0);
    // Set after the frame above, whose root motion could have changed the rotation, so the turn is
    // measured from zero.
    rig->transform().SetRotation(Quat::Identity());
    // Three and a half loops of 60 degrees make 210. Comparing just the places within the clip
    // before and after would find the half loop's 30 and lose the whole ones.
    anim->Advance(3.5f);
    EXPECT_LT(Quat::Angle(rig->transform().rotation(), Quat::Euler(0, 210, 0)), 0.1f);
}

TEST_F(AnimatorTest, FollowsScaledGameTimeAndItsOwnSpeed) {
    anim->SetBool("Walk", true);
    anim->Play("Walk");
    // A frame lasts 1/60 s, so 30 of them make 0.5 s.
    engine->RunFrames(30);
    EXPECT_NEAR(anim->GetCurrentStateTime(0), 0.5f, 1e-3f);
    anim->speed = 2;
    // A quarter of a second at speed 2 adds 0.5 s of clip.
    engine->RunFrames(15);
    EXPECT_NEAR(anim->GetCurrentStateTime(0), 1.0f, 1e-3f);
    Time::SetTimeScale(0);
    engine->RunFrames(10);
    EXPECT_NEAR(anim->GetCurrentStateTime(0), 1.0f, 1e-3f) << "a paused game stops the animators";
    // Put back before the animator is disabled, so what keeps the time still in the next check is
    // the disabling.
    Time::SetTimeScale(1);
    anim->SetEnabled(false);
    engine->RunFrames(10);
    EXPECT_NEAR(anim->GetCurrentStateTime(0), 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, BlendStateMixesItsClipsAlongAFloat) {
    const char* setUp = R"({
      "parameters": [{"name": "Vertical", "type": "float"}],
      "clips": [
        {"name": "Back", "length": 2, "loop": true,
         "tracks": [{"path": "Body", "position": [[0, 0, 1, -1], [2, 0, 1, -1]]}]},
        {"name": "Idle", "length": 1, "loop": true,
         "tracks": [{"path": "Body", "position": [[0, 0, 1, 0], [1, 0, 1, 0]]}],
         "events": [{"time": 0.5, "function": "Note", "string": "idle"}]},
        {"name": "Walk", "length": 1, "loop": true,
         "tracks": [{"path": "Body", "position": [[0, 0, 1, 1], [1, 0, 1, 1]]},
                    {"path": "Body/Arm", "rotation": [[0, 40, 0, 0], [1, 40, 0, 0]]}],
         "events": [{"time": 0.5, "function": "Note", "string": "step"}]}],
      "layers": [{"name": "Base", "states": [
        {"name": "Move", "blend": {"parameter": "Vertical",
                                   "clips": [{"clip": "Walk", "at": 1}, {"clip": "Back", "at": -1}, {"clip": "Idle", "at": 0}]}}]}]
    })";
    anim->SetController(AnimatorController::Parse(setUp, "Blend1D"));
    // The clips hold the body at a z equal to their own place on the axis, so z reads the mix
    // directly: -0.5 is half Back, half Idle. Beyond the outermost places the end clip plays
    // alone, so -5 gives -1 and 3 gives 1. The set-up lists the clips out of order, so they have
    // to be sorted by place.
    struct Case {
        float vertical, z;
    } cases[] = {{-5, -1}, {-1, -1}, {-0.5f, -0.5f}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {3, 1}};
    for (const Case& c : cases) {
        anim->SetFloat("Vertical", c.vertical);
        anim->Advance(0.01f);
        EXPECT_NEAR(body->localPosition().z, c.z, 1e-4f) << "Vertical " << c.vertical;
    }
    anim->SetFloat("Vertical", 0.5f);
    // Walk turns the arm by 40 degrees and has weight 0.5 here, which leaves 20.
    anim->Advance(0.01f);
    EXPECT_LT(AngleTo(*arm, {20, 0, 0}), 0.05f) << "only Walk moves the arm: half of it over the rest pose";

    // The clips keep in step: at -0.5 a play lasts half of Back's 2 s plus half of Idle's 1 s.
    anim->SetFloat("Vertical", -0.5f);
    anim->Play("Move", 0, 0);
    // A play lasts 0.5 * 2 + 0.5 * 1 = 1.5 s at this mix, so 0.75 s is its middle.
    anim->Advance(0.75f);
    EXPECT_NEAR(anim->GetCurrentStateNormalizedTime(0), 0.5f, 1e-4f);

    events.clear();
    // Walk now weighs 0.7 and Idle 0.3. Both have an event at 0.5 s, which the 0.6 s update
    // crosses, so playing the events of both would give two entries.
    anim->SetFloat("Vertical", 0.7f);
    anim->Play("Move", 0, 0);
    anim->Advance(0.6f);
    EXPECT_EQ(Texts(), std::vector<std::string>{"step"}) << "only the strongest clip's events sound";
}

TEST_F(AnimatorTest, BlendStateMixesItsClipsOverTwoFloats) {
    const char* setUp = R"({
      "parameters": [{"name": "Horizontal", "type": "float"}, {"name": "Vertical", "type": "float"}],
      "clips": [
        {"name": "Idle", "length": 1, "tracks": [{"path": "Body", "position": [[0, 0, 0, 0], [1, 0, 0, 0]]}]},
        {"name": "Walk", "length": 1, "tracks": [{"path": "Body", "position": [[0, 0, 0, 1], [1, 0, 0, 1]]}]},
        {"name": "Right", "length": 1, "tracks": [{"path": "Body", "position": [[0, 1, 0, 0], [1, 1, 0, 0]]}]},
        {"name": "Left", "length": 1, "tracks": [{"path": "Body", "position": [[0, -1, 0, 0], [1, -1, 0, 0]]}]}],
      "layers": [{"name": "Base", "states": [
        {"name": "Move", "blend": {"parameters": ["Horizontal", "Vertical"],
                                   "clips": [{"clip": "Idle", "at": [0, 0]}, {"clip": "Walk", "at": [0, 1]},
                                             {"clip": "Right", "at": [1, 0]}, {"clip": "Left", "at": [-1, 0]}]}}]}]
    })";
    anim->SetController(AnimatorController::Parse(setUp, "Blend2D"));
    // The point (0.5, 0.5) is equally far from Idle, Walk and Right, so each counts a third,
    // giving x and z of 1/3. The point (0, 4) lies beyond Walk and yields Walk's pose unchanged,
    // not four times its offset.
    struct Case {
        float h, v;
        Vec3 at;
    } cases[] = {{0, 0, {0, 0, 0}},           {0, 1, {0, 0, 1}},   {1, 0, {1, 0, 0}},  {-1, 0, {-1, 0, 0}},
                 {0.5f, 0.5f, {1 / 3.0f, 0, 1 / 3.0f}}, {0, 0.5f, {0, 0, 0.5f}}, {0, 4, {0, 0, 1}}};
    for (const Case& c : cases) {
        anim->SetFloat("Horizontal", c.h);
        anim->SetFloat("Vertical", c.v);
        // The tracks hold still through their clips, so the time passed does not affect the pose;
        // the update is there to apply the new weights.
        anim->Advance(0.01f);
        Vec3 p = body->localPosition();
        EXPECT_NEAR(p.x, c.at.x, 1e-3f) << c.h << ", " << c.v;
        EXPECT_NEAR(p.z, c.at.z, 1e-3f) << c.h << ", " << c.v;
    }
}

TEST(AnimatorSetUpTest, BrokenSetUpsNameTheirFault) {
    // Pairs a set-up with words its error must contain. Some rules depend on the place: a
    // transition from "*" needs conditions, while one from a named state can do with an exit time,
    // like Wave to Idle in kSetUp.
    struct Case {
        const char* json;
        const char* fault;
    } cases[] = {
        {R"([1, 2])", "JSON object"},
        {R"({"layers": []})", "at least one layer"},
        {R"({"layers": [{"name": "B", "states": [{"name": "S", "clip": "Nope"}]}]})", "no clip 'Nope'"},
        {R"({"parameters": [{"name": "P", "type": "int"}], "layers": [{"name": "B", "states": [{"name": "S"}]}]})",
         "parameter 'P'"},
        {R"({"layers": [{"name": "B", "states": [{"name": "S"}, {"name": "S"}]}]})", "named twice"},
        {R"({"layers": [{"name": "B", "states": [{"name": "S"}], "transitions": [{"from": "S", "to": "T"}]}]})",
         "no state 'T'"},
        {R"({"layers": [{"name": "B", "states": [{"name": "S"}], "transitions": [{"from": "*", "to": "S"}]}]})",
         "needs conditions"},
        {R"({"layers": [{"name": "B", "states": [{"name": "S"}],
             "transitions": [{"from": "*", "to": "S", "when": [{"parameter": "Ghost"}]}]}]})",
         "'Ghost'"},
        {R"({"parameters": [{"name": "F", "type": "float"}], "layers": [{"name": "B", "states": [{"name": "S"}],
             "transitions": [{"from": "*", "to": "S", "when": [{"parameter": "F", "is": true}]}]}]})",
         "\"greater\" or \"less\""},
        {R"({"clips": [{"name": "C", "tracks": [{"path": "A", "position": [[0, 1, 2, 3], [0, 1, 2, 3]]}]}],
             "layers": [{"name": "B", "states": [{"name": "S"}]}]})",
         "key times must rise"},
        {R"({"clips": [{"name": "C", "tracks": [{"path": "A", "rotation": [[0, 1, 2]]}]}],
             "layers": [{"name": "B", "states": [{"name": "S"}]}]})",
         "[time, x, y, z]"},
        {R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 2, "function": "F"}]}],
             "layers": [{"name": "B", "states": [{"name": "S"}]}]})",
         "within the clip"},
        {R"({"clips": [{"name": "C", "tracks": [{"path": "A", "positon": [[0, 1, 2, 3]]}]}],
             "layers": [{"name": "B", "states": [{"name": "S"}]}]})",
         "unknown key \"positon\""},
        {R"({"clips": [{"name": "C", "tracks": [{"path": "", "scale": [[1, 1, 2, 3]]}]}],
             "layers": [{"name": "B", "states": [{"name": "S"}]}]})",
         "own scale"},
        {R"({"parameters": [{"name": "On", "type": "bool"}], "clips": [{"name": "C", "length": 1}],
             "layers": [{"name": "B", "states": [{"name": "S", "blend": {"parameter": "On", "clips": [{"clip": "C", "at": 0}]}}]}]})",
         "not a float parameter"},
        {R"({"parameters": [{"name": "F", "type": "float"}], "clips": [{"name": "C", "length": 1}],
             "layers": [{"name": "B", "states": [{"name": "S", "blend": {"parameter": "F",
               "clips": [{"clip": "C", "at": 0}, {"clip": "C", "at": 0}]}}]}]})",
         "same place"},
        // The JSON library's own faults name the line, the object and the field too.
        {"{\"parameters\": [{\"name\": \"Speed\", \"type\": \"float\",\n \"default\": 1e999}]}",
         "Animators/Broken:2: object 'Speed': field 'default': not valid JSON: the number 1e999 is too large"},
        {R"({"layers": [{"name": "B", "states": [{"name": "S", "speed": )",
         "Animators/Broken:1: object 'B/S': field 'speed': not valid JSON: syntax error"},
    };
    for (const Case& c : cases) {
        try {
            AnimatorController::Parse(c.json, "Animators/Broken");
            // Reached when Parse did not throw, so a set-up that is wrongly accepted fails the
            // test by showing its text.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ContentError& e) {
            std::string what = e.what();
            // The name handed to Parse must appear as well as the fault, so that a reader of the
            // message can find the set-up.
            EXPECT_NE(what.find("Animators/Broken"), std::string::npos) << what;
            EXPECT_NE(what.find(c.fault), std::string::npos) << what << "\n  expected: " << c.fault;
        }
    }
}

TEST(AnimatorSetUpTest, SharesAnimatedPropertiesAcrossClips) {
    // Five tracks in four clips drive just two properties here, as Idle and Walk share the body's
    // position, and Walk, Wave and Aim share the arm's rotation.
    auto c = AnimatorController::Parse(kSetUp, "TestSetUp");
    // Body position, arm rotation: each once however many clips drive them.
    ASSERT_EQ(c->properties().size(), 2u);
    EXPECT_EQ(c->properties()[1].path, "Body/Arm");
    // A from of -1 stands for "*". kSetUp lists that transition last, so parsing has to move it to
    // the front.
    EXPECT_EQ(c->layers()[0].transitions.front().from, -1) << "any-state transitions are tried first";
    EXPECT_EQ(c->clips()[1].events.front().function, "Note");
    // Clip 1 is Walk, whose first listed event is at 0.75; sorting brings the one at 0 forward.
    EXPECT_FLOAT_EQ(c->clips()[1].events.front().time, 0) << "events are kept in time order";
}

// Needs the engine's resources but no rig, so it does not build on AnimatorTest.
class AnimatorLoadTest : public brakk::test::EngineTest {};

TEST_F(AnimatorLoadTest, MissingSetUpLeavesAnInertAnimatorAndOneErrorLine) {
    LogCapture log;
    GameObject* g = GameObject::Create("Figure");
    // Kept inactive while the component is added, so the controller's name is in place before
    // activation makes the animator load it.
    g->SetActive(false);
    auto* a = g->AddComponent<Animator>();
    a->controller = "Animators/NoSuchSetUp";
    g->SetActive(true);
    // Two frames, so that a load tried and reported again in the next frame would show as a second
    // line.
    engine->RunFrames(2);
    EXPECT_EQ(a->runtimeController(), nullptr);
    EXPECT_EQ(log.Count("Animators/NoSuchSetUp"), 1);
}

}  // namespace brakk_test_animator
