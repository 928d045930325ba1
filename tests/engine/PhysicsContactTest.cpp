// Contact and trigger callbacks: enter, stay and exit in order, contact data, relative velocity,
// compound bodies reporting to their root, and objects destroyed or deactivated inside callbacks.
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace eng;

namespace brakk::test {
namespace {

// Shared by the recorders of a test so that one list keeps the order of callbacks across objects.
// It is null outside a test, which is why Note checks it, and it points into the fixture, so it
// must not outlive it.
std::vector<std::string>* journal = nullptr;

// Turns each callback into a line such as "enter Ground", kept per object in events and, prefixed
// with the owner's name as in "Crate:enter Ground", in the shared journal. Trigger stays are not
// overridden, so a trigger leaves only its enter and exit lines.
class ContactRecorder : public Component {
public:
    std::vector<std::string> events;
    // Copies, since the tests read them after the step that made the callback has ended.
    std::vector<Collision> enters;
    int stays = 0;
    void Note(const std::string& e) {
        events.push_back(e);
        if (journal) journal->push_back(gameObject().name() + ":" + e);
    }
    void OnCollisionEnter(const Collision& c) override {
        Note("enter " + c.gameObject()->name());
        enters.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override {
        ++stays;
        // A run of stays with the same object gives one line, however many steps it lasts, so the
        // tests can index events by position. The count in stays still grows with each call.
        if (events.empty() || events.back() != "stay " + c.gameObject()->name()) Note("stay " + c.gameObject()->name());
    }
    void OnCollisionExit(const Collision& c) override { Note("exit " + c.gameObject()->name()); }
    void OnTriggerEnter(Collider& c) override { Note("trigger enter " + c.gameObject().name()); }
    void OnTriggerExit(Collider& c) override { Note("trigger exit " + c.gameObject().name()); }
};

class PhysicsContactTest : public PhysicsTest {
protected:
    // The fixed delta time matches the 0.02 that Steps passes, so 50 steps are one simulated
    // second.
    void SetUp() override {
        PhysicsTest::SetUp();
        Time::SetFixedDeltaTime(0.02f);
        journal = &log;
    }
    void TearDown() override {
        // Cleared before the base class tears down, so recorders still alive then write to no
        // journal.
        journal = nullptr;
        PhysicsTest::TearDown();
    }
    PhysicsWorld& physics() { return *engine->System<PhysicsWorld>(); }
    // Steps the physics world directly instead of running whole frames. Tests that use Destroy
    // therefore call FlushDestroys themselves.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) physics().PhysicsStep(0.02f);
    }
    template <class T = ContactRecorder>
    T* Record(GameObject* g) {
        return g->AddComponent<T>();
    }
    std::vector<std::string> log;
};

TEST_F(PhysicsContactTest, EnterStayExitInOrderOnBothSides) {
    GameObject* ground = Ground();
    auto* onGround = Record(ground);
    Rigidbody* crate = DynamicBox("Crate", {0, 2, 0});
    auto* onCrate = Record(&crate->gameObject());
    // The unit crate falls 1.5 m in about 0.55 s, or 28 steps, which leaves some 70 steps of
    // contact for the stay count below.
    Steps(100);
    ASSERT_GE(onCrate->events.size(), 2u);
    EXPECT_EQ(onCrate->events[0], "enter Ground");
    EXPECT_EQ(onCrate->events[1], "stay Ground");
    EXPECT_EQ(onGround->events[0], "enter Crate");
    EXPECT_EQ(onCrate->enters.size(), 1u);
    EXPECT_GT(onCrate->stays, 30);
    // Lifting the crate away ends the contact at the next step, with no collision in between. The
    // six steps that follow cover 0.12 s, a fall of under 0.1 m, so it cannot land again before
    // the last check.
    crate->transform().SetPosition({0, 10, 0});
    Steps(1);
    EXPECT_EQ(onCrate->events.back(), "exit Ground");
    EXPECT_EQ(onGround->events.back(), "exit Crate");
    Steps(5);
    EXPECT_EQ(onCrate->events.back(), "exit Ground");  // nothing more while apart
}

TEST_F(PhysicsContactTest, ContactCarriesPointNormalAndImpactVelocity) {
    Ground();
    Rigidbody* crate = DynamicBox("Crate", {0, 5.5f, 0});
    // Drag would slow the fall and make the free-fall speed below too high.
    crate->drag = 0;
    auto* onCrate = Record(&crate->gameObject());
    auto* onGround = Record(GameObject::Find("Ground"));
    Steps(100);
    ASSERT_EQ(onCrate->enters.size(), 1u);
    const Collision& c = onCrate->enters[0];
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3f);  // from the ground toward the crate
    EXPECT_NEAR(c.contacts[0].point.y, 0, 0.05f);
    EXPECT_EQ(c.contacts[0].thisCollider, crate->GetComponent<Collider>());
    EXPECT_EQ(c.contacts[0].otherCollider->gameObject().name(), "Ground");
    // The rigidbody is that of the other side: none for the static ground here, the crate in the
    // ground's own report further down.
    EXPECT_EQ(c.rigidbody, nullptr);
    // Fell 5 m: about sqrt(2 g h) = 9.9 m/s; the ground sees it coming down, the crate sees the ground rush up.
    const float impact = std::sqrt(2 * 9.81f * 5);
    // The relative velocity is the other side's minus one's own: 0 - (-9.9) for the crate, -9.9 -
    // 0 for the ground. The tolerance leaves room for the 0.2 m/s that gravity adds per step.
    EXPECT_NEAR(c.relativeVelocity.y, impact, 0.5f);
    ASSERT_EQ(onGround->enters.size(), 1u);
    EXPECT_NEAR(onGround->enters[0].relativeVelocity.y, -impact, 0.5f);
    EXPECT_NEAR(onGround->enters[0].contacts[0].normal.y, -1, 1e-3f);
    EXPECT_EQ(onGround->enters[0].rigidbody, crate);
}

TEST_F(PhysicsContactTest, CallbacksFollowCreationOrder) {
    Record(Ground());
    // Equal heights make both crates land in the same step, so only the ordering rule can decide
    // who is told first. At x = -3 and 3 they do not touch each other.
    Rigidbody* a = DynamicBox("A", {-3, 1, 0});
    Rigidbody* b = DynamicBox("B", {3, 1, 0});
    Record(&a->gameObject());
    Record(&b->gameObject());
    Steps(40);
    std::vector<std::string> enters;
    // The colon ties the match to the start of the event, right after the object's name, so stays
    // are left out.
    for (const auto& e : log)
        if (e.find(":enter") != std::string::npos) enters.push_back(e);
    // Pairs come in the order their crates were created, and both sides of one pair are told, the
    // older object first, before the next pair begins.
    EXPECT_EQ(enters, (std::vector<std::string>{"Ground:enter A", "A:enter Ground", "Ground:enter B", "B:enter Ground"}));
}

TEST_F(PhysicsContactTest, CompoundBodyReportsChildContactsToItsRoot) {
    Ground();
    GameObject* car = GameObject::Create("Car");
    car->transform().SetPosition({0, 2, 0});
    car->AddComponent<Rigidbody>();
    // The recorder sits on the root alone; the wheel and the cabin have colliders but no listener.
    auto* onCar = Record(car);
    GameObject* wheel = GameObject::Create("Wheel", &car->transform());
    // The wheel's underside is 0.75 below the root and the cabin's is level with it, so the wheel
    // has to touch first.
    wheel->transform().SetLocalPosition({0, -0.5f, 0});
    auto* wheelBox = wheel->AddComponent<BoxCollider>();
    wheelBox->size = {0.5f, 0.5f, 0.5f};
    GameObject* cabin = GameObject::Create("Cabin", &car->transform());
    cabin->transform().SetLocalPosition({0, 0.5f, 0});
    cabin->AddComponent<BoxCollider>()->size = {1, 1, 1};
    Steps(100);
    ASSERT_FALSE(onCar->enters.empty());
    ASSERT_FALSE(onCar->enters[0].contacts.empty());
    EXPECT_EQ(onCar->enters[0].contacts[0].thisCollider, wheelBox);
}

TEST_F(PhysicsContactTest, TriggersReportEnterAndExitToBothSidesWithoutPushing) {
    Ground();
    // The zone spans y = 4 to 6, clear of the ground, so the crate is the only thing that can
    // enter it. The crate has passed through after falling 6.5 m, about 58 steps, and lands near
    // step 70 of the 150.
    GameObject* zone = StaticBox("Zone", {0, 5, 0}, {4, 2, 4});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    auto* onZone = Record(zone);
    Rigidbody* crate = DynamicBox("Crate", {0, 10, 0});
    auto* onCrate = Record(&crate->gameObject());
    Steps(150);
    EXPECT_EQ(onZone->events, (std::vector<std::string>{"trigger enter Crate", "trigger exit Crate"}));
    // Only the first two entries are checked on this side, because the crate goes on to record its
    // landing on the ground.
    EXPECT_EQ(onCrate->events.front(), "trigger enter Zone");
    EXPECT_EQ(onCrate->events[1], "trigger exit Zone");
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);  // fell through the trigger onto the ground
}

