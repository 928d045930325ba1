/*
 * Drives small components through a headless engine and checks which hooks run, in what order and
 * how often, as objects are created, switched, re-parented and destroyed. Recording components
 * append to a journal that the fixture points at its own log, so a test clears the log, acts and
 * compares the entries. Other components destroy, add or move objects from inside their hooks,
 * which changes the world while it is being processed. Frames run only when a test asks for them,
 * so entries that appear without RunFrames come from the call itself.
 */
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

namespace {

// Points at the running fixture's log from SetUp to TearDown and is null otherwise. Recorder tests
// it before writing, while the frame hook classes near the end write straight through it and so
// need the fixture.
std::vector<std::string>* journal = nullptr;

class Recorder : public eng::Component {
public:
    // On an active object AddComponent runs Awake and OnEnable before the caller can set the tag,
    // so those two are logged under \"r\".
    std::string tag = "r";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* what) {
        if (journal) journal->push_back(tag + "." + what);
    }
};
BRAKK_COMPONENT(Recorder, eng::Component);

class LifecycleTest : public brakk::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal = &log;
    }
    void TearDown() override {
        // The base teardown goes first, so a hook that it sets off still finds the journal and a
        // live log.
        EngineTest::TearDown();
        journal = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, FirstFrameRunsHooksInOrder) {
    // A frame of 1/60 s at the default 0.02 s step holds no physics step; the second one does.
    auto* g = eng::GameObject::Create("A");
    g->AddComponent<Recorder>();
    // Both hooks run inside AddComponent. Start waits for the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    log.clear();
    engine->RunFrames(2);
    // One frame gathers 0.0167 s, less than the 0.02 s step. Two gather 0.0333 s, enough for one
    // step, which runs before that frame's Update.
    EXPECT_EQ(log, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.FixedUpdate", "r.Update",
                                             "r.LateUpdate"}));
}

}  // namespace

namespace {

TEST_F(LifecycleTest, ActivationChangesReachTheWholeSubtree) {
    auto* parent = eng::GameObject::Create("P");
    auto* child = eng::GameObject::Create("C", &parent->transform());
    parent->SetActive(false);
    auto* r = child->AddComponent<Recorder>();
    // The branch is inactive, so Awake has not run yet, and the tag set now will be on every
    // entry.
    r->tag = "c";
    EXPECT_TRUE(log.empty());  // nothing wakes on an inactive branch
    engine->RunFrames(1);
    EXPECT_TRUE(log.empty());

    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    log.clear();
    engine->RunFrames(1);
    // Switching off and on between frames logs OnDisable and OnEnable at once. The frame after it
    // has no second Start.
    parent->SetActive(false);
    parent->SetActive(true);
    engine->RunFrames(1);
    // Awake and Start run once; enabling runs on every activation. (Physics steps left out here.)
    std::erase(log, "c.FixedUpdate");
    EXPECT_EQ(log, (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnEnable",
                                             "c.Update", "c.LateUpdate"}));

    log.clear();
    r->SetEnabled(false);
    engine->RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
    // Re-parenting under an inactive object deactivates too.
    r->SetEnabled(true);
    auto* off = eng::GameObject::Create("Off");
    off->SetActive(false);
    log.clear();
    child->transform().SetParent(&off->transform());
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_FALSE(r->isActiveAndEnabled());
}

class SelfDestroyer : public eng::Component {
public:
    // A weak handle: it reads as none once the object is destroyed, so the test in Update does not
    // follow a dead pointer.
    eng::Ref<eng::GameObject> victim;
    bool destroySelf = false;
    int updates = 0;
    void Update() override {
        ++updates;
        if (victim) eng::Destroy(victim.Get());
        if (destroySelf) {
            eng::Destroy(&gameObject());
            eng::Destroy(&gameObject());  // twice is harmless
        }
    }
};
BRAKK_COMPONENT(SelfDestroyer, eng::Component);

