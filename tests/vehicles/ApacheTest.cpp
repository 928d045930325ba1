// The gunship on the shipped records: the player's chin gun follows the camera centre and fires at
// once, the rocket pods ripple in their order from the third, and the computer's gunship fires
// its rockets only after two gun volleys, then moves on, bobbing while it hovers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "characters/ProjectileManager.h"
#include "vehicles/Apache.h"
#include "vehicles/ApacheControllers.h"
#include "vehicles/VehicleFixture.h"

namespace brakk::test {
namespace {

// The fixture shared by the gunship tests. Shots are observed through ProjectileManager's state
// alone: Shots reads its counter, Newest searches its holder for the object, and PodOf turns that
// object into a pod number.
class ApacheTest : public VehicleTest {
protected:
    // ProjectileManager has to be initialised before a helper below reads its counter or its
    // holder.
    void SetUp() override {
        VehicleTest::SetUp();
        ProjectileManager::Initialize();
    }
    // Returns null both when the vehicle could not be added and when it is not an Apache.
    // EXPECT_NE only records the failure and lets the test run on, so callers must assert the
    // result before using it.
    Apache* MakeApache(VehicleManager::CONTROLLER kind) {
        Vehicle* v = VehicleManager::AddVehicle("Apache", kind, At({0, 0, 0}));
        EXPECT_NE(v, nullptr);
        if (v) v->SetVehicleActive(true);
        return dynamic_cast<Apache*>(v);
    }
    // Puts the player in by the route a game would take: the craft is created with the Empty
    // controller, is given two frames, and only then is entered as User. The last frame lets the
    // new controller run once before a test looks at it.
    Apache* Board() {
        Brakk* brakk = MakeBrakk({-6, 0.05f, 0});
        Apache* a = MakeApache(VehicleManager::CONTROLLER::Empty);
        if (!a) return nullptr;
        engine->RunFrames(2);
        a->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject());
        engine->RunFrames(1);
        return a;
    }
    static int Shots() { return ProjectileManager::state().projectileCounter; }
    // The projectile in flight nearest the craft: the one just fired.
    static eng::GameObject* Newest(const Apache& a) {
        eng::GameObject* best = nullptr;
        float bestDistance = 1e9f;
        // Inactive children of the holder are passed over, so a spent projectile that is still
        // parented there cannot win. With no active one the result is null, so call this only just
        // after the counter has risen.
        for (eng::Transform* t : ProjectileManager::state().projectileHolder->transform().children()) {
            float d = (t->position() - a.transform().position()).Length();
            if (t->gameObject().activeSelf() && d < bestDistance) {
                bestDistance = d;
                best = &t->gameObject();
            }
        }
        return best;
    }
    // Which pod (1 to 4) a rocket that just left lines up with, across the craft.
    static int PodOf(const Apache& a, const eng::GameObject& rocket) {
        // Working in the craft's own space keeps the sideways offset meaningful whichever way the
        // craft is heading or leaning.
        float x = a.transform().InverseTransformPoint(rocket.transform().position()).x;
        int best = 0;
        float bestGap = 1e9f;
        for (int i = 0; i < 4; ++i) {
            const eng::GameObject* pod = a.apacheData.launchers[i].Get();
            float gap = std::abs(a.transform().InverseTransformPoint(pod->transform().position()).x - x);
            if (gap < bestGap) {
                bestGap = gap;
                // Launcher indices run from 0 and pod numbers from 1. If a rocket's x is 1.9 and
                // the pods sit at -3, -1, 1 and 3, the smallest gap is 0.9 at index 2, which gives
                // pod 3.
                best = i + 1;
            }
        }
        return best;
    }
};

TEST_F(ApacheTest, TheChinGunFollowsTheCameraCentreAndFiresAtOnce) {
    Apache* a = Board();
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->usable());
    auto* user = dynamic_cast<ApacheUserController*>(a->controller.Get());
    ASSERT_TRUE(user);
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Apache");
    EXPECT_FLOAT_EQ(a->apacheData.rotorSpeed, Rotorcraft::kFlyingRotorSpeed);
    int before = Shots();
    Play(eng::InputScript().At(0).MouseDown(eng::MouseButton::Left));
    engine->RunFrames(1);
    EXPECT_EQ(Shots(), before + 1);
    eng::Vec3 aim = user->AimPoint();
    eng::Transform& gun = a->apacheData.gun->transform();
    // Both vectors have unit length, so the dot product is the cosine of the angle between them;
    // 0.999 allows about 2.6 degrees of error.
    EXPECT_GT(eng::Vec3::Dot(gun.forward(), (aim - gun.position()).Normalized()), 0.999f);
    RunSeconds(1);
    float rof = a->apacheData.rof;
    // The leading 1 is the shot already fired on the first frame. A shot can only leave on a
    // frame, so an interval may stretch by up to a sixtieth of a second. With a rof of 0.25 the
    // lower bound is 1 + 3 = 4 and the upper bound 1 + 4 = 5.
    EXPECT_GE(Shots() - before, 1 + static_cast<int>(1 / (rof + 1.0f / 60))) << "one round every interval while held";
    EXPECT_LE(Shots() - before, 1 + static_cast<int>(1 / rof));
}

