/*
 * Checks sequences, coroutines that a component starts and that give up control at each co_await
 * until the wait is over. The test components append to a list or bump a counter between waits. A
 * test steps the engine a fixed number of frames and then reads those fields to see how far a
 * sequence got. The later tests cover the rules on ownership: which events end a running sequence
 * and when a start is refused.
 */
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> marks;
    // The last entry in marks shows where the sequence is held: with "condition" at the back it
    // sits in WaitRealSeconds.
    Sequence Waits() {
        marks.push_back("begin");
        co_await WaitSeconds(0.5f);
        marks.push_back("half second");
        co_await NextFrame();
        marks.push_back("next frame");
        co_await Child();
        marks.push_back("after child");
        co_await WaitUntil([this] { return go; });
        marks.push_back("condition");
        co_await WaitRealSeconds(0.1f);
        marks.push_back("real");
    }
    Sequence Child() {
        marks.push_back("child");
        co_await NextPhysicsStep();
        co_await NextPhysicsStep();
        marks.push_back("child done");
    }
    // The loop has no exit, so it ends only when something outside stops it. ticks rises once on
    // start and once per resume.
    Sequence Forever() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
    bool go = false;
    int ticks = 0;
};
BRAKK_COMPONENT(Runner, Component);

using SequenceTest = brakk::test::EngineTest;

TEST_F(SequenceTest, StepsRunInOrderAndWaitAsAsked) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->StartSequence(r->Waits());
    EXPECT_EQ(r->marks, (std::vector<std::string>{"begin"}));  // runs to its first wait at once
    auto has = [&](const char* m) { return std::find(r->marks.begin(), r->marks.end(), m) != r->marks.end(); };
    // Frames here are 1/60 s long. 28 frames make 0.47 s, short of the 0.5 s wait, and three more
    // make 0.52 s, just past it.
    engine->RunFrames(28);
    EXPECT_EQ(r->marks.size(), 1u);
    engine->RunFrames(3);
    EXPECT_TRUE(has("half second"));
    engine->RunFrames(1);
    EXPECT_TRUE(has("child"));
    EXPECT_FALSE(has("child done"));
    engine->RunFrames(5);
    EXPECT_TRUE(has("after child"));
    engine->RunFrames(10);
    EXPECT_FALSE(has("condition"));
    r->go = true;
    engine->RunFrames(1);
    EXPECT_EQ(r->marks.back(), "condition");
    // Real seconds pass at time scale 0.
    Time::SetTimeScale(0);
    // Seven frames are 0.117 real seconds, enough for the 0.1 s wait although game time stands
    // still.
    engine->RunFrames(7);
    EXPECT_EQ(r->marks.back(), "real");
}

TEST_F(SequenceTest, GameSecondsStretchWithTheTimeScale) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    Time::SetTimeScale(0.5f);
    r->StartSequence(r->Waits());
    engine->RunFrames(40);  // 0.67 real s = 0.33 game s
    EXPECT_EQ(r->marks.size(), 1u);
    // 65 frames in all are 1.08 real seconds, or 0.54 game seconds at half speed.
    engine->RunFrames(25);
    EXPECT_EQ(r->marks[1], "half second");
}

TEST_F(SequenceTest, SequencesStopWithTheirOwner) {
    auto* g = GameObject::Create("R");
    auto* r = g->AddComponent<Runner>();
    r->StartSequence(r->Forever());
    engine->RunFrames(3);
    int ticks = r->ticks;
    g->SetActive(false);
    engine->RunFrames(3);
    g->SetActive(true);
    engine->RunFrames(3);
    EXPECT_EQ(r->ticks, ticks);  // deactivation stopped it for good

    SequenceId id = r->StartSequence(r->Forever());
    engine->RunFrames(2);
    r->StopSequence(id);
    ticks = r->ticks;
    engine->RunFrames(2);
    EXPECT_EQ(r->ticks, ticks);

    r->StartSequence(r->Forever());
    Destroy(g);
    engine->RunFrames(3);  // the frame of a destroyed owner is freed, nothing resumes
    // The lookup goes by name because g and r no longer point at live objects.
    EXPECT_EQ(GameObject::Find("R"), nullptr);
}

TEST_F(SequenceTest, AnEarlierSequenceEndingLeavesTheLaterOnesRunning) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    SequenceId first = r->StartSequence(r->Forever());
    r->StartSequence(r->Forever());
    engine->RunFrames(2);
    r->StopSequence(first);
    engine->RunFrames(1);  // the first run is swept while the second one stays
    int ticks = r->ticks;
    engine->RunFrames(3);
    // Exactly one sequence is left: two would add 6 in three frames, none would add 0.
    EXPECT_EQ(r->ticks, ticks + 3);
}

TEST_F(SequenceTest, NotStartedOnAnInactiveObject) {
    auto* g = GameObject::Create("R");
    auto* r = g->AddComponent<Runner>();
    g->SetActive(false);
    LogCapture capture;
    // Id 0 means that no sequence was started.
    EXPECT_EQ(r->StartSequence(r->Forever()), 0u);
    EXPECT_TRUE(capture.Contains("inactive"));
}

}  // namespace

namespace {

// Kept outside the component so that it can still be read once the object is destroyed.
int lateTicks = 0;

class LastWords : public Component {
public:
    bool inDisable = true;
    Sequence Tick() {
        while (true) {
            ++lateTicks;
            co_await NextFrame();
        }
    }
    void OnDisable() override {
        // A started sequence runs to its first wait at once, so even a start that is dropped a
        // moment later would raise lateTicks.
        if (inDisable) StartSequence(Tick());
    }
    void OnDestroy() override {
        if (!inDisable) StartSequence(Tick());
    }
};
BRAKK_COMPONENT(LastWords, Component);

TEST_F(SequenceTest, NotStartedByTheHooksOfAnObjectBeingDestroyed) {
    for (bool inDisable : {true, false}) {
        auto* g = GameObject::Create("L");
        g->AddComponent<LastWords>()->inDisable = inDisable;
        engine->RunFrames(1);
        lateTicks = 0;
        Destroy(g);
        engine->RunFrames(3);
        EXPECT_EQ(lateTicks, 0) << (inDisable ? "OnDisable" : "OnDestroy");
    }
}

}  // namespace