TEST_F(LifecycleTest, DestroyDuringIterationAndWeakHandles) {
    auto* a = eng::GameObject::Create("A");
    auto* b = eng::GameObject::Create("B");
    auto* child = eng::GameObject::Create("BChild", &b->transform());
    // The killer sits on the object created first, so it has already asked for B's destruction
    // when B's own update comes round.
    auto* killer = a->AddComponent<SelfDestroyer>();
    killer->victim = b;
    killer->destroySelf = true;
    auto* victimRec = b->AddComponent<Recorder>();
    victimRec->tag = "b";
    child->AddComponent<Recorder>()->tag = "bc";
    eng::Ref<eng::GameObject> refB(b), refChild(child);
    eng::Ref<Recorder> refRec(victimRec);
    eng::Ref<SelfDestroyer> refKiller(killer);

    engine->RunFrames(1);
    // Destroyed at the end of the frame: the victim still ran its update that frame.
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refRec);
    EXPECT_FALSE(refKiller);
    EXPECT_EQ(refRec.Get(), nullptr);
    // A destroyed itself, B was the victim, and BChild went with its parent.
    EXPECT_EQ(world().objectCount(), 0u);
    auto count = [&](const std::string& s) { return std::count(log.begin(), log.end(), s); };
    EXPECT_EQ(count("b.Update"), 1);
    EXPECT_EQ(count("b.OnDisable"), 1);
    EXPECT_EQ(count("b.OnDestroy"), 1);
    EXPECT_EQ(count("bc.OnDestroy"), 1);
    engine->RunFrames(2);  // nothing left to call
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
    auto* a = eng::GameObject::Create("A");
    eng::Ref<eng::GameObject> ref(a);
    eng::Destroy(a, 0.5f);
    engine->RunFrames(20);  // 0.33 s
    EXPECT_TRUE(ref);
    eng::Time::SetTimeScale(0);
    engine->RunFrames(100);
    EXPECT_TRUE(ref);  // paused time holds the delay
    eng::Time::SetTimeScale(1);
    // The 20 frames before the pause gave 0.333 s, and 12 more bring the total to 0.533 s, past
    // the delay of 0.5 s.
    engine->RunFrames(12);
    EXPECT_FALSE(ref);
}

class ComponentRemover : public eng::Component {
public:
    void Update() override { eng::Destroy(this); }
    void OnDestroy() override { ++destroyed; }
    // Static, because the component is gone by the time the test reads the count. The test resets
    // it first.
    static inline int destroyed = 0;
};
BRAKK_COMPONENT(ComponentRemover, eng::Component);

TEST_F(LifecycleTest, RemovingTheRunningComponentAndImmediateDestroy) {
    ComponentRemover::destroyed = 0;
    auto* a = eng::GameObject::Create("A");
    a->AddComponent<ComponentRemover>();
    auto* rec = a->AddComponent<Recorder>();
    engine->RunFrames(1);
    EXPECT_EQ(ComponentRemover::destroyed, 1);
    // Destroying a component takes only that one away. The object and its Recorder stay.
    EXPECT_EQ(a->GetComponent<ComponentRemover>(), nullptr);
    EXPECT_EQ(a->GetComponent<Recorder>(), rec);

    // At once: handles read as none now, and the memory stays valid until the frame ends.
    eng::Ref<eng::GameObject> ref(a);
    eng::DestroyImmediate(a);
    EXPECT_FALSE(ref);
    EXPECT_EQ(eng::GameObject::Find("A"), nullptr);
    engine->RunFrames(1);
}

class Listener : public eng::Component {
public:
    int falls = 0;
    std::string lastText;
    void OnFall() { ++falls; }
    void OnText(const std::string& s) { lastText = s; }
};
BRAKK_COMPONENT(Listener, eng::Component);
// Registering the methods lets SendMessage and Invoke reach them by the text of their names.
BRAKK_METHOD(Listener, OnFall);
BRAKK_METHOD(Listener, OnText);