TEST_F(PhysicsContactTest, TriggerFiresForACharacterController) {
    Ground();
    GameObject* zone = StaticBox("Zone", {0, 1, 5}, {4, 2, 2});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    auto* onZone = Record(zone);
    GameObject* walker = GameObject::Create("Walker");
    auto* cc = walker->AddComponent<CharacterController>();
    cc->center = {0, 1, 0};
    auto* onWalker = Record(walker);
    cc->Move({0, -0.1f, 0});
    for (int i = 0; i < 100; ++i) {
        // The downward part holds the walker to the ground while it advances 0.1 m a step, 10 m in
        // all. With a step after each move it cannot skip the zone, which spans z = 4 to 6.
        cc->Move({0, -0.3f, 0.1f});
        Steps(1);
    }
    EXPECT_GT(walker->transform().position().z, 9);  // walked straight through
    EXPECT_EQ(onZone->events, (std::vector<std::string>{"trigger enter Walker", "trigger exit Walker"}));
    EXPECT_EQ(onWalker->events.front(), "trigger enter Zone");
}

TEST_F(PhysicsContactTest, BodyRunningIntoACharacterControllerReportsIt) {
    Ground();
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->SetLayer(layer::Enemies);
    auto* cc = enemy->AddComponent<CharacterController>();
    cc->center = {0, 1, 0};
    cc->Move({0, -0.1f, 0});
    Rigidbody* car = DynamicBox("Car", {-5, 1, 0}, {2, 1, 1}, 1000);
    // Without gravity the car stays at y = 1 with its underside at 0.5, so it never touches the
    // ground and its first enter must be the enemy.
    car->useGravity = false;
    car->SetVelocity({10, 0, 0});
    auto* onCar = Record(&car->gameObject());
    // In 0.8 s the car would cover 8 m, and its front starts only 4 m from the enemy's centre.
    Steps(40);
    ASSERT_FALSE(onCar->enters.empty());
    const Collision& hit = onCar->enters[0];
    EXPECT_EQ(hit.collider, cc);
    EXPECT_EQ(hit.gameObject()->layer(), layer::Enemies);
    EXPECT_NEAR(hit.relativeVelocity.x, -10, 0.5f);
    EXPECT_NEAR(enemy->transform().position().x, 0, 1e-4f);  // the capsule is not pushed
}