TEST_F(ApacheTest, TheRocketPodsRippleFromTheThirdRound) {
    Apache* a = Board();
    ASSERT_TRUE(a);
    Play(eng::InputScript().At(0).MouseDown(eng::MouseButton::Right));
    std::vector<int> pods;
    for (int frame = 0; frame < 60 * 3 && pods.size() < 6; ++frame) {
        int before = Shots();
        engine->RunFrames(1);
        // Newest can name only one rocket, so the order recorded is valid only if no frame
        // launches two.
        ASSERT_LE(Shots(), before + 1);
        if (Shots() > before) pods.push_back(PodOf(*a, *Newest(*a)));
    }
    // Comparing whole vectors also checks the length: fewer than six rockets within the 180 frames
    // fails here too.
    EXPECT_EQ(pods, (std::vector<int>{3, 4, 1, 2, 3, 4}));
}

TEST_F(ApacheTest, AComputerGunshipFiresRocketsOnlyAfterTwoGunVolleysThenMovesOnBobbing) {
    Brakk* target = MakeBrakk({30, 0.05f, 40});
    target->characterData.godMode = true;
    Apache* a = MakeApache(VehicleManager::CONTROLLER::AI);
    ASSERT_TRUE(a);
    auto* ai = dynamic_cast<ApacheAIController*>(a->controller.Get());
    ASSERT_TRUE(ai);
    // The base height and the shot count are read only once lift-off is over, so the climb does
    // not enter the hover measurements.
    ASSERT_TRUE(engine->RunUntil([&] { return ai->state != ApacheAIController::State::LIFTOFF; }, 60 * 12));
    float base = a->apacheData.baseHeight;

    int before = Shots();
    // The value -1 means the rocket phase has not been seen yet. It lets the loop store the count
    // on the first FIRE2 frame and leave it alone on later ones.
    int shotsAtFirstRocket = -1;
    float low = 1e9f, high = -1e9f;
    bool moving = false;
    for (int frame = 0; frame < 60 * 20 && !moving; ++frame) {
        engine->RunFrames(1);
        if (ai->state == ApacheAIController::State::FIRE2 && shotsAtFirstRocket < 0) shotsAtFirstRocket = Shots() - before;
        moving = ai->state == ApacheAIController::State::MOVING;
        float y = a->transform().position().y;
        // The frame on which the craft starts to move is left out, so the travel to the next
        // position cannot widen the measured bob.
        if (!moving) {
            low = std::min(low, y);
            high = std::max(high, y);
        }
    }
    ASSERT_TRUE(moving);
    EXPECT_EQ(shotsAtFirstRocket, 10) << "two volleys of five from the chin gun first";
    EXPECT_EQ(Shots() - before, 14) << "then a rocket from each pod";
    EXPECT_GT(high - low, 0.4f) << "it rides up and down while it hovers";
    // The two limits give a band of 0.52 around the base height, and the ride above must cover
    // more than 0.4 of it. Together they check both the size of the bob and that it stays centred.
    EXPECT_LT(high, base + 0.26f);
    EXPECT_GT(low, base - 0.26f);
    ASSERT_TRUE(engine->RunUntil([&] { return ai->state != ApacheAIController::State::MOVING; }, 60 * 4));
    EXPECT_EQ(ai->currentPosition, 1);
}

}  // namespace
}  // namespace brakk::test