class Caller : public eng::Component {};
BRAKK_COMPONENT(Caller, eng::Component);

TEST_F(LifecycleTest, MessagesAndDelayedCallsByName) {
    auto* a = eng::GameObject::Create("A");
    a->AddComponent<Caller>();  // no receiver there: fine
    auto* l = a->AddComponent<Listener>();
    a->SendMessage("OnFall");
    a->SendMessage("OnText", eng::MessageArg{"Weapons/M4Fire"});
    // A message that no component handles is passed over without an error.
    a->SendMessage("NobodyHasThis");
    EXPECT_EQ(l->falls, 1);
    EXPECT_EQ(l->lastText, "Weapons/M4Fire");

    l->Invoke("OnFall", 0.5f);
    l->Invoke("OnFall", 0.5f);
    // Cancels both calls queued for 0.5 s, so only the one queued next, for 0.25 s, is pending.
    l->CancelInvoke("OnFall");
    l->Invoke("OnFall", 0.25f);
    EXPECT_TRUE(l->IsInvoking("OnFall"));
    // Ten frames are 0.167 s, before the 0.25 s call is due, and twenty are 0.333 s, after it.
    engine->RunFrames(10);
    EXPECT_EQ(l->falls, 1);
    engine->RunFrames(10);
    EXPECT_EQ(l->falls, 2);
    EXPECT_FALSE(l->IsInvoking("OnFall"));
    l->InvokeRepeating("OnFall", 0, 0.1f);
    engine->RunFrames(31);  // about half a second
    // The count was 2, and calls at 0, 0.1 and so on up to 0.5 s add about six within 0.517 s. The
    // range leaves room for rounding, yet the two cancelled calls on top of those six would exceed
    // it.
    EXPECT_GE(l->falls, 6);
    EXPECT_LE(l->falls, 8);
}

TEST_F(LifecycleTest, ComponentsByNameAndByBaseClass) {
    auto* a = eng::GameObject::Create("A");
    EXPECT_NE(a->AddComponent("Listener"), nullptr);
    EXPECT_EQ(a->AddComponent("NoSuchThing"), nullptr);
    EXPECT_NE(a->GetComponent<eng::Component>(), nullptr);
    EXPECT_NE(a->GetComponent("Component"), nullptr);
    EXPECT_EQ(a->GetComponent<Listener>()->ClassName(), "Listener");
    EXPECT_TRUE(eng::ClassRegistry::Exists("Listener"));
    EXPECT_NE(eng::ClassRegistry::Create<eng::Component>("Listener"), nullptr);
    // The class exists but is not a Listener, so creating it as one gives null.
    EXPECT_EQ(eng::ClassRegistry::Create<Listener>("Caller"), nullptr);
}

class Stepper : public eng::Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};
BRAKK_COMPONENT(Stepper, eng::Component);

TEST_F(LifecycleTest, PhysicsStepsFollowTimeScaleAndStep) {
    struct Case {
        float scale, step;
        // The expected rate is the scale divided by the step: 0.1 / 0.002 = 50, but 0.1 / 0.02 =
        // 5.
        int stepsPerRealSecond;
    } cases[] = {{1, 0.02f, 50}, {0.1f, 0.002f, 50}, {0.1f, 0.02f, 5}, {0, 0.02f, 0}, {2, 0.02f, 100}};
    auto* s = eng::GameObject::Create("S")->AddComponent<Stepper>();
    engine->RunFrames(1);
    for (const auto& c : cases) {
        eng::Time::SetTimeScale(c.scale);
        eng::Time::SetFixedDeltaTime(c.step);
        // Time left over from the previous case's scale and step could otherwise add to this
        // case's count.
        engine->RunFrames(6);  // settle the accumulator
        s->steps = 0;
        engine->RunFrames(60);
        // Sixty frames are one real second. A step may fall just inside or outside that window,
        // hence the tolerance of 1.
        EXPECT_NEAR(s->steps, c.stepsPerRealSecond, 1) << "scale " << c.scale << " step " << c.step;
    }
}

}  // namespace