TEST_F(PhysicsContactTest, RagdollPartsTurnIntoTriggersAndBack) {
    Ground();
    GameObject* body = GameObject::Create("Corpse");
    body->transform().SetPosition({0, 2, 0});
    Rigidbody* rb = body->AddComponent<Rigidbody>();
    GameObject* bone = GameObject::Create("Bone", &body->transform());
    auto* box = bone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vec3::Down(), 7.5f));  // rays skip it at once
    Steps(60);
    EXPECT_LT(body->transform().position().y, -1.0f);  // a trigger holds nothing up
    // The body is by now below the ground and falling fast. It has to be put back above and
    // stopped before the box turns solid, or it would go on falling from where it is.
    rb->transform().SetPosition({0, 2, 0});
    rb->SetVelocity({});
    box->isTrigger = false;
    Steps(100);
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vec3::Down(), hit, 20));
    // The hit names the collider on the bone, although the rigidbody is on its parent.
    EXPECT_EQ(hit.collider, box);
}

TEST_F(PhysicsContactTest, TriggerRidingOnABodyFollowsItAndSensesStaticGeometry) {
    Ground();
    GameObject* pickup = GameObject::Create("Pickup");
    pickup->transform().SetPosition({0, 3, 0});
    Rigidbody* body = pickup->AddComponent<Rigidbody>();
    pickup->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    GameObject* sense = GameObject::Create("Sense", &pickup->transform());
    auto* zone = sense->AddComponent<SphereCollider>();
    // The sphere starts with its lowest point at y = 1.5 and reaches the ground only as the body
    // falls. It overlaps the pickup's own box from the start, yet the first event must be the
    // ground: parts of one body do not trigger each other.
    zone->radius = 1.5f;
    zone->isTrigger = true;
    auto* onSense = Record(sense);
    Steps(100);
    EXPECT_NEAR(pickup->transform().position().y, 0.25f, 0.03f);
    EXPECT_EQ(zone->attachedRigidbody(), body);
    ASSERT_FALSE(onSense->events.empty());
    EXPECT_EQ(onSense->events.front(), "trigger enter Ground");
    // Losing the body leaves the trigger behind as a static one, safely.
    Destroy(body);
    engine->world().FlushDestroys();
    Steps(3);
    EXPECT_EQ(zone->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsContactTest, TriggerFlagCanBeClearedAtRunTime) {
    Ground();
    GameObject* lid = StaticBox("Lid", {0, 3, 0}, {4, 0.5f, 4});
    auto* box = lid->GetComponent<BoxCollider>();
    box->isTrigger = true;
    Rigidbody* crate = DynamicBox("Crate", {0, 5, 0});
    // After 0.2 s the crate has dropped about 0.2 m and its underside is near 4.3, still above the
    // lid's top at 3.25. The lid is thus solid before the crate arrives, which then rests at 3.25
    // + 0.5.
    Steps(10);
    box->isTrigger = false;
    Steps(100);
    EXPECT_NEAR(crate->transform().position().y, 3.75f, 0.05f);  // now it rests on the lid
}

TEST_F(PhysicsContactTest, DestroyingAndDeactivatingInsideCallbacksIsSafe) {
    // Covers three ways to lose an object during a callback: Glass destroys itself, Ghost
    // deactivates itself, and the ground destroys the Victim it was told about.
    class Breaker : public ContactRecorder {
    public:
        void OnCollisionEnter(const Collision& c) override {
            // Recorded first, because DestroyImmediate may take this very component with it. The
            // else-if chain also keeps anything from being read from it afterwards.
            ContactRecorder::OnCollisionEnter(c);
            if (gameObject().name() == "Glass") DestroyImmediate(&gameObject());
            else if (gameObject().name() == "Ghost") gameObject().SetActive(false);
            else if (c.gameObject()->name() == "Victim") DestroyImmediate(c.gameObject());
        }
    };
    // Created first, so the ground hears of each contact before the other side does. Victim is
    // therefore gone before its own recorder's turn comes.
    GameObject* ground = Ground();
    auto* onGround = Record<Breaker>(ground);
    Rigidbody* glass = DynamicBox("Glass", {-3, 1, 0});
    Record<Breaker>(&glass->gameObject());
    Record<ContactRecorder>(&glass->gameObject());  // a second listener on an object already gone
    Rigidbody* ghost = DynamicBox("Ghost", {0, 1, 0});
    Record<Breaker>(&ghost->gameObject());
    Rigidbody* victim = DynamicBox("Victim", {3, 1, 0});
    Record<ContactRecorder>(&victim->gameObject());
    Steps(60);
    engine->world().FlushDestroys();
    Steps(5);
    // Looked up by name, since the glass and victim pointers no longer lead to anything. Ghost was
    // only deactivated, so its pointer may still be used.
    EXPECT_EQ(GameObject::Find("Glass"), nullptr);
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    EXPECT_FALSE(ghost->gameObject().activeSelf());
    // A body on an inactive object does not count either, so Ghost adds nothing here.
    EXPECT_EQ(physics().bodyCount(), 0u);
    // The ground heard about each of them once.
    int enters = 0;
    // Counts the entries that begin with "enter"; the stays do not match.
    for (const auto& e : onGround->events) enters += e.rfind("enter", 0) == 0;
    EXPECT_EQ(enters, 3);
}

}  // namespace
}  // namespace brakk::test

namespace brakk::test {
namespace {

// Keeps copies of the controller's hits so that they can be read after the move, and after the
// objects they name are destroyed.
class TouchRecorder : public Component {
public:
    std::vector<ControllerColliderHit> touches;
    void OnControllerColliderHit(const ControllerColliderHit& h) override { touches.push_back(h); }
};

TEST_F(PhysicsContactTest, KeptCollisionsAndHitsReadNoneOnceTheirObjectsAreGone) {
    GameObject* ground = Ground();
    Rigidbody* crate = DynamicBox("Crate", {0, 2, 0});
    auto* onGround = Record(ground);
    GameObject* wall = StaticBox("Wall", {5, 1, 5}, {4, 2, 0.5f});
    auto* walker = GameObject::Create("Walker")->AddComponent<CharacterController>();
    walker->transform().SetPosition({5, 0, 0});
    walker->center = {0, 1, 0};
    auto* touches = walker->gameObject().AddComponent<TouchRecorder>();
    Steps(60);
    // The callback runs within Move itself, so the touches can be read with no step in between.
    // The wall's near face is at z = 4.75, well inside the 10 m asked for.
    walker->Move({0, 0, 10});
    ASSERT_FALSE(touches->touches.empty());
    const ControllerColliderHit touch = touches->touches.back();
    ASSERT_EQ(touch.gameObject(), wall);
    ASSERT_FALSE(onGround->enters.empty());
    // A copy by value, like the touch above, so the checks below test what a caller's own copy
    // reads after the destruction.
    const Collision kept = onGround->enters.front();
    ASSERT_EQ(kept.rigidbody, crate);
    ASSERT_FALSE(kept.contacts.empty());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vec3::Down(), hit, 20));
    ASSERT_EQ(hit.gameObject(), &crate->gameObject());

    Destroy(&crate->gameObject());
    Destroy(wall);
    // Destroy is deferred; the objects go here, and the references in the kept copies read null
    // from this point on.
    engine->world().FlushDestroys();
    EXPECT_EQ(kept.collider, nullptr);
    EXPECT_EQ(kept.rigidbody, nullptr);
    EXPECT_EQ(kept.gameObject(), nullptr);
    EXPECT_EQ(kept.transform(), nullptr);
    EXPECT_EQ(kept.contacts.front().otherCollider, nullptr);
    EXPECT_EQ(kept.contacts.front().thisCollider, ground->GetComponent<BoxCollider>());  // still there
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.gameObject(), nullptr);
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_EQ(hit.transform(), nullptr);
    EXPECT_NEAR(hit.point.y, 1, 0.05f);  // what the cast found stays
    EXPECT_EQ(touch.collider, nullptr);
    EXPECT_EQ(touch.gameObject(), nullptr);
    // The walker was not destroyed, so this reference still holds while the wall's side of the
    // same hit reads null.
    EXPECT_EQ(touch.controller, walker);
}

}  // namespace
}  // namespace brakk::test