namespace {

// Adds a component to its own object while that object is being destroyed.
class Mourner : public eng::Component {
public:
    void OnDestroy() override { gameObject().AddComponent<Recorder>()->tag = "late"; }
};
BRAKK_COMPONENT(Mourner, eng::Component);

// Makes a new child under its own object while that object is being destroyed.
class Heir : public eng::Component {
public:
    void OnDestroy() override {
        eng::GameObject::Create("Heir", &transform())->AddComponent<Recorder>()->tag = "heir";
    }
};
BRAKK_COMPONENT(Heir, eng::Component);

class Adopter : public eng::Component {
public:
    eng::Ref<eng::GameObject> orphan;
    // Moves a separate, living object under the dying one. The orphan must still exist at that
    // point, as the handle is followed without a test.
    void OnDestroy() override { orphan->transform().SetParent(&transform()); }
};
BRAKK_COMPONENT(Adopter, eng::Component);

TEST_F(LifecycleTest, AnObjectMovedUnderADyingOneByItsDestroyHookGoesWithIt) {
    auto* a = eng::GameObject::Create("A");
    auto* b = eng::GameObject::Create("B");
    b->AddComponent<Recorder>()->tag = "b";
    a->AddComponent<Adopter>()->orphan = b;
    engine->RunFrames(1);
    log.clear();
    eng::Destroy(a);
    engine->RunFrames(2);
    EXPECT_EQ(world().objectCount(), 0u);
    EXPECT_EQ(world().liveComponentCount(), 0u);
    // B was live and was never destroyed by name, so it must be disabled on the way out, and only
    // once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.OnDisable"), 1);
}

TEST_F(LifecycleTest, WhatADestroyHookAddsGoesWithTheDyingObject) {
    // A component added to the object, or a child made under it, by its own OnDestroy.
    using Arm = void (*)(eng::GameObject&);
    const std::pair<const char*, Arm> hooks[] = {
        {"component", [](eng::GameObject& g) { g.AddComponent<Mourner>(); }},
        {"child", [](eng::GameObject& g) { g.AddComponent<Heir>(); }},
    };
    // Each hook is tried with both the deferred and the immediate destroy, four combinations in
    // all.
    for (const auto& [what, arm] : hooks)
        for (bool immediate : {false, true}) {
            auto* a = eng::GameObject::Create("A");
            arm(*a);
            if (immediate)
                eng::DestroyImmediate(a);
            else
                eng::Destroy(a);
            engine->RunFrames(2);
            EXPECT_EQ(world().objectCount(), 0u) << what << ", immediate " << immediate;
            EXPECT_EQ(world().liveComponentCount(), 0u) << what << ", immediate " << immediate;
            // The armed components log nothing themselves, so an entry could only come from a
            // Recorder that was added during destruction and then woke.
            EXPECT_TRUE(log.empty()) << what << ", immediate " << immediate;  // nothing it brought woke
        }
}

class WakesToDie : public eng::Component {
public:
    // Destroys the object from inside the call that is waking it, so AddComponent or SetActive
    // goes on with an object that is already dead.
    void Awake() override { eng::DestroyImmediate(&gameObject()); }
};
BRAKK_COMPONENT(WakesToDie, eng::Component);

TEST_F(LifecycleTest, AnObjectDestroyedAtOnceInAwakeNeverGoesLive) {
    auto* added = eng::GameObject::Create("Added");
    added->AddComponent<WakesToDie>();
    auto* activated = eng::GameObject::Create("Activated");
    activated->SetActive(false);
    activated->AddComponent<WakesToDie>();
    // Awake was held back while the object was inactive and runs here, which covers the second way
    // of waking.
    activated->SetActive(true);
    // Checked before a frame runs: the components must not count as live even for a moment. The
    // objects are counted only after frames have run.
    EXPECT_EQ(world().liveComponentCount(), 0u);
    engine->RunFrames(2);
    EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(LifecycleTest, DeactivatingAnObjectDueForDestroyDisablesItAtOnce) {
    auto* a = eng::GameObject::Create("A");
    auto* child = eng::GameObject::Create("C", &a->transform());
    auto* r = child->AddComponent<Recorder>();
    engine->RunFrames(1);
    log.clear();
    eng::Destroy(a);
    // Destroy only marks the object until the frame ends, so a switch made in between must still
    // take effect and reach the child.
    a->SetActive(false);
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_FALSE(r->isActiveAndEnabled());
    EXPECT_EQ(log, (std::vector<std::string>{"r.OnDisable"}));
    engine->RunFrames(1);
    // The destruction adds OnDestroy alone, because OnDisable has already run and must not come
    // twice.
    EXPECT_EQ(log, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

}  // namespace

namespace {

// Classes with only some of the frame hooks, and one with none.
class FrameOnly : public eng::Component {
public:
    void Update() override { journal->push_back(name() + ".Update"); }
};
class AfterOnly : public eng::Component {
public:
    void LateUpdate() override { journal->push_back(name() + ".LateUpdate"); }
};
class Quiet : public eng::Component {};
// Inherits from a class without hooks but has its own Update, so the engine must go by the actual
// class, not its base.
class QuietThenFrame : public Quiet {
public:
    void Update() override { journal->push_back(name() + ".Update"); }
};

TEST_F(LifecycleTest, FrameHooksReachTheClassesThatHaveThemInOrderThroughChanges) {
    auto* a = eng::GameObject::Create("A");
    a->AddComponent<FrameOnly>();
    auto* b = eng::GameObject::Create("B");
    auto* bq = b->AddComponent<Quiet>();
    b->AddComponent<AfterOnly>();
    auto* c = eng::GameObject::Create("C");
    c->AddComponent<Quiet>();
    auto* cf = c->AddComponent<FrameOnly>();
    // These frames get Start out of the way, so that the lists below show plain frames.
    engine->RunFrames(2);
    using Log = std::vector<std::string>;
    auto frame = [&] {
        log.clear();
        engine->RunFrames(1);
        return log;
    };
    // All Update calls come before the first LateUpdate, so C.Update precedes B.LateUpdate
    // although B was created earlier.
    EXPECT_EQ(frame(), (Log{"A.Update", "C.Update", "B.LateUpdate"}));
    // Enabled again, a component comes last; one with no hooks of its own stays silent.
    cf->SetEnabled(false);
    bq->SetEnabled(false);
    EXPECT_EQ(frame(), (Log{"A.Update", "B.LateUpdate"}));
    cf->SetEnabled(true);
    bq->SetEnabled(true);
    auto* d = eng::GameObject::Create("D");
    d->AddComponent<QuietThenFrame>();
    d->AddComponent<AfterOnly>();
    engine->RunFrames(1);  // D starts
    // C was enabled again before D got its components, so it stays ahead of D.
    EXPECT_EQ(frame(), (Log{"A.Update", "C.Update", "D.Update", "B.LateUpdate", "D.LateUpdate"}));
    eng::Destroy(a);
    b->SetActive(false);
    // B is out at once, but A still runs its update in this frame and goes at its end, so the
    // order is checked on the next one.
    engine->RunFrames(1);
    EXPECT_EQ(frame(), (Log{"C.Update", "D.Update", "D.LateUpdate"}));
    b->SetActive(true);
    // B lost its place when it was switched off, so its LateUpdate now follows D's.
    EXPECT_EQ(frame(), (Log{"C.Update", "D.Update", "D.LateUpdate", "B.LateUpdate"}));
}

}  // namespace
