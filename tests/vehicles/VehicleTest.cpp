// The vehicle framework on the shipped cars: getting in and out, the controllers chosen by class
// name, damage to smoke, fire and destruction, the nearest vehicle, placed vehicles adopted, and
// records that make no vehicle.
#include <gtest/gtest.h>

#include <vector>

#include "camera/CameraData.h"
#include "characters/AvatarServices.h"
#include "core/GenericFunctionsScript.h"
#include "core/data/Notices.h"
#include "engine/log/Log.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/MeshRenderer.h"
#include "vehicles/CarUserController.h"
#include "vehicles/VehicleDamageEffect.h"
#include "vehicles/VehicleFixture.h"
#include "world/DestroyedNotices.h"
#include "world/Loader.h"
#include "world/MapNotices.h"

namespace brakk::test {
namespace {

// Builds vehicles from the shipped records, acts on them through VehicleManager, the car or the
// avatar, and checks what the rest of the game sees. A driver's presence runs through much of it:
// getting in swaps the controller, the camera and Brakk's visibility, and cuts the damage the car
// takes to a tenth until he leaves or is thrown out. Destruction and map icons are observed
// through notices, which need a listener in place before the event. Several checks follow an
// action with no frame between, so those effects have to be immediate.
float ModelTop(const Vehicle& v) {
    float top = -1e9f;
    for (auto* r : v.vehicle->GetComponentsInChildren<eng::MeshRenderer>()) top = std::max(top, r->bounds().Max().y);
    return top;
}

TEST_F(VehicleTest, EnteringHidesTheDriverAndTakesTheCameraLeavingPutsHimBackOnTop) {
    Brakk* brakk = MakeBrakk({-4, 0.05f, 0});
    // The camera needs a setting of its own before he gets in, since the car remembers that one
    // and must give it back when he leaves.
    CameraManager::UpdateSettings("Brakk", &brakk->gameObject());
    // The car is turned by 30 degrees so that the heading he gets out with can be told from an
    // unturned one.
    Car* car = MakeCar("TrafficTaxi", {0, 0, 0}, 30);
    ASSERT_TRUE(car);
    engine->RunFrames(2);

    EXPECT_TRUE(car->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject()));
    EXPECT_FALSE(brakk->gameObject().activeSelf());
    EXPECT_TRUE(car->vehicleInUseData.inUse);
    EXPECT_EQ(car->vehicleInUseData.previousCameraSetting, "Brakk");
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Car");
    auto* user = dynamic_cast<CarUserController*>(car->controller.Get());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->type, "User");
    EXPECT_FALSE(car->frozen) << "a driven car rides on its springs";
    EXPECT_EQ(car->pSkidMarkObject.size(), 4u);
    engine->RunFrames(30);

    car->ExitVehicle();
    EXPECT_TRUE(brakk->gameObject().activeSelf());
    EXPECT_FALSE(car->vehicleInUseData.inUse);
    EXPECT_EQ(car->vehicleInUseData.driver.Get(), nullptr);
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Brakk");
    EXPECT_EQ(car->vehicleInUseData.previousCameraSetting, "");
    EXPECT_EQ(car->controller->type, "Empty");
    EXPECT_TRUE(dynamic_cast<EmptyVehicleController*>(car->controller.Get()));
    EXPECT_TRUE(car->pSkidMarkObject.empty());
    // Nothing runs between getting out and these readings, so they show where he was placed,
    // before he starts to fall.
    eng::Vec3 at = brakk->transform().position();
    EXPECT_NEAR(at.x, car->vehicle->transform().position().x, 1e-3f);
    EXPECT_NEAR(at.z, car->vehicle->transform().position().z, 1e-3f);
    EXPECT_NEAR(at.y, ModelTop(*car) + 0.1f, 1e-3f) << "just above the roof";
    EXPECT_NEAR(brakk->transform().eulerAngles().y, 30, 0.1f) << "with the car's heading";
    EXPECT_NEAR(brakk->transform().up().y, 1, 1e-4f) << "upright";
    EXPECT_FALSE(brakk->characterMotor->grounded) << "so he drops onto the road";
}

TEST_F(VehicleTest, TheAvatarFindsTheNearestCarWithinReachAndGetsInWithUse) {
    // A yaw of 90 turns him from +z to +x, straight at the taxi three units away. The sedan, 30
    // units off, is there to be the wrong answer.
    Brakk* brakk = MakeBrakk({-3, 0.05f, 0}, 90);
    Car* car = MakeCar("TrafficTaxi", {0, 0, 0});
    MakeCar("TrafficSedan", {0, 0, 30});
    ASSERT_TRUE(car);
    engine->RunFrames(2);
    EXPECT_EQ(AvatarServices::state().GetClosestVehicle(brakk->transform().position()), &car->gameObject());
    EXPECT_TRUE(brakk->vehicleData.canEnterVehicle) << "the reach ray finds the taxi over the vehicle mask";
    EXPECT_EQ(brakk->vehicleData.name, "TrafficTaxi");
    EXPECT_EQ(brakk->vehicleData.type, "Car");

    Play(eng::InputScript().At(0).Tap(eng::Key::E));
    engine->RunFrames(3);
    EXPECT_TRUE(car->vehicleInUseData.inUse);
    EXPECT_FALSE(brakk->gameObject().activeSelf());
    // The same key gets him in and out, so a press still counted on later frames would throw him
    // straight out again.
    engine->RunFrames(10);
    EXPECT_TRUE(car->vehicleInUseData.inUse) << "the press that got him in does not get him out";

    Play(eng::InputScript().At(0).Tap(eng::Key::E));
    engine->RunFrames(3);
    EXPECT_FALSE(car->vehicleInUseData.inUse);
    EXPECT_TRUE(brakk->gameObject().activeSelf());
}

TEST_F(VehicleTest, TheNearestVehicleIsTheClosestLiveOneTheLaterOnATie) {
    EXPECT_EQ(VehicleManager::GetClosestVehicle({0, 0, 0}), nullptr) << "none made yet";
    Car* a = MakeCar("TrafficTaxi", {10, 0, 0});
    Car* b = MakeCar("TrafficSedan", {-10, 0, 0});
    Car* c = MakeCar("TrafficVan", {0, 0, 40});
    ASSERT_TRUE(a && b && c);
    // The first three points have one clear winner; from (-3, 0, 0), for instance, the sedan is 7
    // away and the taxi 13. From the origin both are 10 away, and the sedan wins because it was
    // added later.
    struct Case {
        eng::Vec3 from;
        Car* nearest;
    } cases[] = {{{8, 0, 0}, a}, {{-3, 0, 0}, b}, {{0, 0, 30}, c}, {{0, 0, 0}, b}};
    for (const Case& k : cases)
        EXPECT_EQ(VehicleManager::GetClosestVehicle(k.from), &k.nearest->gameObject()) << k.from.x << "," << k.from.z;
    // No frame runs after the kill, so the wreck has to drop out of the search at once. The taxi
    // at 13 then beats the van at about 40.
    b->Kill();
    EXPECT_EQ(VehicleManager::GetClosestVehicle({-3, 0, 0}), &a->gameObject()) << "a wreck is no vehicle";
}

TEST_F(VehicleTest, ControllersAreFoundByClassNameAndAKindAttachedTwiceStays) {
    Car* car = MakeCar();
    ASSERT_TRUE(car);
    struct Step {
        VehicleManager::CONTROLLER ask;
        const char* type;
        bool user;
        bool sameInstance;
    } steps[] = {
        {VehicleManager::CONTROLLER::Empty, "Empty", false, true},   // the one made with it stays
        {VehicleManager::CONTROLLER::AI, "Empty", false, false},     // cars have no computer driver
        {VehicleManager::CONTROLLER::AI, "Empty", false, false},     // its type reads Empty: replaced again
        {VehicleManager::CONTROLLER::User, "User", true, false},
        {VehicleManager::CONTROLLER::User, "User", true, true},
        {VehicleManager::CONTROLLER::Empty, "Empty", false, false},
    };
    // The rows act on one car in turn, each starting from the controller the row before left. The
    // last Empty is a new instance only because User came in between.
    for (const Step& s : steps) {
        VehicleInputController* before = car->controller.Get();
        car->AddController(s.ask);
        VehicleInputController* now = car->controller.Get();
        ASSERT_TRUE(now);
        EXPECT_EQ(now->type, s.type);
        EXPECT_EQ(dynamic_cast<CarUserController*>(now) != nullptr, s.user);
        EXPECT_EQ(now == before, s.sameInstance) << eng::EnumName(s.ask);
        // The old controller must be gone as soon as the new one is attached, or two of them would
        // sit on the car.
        EXPECT_EQ(car->gameObject().GetComponents<VehicleInputController>().size(), 1u);
        EXPECT_TRUE(car->allowInput);
    }
}

TEST_F(VehicleTest, DamageSmokesThenBurnsAndAtZeroTheCarExplodesEjectingItsDriver) {
    std::vector<TargetDestroyed> reported;
    std::vector<PickUpsDropped> dropped;
    auto* listener = eng::GameObject::Create("Listener");
    Notices<TargetDestroyed>::Listen(*listener, [&](const TargetDestroyed& t) { reported.push_back(t); });
    Notices<PickUpsDropped>::Listen(*listener, [&](const PickUpsDropped& p) { dropped.push_back(p); });
    Brakk* brakk = MakeBrakk({-4, 0.05f, 0});
    CameraManager::UpdateSettings("Brakk", &brakk->gameObject());
    Car* car = MakeCar("TrafficTaxi");
    ASSERT_TRUE(car);
    // The starting health makes the steps cross both limits one at a time: 14 - 2 = 12, then 12 -
    // 50 x 0.1 = 7 with a driver, 7 - 1 = 6 and 6 - 2 = 4 without.
    car->vehicleData.health = 14;
    car->vehicleData.pickUps = {"CashSmall"};

    struct Step {
        float damage;
        bool driven;
        float health;
        bool smoke;
        bool fire;
    } steps[] = {
        {2, false, 12, false, false},
        {50, true, 7, true, false},  // a tenth while he drives: smoke at 10 and below
        {1, false, 6, true, false},
        {2, false, 4, true, true},  // fire at 5 and below
    };
    for (const Step& s : steps) {
        // Brakk gets in or out only when the row differs from the car's present state, so the same
        // car and its damage carry on from row to row.
        if (s.driven != car->vehicleInUseData.inUse) {
            if (s.driven)
                car->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject());
            else
                car->ExitVehicle();
        }
        // Damage answers true just for the blow that destroys the car; a hit it survives gives
        // false, and so does a hit on a wreck.
        EXPECT_FALSE(car->Damage(ProjectileData{.damage = s.damage}, HitData{}));
        engine->RunFrames(1);
        EXPECT_FLOAT_EQ(car->vehicleData.health, s.health) << s.damage;
        auto* effect = car->GetComponent<VehicleDamageEffect>();
        EXPECT_EQ(car->vehicleData.damageEffect, s.smoke);
        EXPECT_EQ(effect != nullptr, s.smoke);
        if (effect) {
            EXPECT_TRUE(effect->smoke) << "the smoke sits at the car's smoke anchor";
            EXPECT_EQ(effect->onFire, s.fire);
            EXPECT_EQ(effect->fire.Get() != nullptr, s.fire);
        }
    }
    EXPECT_EQ(car->gameObject().GetComponents<VehicleDamageEffect>().size(), 1u) << "smoke is added once";

    // He gets back in; the fire burns a point a second, a tenth of it while he sits there.
    car->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject());
    // Two burns of one point, each cut to a tenth by the driver, take 4 down to 3.8. The extra
    // 0.05 seconds lets the second burn land without reaching a third.
    RunSeconds(2.05f);
    EXPECT_NEAR(car->vehicleData.health, 3.8f, 1e-3f);
    EXPECT_TRUE(reported.empty());
    // The driver's tenth still applies: 40 becomes 4, just enough to finish the 3.8 that is left.
    ASSERT_TRUE(car->Damage(ProjectileData{.damage = 40}, HitData{}));
    EXPECT_TRUE(car->vehicleData.destroyed);
    EXPECT_TRUE(brakk->gameObject().activeSelf()) << "ejected";
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Brakk");
    // No frame has run since the killing blow, so both notices must go out from within Damage
    // itself.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].type, "TrafficTaxi");
    EXPECT_EQ(reported[0].score, 100);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].pickUps, std::vector<std::string>{"CashSmall"});
    EXPECT_FALSE(car->Damage(ProjectileData{.damage = 40}, HitData{})) << "killed once";
    EXPECT_EQ(reported.size(), 1u);
    // The model is fetched before the frames run, because the vehicle leaves the manager's list
    // during them while its model stays in the world.
    eng::GameObject* wreck = car->vehicle.Get();
    engine->RunFrames(2);
    EXPECT_TRUE(VehicleManager::state().vehicles.empty());
    ASSERT_TRUE(wreck) << "the model stays as the wreck";
    EXPECT_TRUE(wreck->GetComponent<eng::Rigidbody>());
    EXPECT_FALSE(wreck->GetComponent<eng::Rigidbody>()->isKinematic);
}

TEST_F(VehicleTest, AnEmptyBurningCarAtThreeHealthExplodesAfterThreeSeconds) {
    Car* made = MakeCar();
    ASSERT_TRUE(made);
    // The Ref reads as null once the car is destroyed, which lets the last check ask about it
    // after it has gone. The plain pointer could not be tested that way.
    eng::Ref<Car> car(made);
    double diedAt = -1;
    auto* listener = eng::GameObject::Create("Listener");
    Notices<TargetDestroyed>::Listen(*listener, [&](const TargetDestroyed&) { diedAt = eng::Time::time(); });
    // One point of damage leaves 3, which is already under the fire limit of 5. With nobody
    // inside, the fire takes a whole point a second, so the car lasts three seconds.
    car->vehicleData.health = 4;
    car->Damage(ProjectileData{.damage = 1}, HitData{});
    EXPECT_TRUE(car->vehicleData.damageEffect);
    double burning = eng::Time::time();
    RunSeconds(3.2f);
    EXPECT_NEAR(diedAt - burning, 3, 0.1) << "a second a point from the frame the fire caught";
    EXPECT_FALSE(car) << "the vehicle is gone, its wreck left";
}

TEST_F(VehicleTest, PlacedVehiclesAreAdoptedWhereTheyStandAndOthersAreSkipped) {
    // Only createVehicles decides whether a car is adopted. The computer driver flag makes no
    // difference to the count, as the last two rows show.
    struct Case {
        bool createVehicles;
        bool aiController;
        size_t adopted;
    } cases[] = {{false, true, 0}, {true, false, 1}, {true, true, 1}};
    for (const Case& k : cases) {
        auto* parent = eng::GameObject::Create("Traffic");
        eng::GameObject* taxi = Loader::LoadGameObject("Vehicles/TrafficTaxi_Prefab");
        ASSERT_TRUE(taxi);
        taxi->transform().SetParent(&parent->transform());
        taxi->transform().SetPositionAndRotation({5, 0, 12}, eng::Quat::Euler(0, 90, 0));
        // Two children that must be passed over: one named like a prefab but not a vehicle, the
        // other without the ending.
        eng::GameObject::Create("Lamp_Prefab", &parent->transform());
        eng::GameObject::Create("Post", &parent->transform());
        // Each case expects exact totals in the list and the counter, so the manager starts afresh
        // every time.
        VehicleManager::Initialize();
        GameData::state().createVehicles = k.createVehicles;
        GameData::state().AIController = k.aiController;

        VehicleManager::AddVehiclesFromChildren(*parent, VehicleManager::CONTROLLER::AI);
        EXPECT_EQ(VehicleManager::state().vehicles.size(), k.adopted);
        EXPECT_EQ(VehicleManager::state().vehicleCounter, static_cast<int>(k.adopted));
        auto* car = taxi->GetComponent<Car>();
        EXPECT_EQ(car != nullptr, k.adopted == 1);
        if (car) {
            EXPECT_EQ(car->controller->type, "Empty") << "a car asked for a computer driver stays idle";
            // The taxi was placed by hand at x 5 with a yaw of 90; adoption must keep that pose
            // and not move the car to a spawn point.
            EXPECT_NEAR(taxi->transform().position().x, 5, 1e-4f);
            EXPECT_NEAR(taxi->transform().eulerAngles().y, 90, 0.01f);
            EXPECT_EQ(taxi->layer(), eng::layer::Vehicles);
            EXPECT_EQ(car->vehicle->layer(), eng::layer::Vehicles);
            EXPECT_EQ(car->spawnData.gameObject.Get(), parent);
        }
        // Removes the taxi along with its parent at once, so the next case does not find it still
        // standing in the world.
        parent->world().DestroyImmediate(parent);
    }
}

TEST_F(VehicleTest, ARecordOrTemplateThatMakesNoCarLogsOneLineAndLeavesItUnusable) {
    std::string shared = ReadContentFile("Data/Shared.txt");
    // The marker is 14 characters long, so the new records go in right behind it, as the first of
    // the vehicles' section. Each one spoils a single thing, such as a prefab that does not exist,
    // a mass left out or an unknown effect.
    shared.replace(shared.find("Vehicles_Begin") + 14, 0,
                   "\r\nGhostCar [#type:Car, #prefab:GhostCar, #typeSetting:Sedan, #mass:1000, #impact:Default, #explosion:Default]"
                   "\r\nDudCar [#type:Car, #prefab:TrafficTaxi, #typeSetting:Sedan, #mass:1000, #impact:Default, #explosion:Fizz]"
                   "\r\nGlassCar [#type:Car, #prefab:TrafficTaxi, #typeSetting:Sedan, #mass:1000, #impact:Tinkle, #explosion:Default]"
                   "\r\nFeatherCar [#type:Car, #prefab:TrafficTaxi, #typeSetting:Sedan, #impact:Default, #explosion:Default]"
                   "\r\nHoverTank [#type:Tank, #prefab:TrafficTaxi, #impact:Default, #explosion:Default]");
    // The changed text has to be loaded before the manager is set up again, so that the lookups
    // below meet the new records.
    Data::Initialize(GlobalsWith({}), shared);
    VehicleManager::Initialize();
    struct Case {
        const char* key;
        const char* named;
        bool built;  // a car without its effects still drives
    } cases[] = {{"GhostCar", "Vehicles.GhostCar.prefab", false},
                 {"FeatherCar", "Vehicles.FeatherCar.mass", false},
                 {"HoverTank", "HoverTank is no vehicle class", false},
                 {"NoSuchCar", "Vehicles has no NoSuchCar", false},
                 {"DudCar", "Vehicles.DudCar.explosion: Fizz", true},
                 {"GlassCar", "Vehicles.GlassCar.impact: Tinkle", true}};
    size_t built = 0;
    for (const Case& k : cases) {
        eng::LogCapture log;
        // The cars that do get built stand 10 units apart, so they do not touch and the second is
        // not disturbed by the first.
        Vehicle* v = VehicleManager::AddVehicle(k.key, VehicleManager::CONTROLLER::Empty, At({built * 10.0f, 0, 0}));
        EXPECT_EQ(v != nullptr, k.built) << k.key;
        EXPECT_EQ(log.lines().size(), 1u) << k.key;
        EXPECT_TRUE(log.Contains(k.named)) << (log.lines().empty() ? "" : log.lines()[0]);
        if (v) ++built;
        EXPECT_EQ(VehicleManager::state().vehicles.size(), built);
        // The frame gives a half-made vehicle time to be cleared away before the world is
        // searched.
        engine->RunFrames(1);
        size_t taxis = 0;
        for (eng::Transform* root : engine->world().roots())
            root->gameObject().VisitSubtree(true, [&](eng::GameObject& g) {
                // The bad records, apart from GhostCar, name the taxi's prefab, so a copy left
                // behind by a failed build would push this count above the number built.
                taxis += g.name() == "TrafficTaxi_Prefab";
                return true;
            });
        EXPECT_EQ(taxis, built) << "nothing half made is left";
    }

    // A taxi template whose model lost a front wheel.
    eng::GameObject* taxi = Loader::LoadGameObject("Vehicles/TrafficTaxi_Prefab");
    ASSERT_TRUE(taxi);
    eng::GameObject* wheel = GenericFunctionsScript::Search(taxi, "TrafficTaxiWheelRF");
    ASSERT_TRUE(wheel);
    // The wheel has to be gone before the taxi is adopted, so it is destroyed at once and not at
    // the end of a frame.
    taxi->world().DestroyImmediate(wheel);
    taxi->SetName("TrafficTaxi_Prefab");
    auto* parent = eng::GameObject::Create("Traffic");
    taxi->transform().SetParent(&parent->transform());
    eng::LogCapture log;
    VehicleManager::AddVehiclesFromChildren(*parent, VehicleManager::CONTROLLER::Empty);
    EXPECT_EQ(log.Count("TrafficTaxiWheelRF"), 1) << "one line naming the part";
    EXPECT_EQ(log.lines().size(), 1u);
    auto* car = taxi->GetComponent<Car>();
    // A broken model differs from a bad record: the component is attached and stays, but it is
    // marked unusable and getting in is refused.
    ASSERT_TRUE(car);
    EXPECT_FALSE(car->usable());
    Brakk* brakk = MakeBrakk({-3, 0.05f, 0});
    EXPECT_FALSE(AvatarServices::state().EnterVehicle(*taxi, brakk->gameObject())) << "it stays parked";
    // Half a second of frames with the unusable car in the world shows that it can be updated with
    // its wheel missing.
    engine->RunFrames(30);
    EXPECT_TRUE(brakk->gameObject().activeSelf());
}

}  // namespace
}  // namespace brakk::test

namespace brakk::test {
namespace {

TEST_F(VehicleTest, AHitWakesAParkedCarSoABlastPushesItThenItFreezesAgainOnceStill) {
    Car* car = MakeCar("TrafficTaxi");
    ASSERT_TRUE(car);
    // A parked car first settles and freezes. Without this wait the wake-up below would have
    // nothing to wake.
    RunSeconds(0.5f);
    ASSERT_TRUE(car->frozen);
    HitData hit;
    hit.position = car->transform().position() + eng::Vec3{-2, 0.5f, 0};
    EXPECT_FALSE(car->Damage(ProjectileData{.damage = 5}, hit));
    EXPECT_FALSE(car->frozen);
    EXPECT_FALSE(car->rigidBody->isKinematic);
    // The push comes after the damage because a kinematic body ignores forces; the hit is what
    // makes the car movable again.
    car->rigidBody->AddForce(eng::Vec3{6, 2, 0}, eng::ForceMode::VelocityChange);
    RunSeconds(0.3f);
    EXPECT_FALSE(car->frozen) << "shoved sideways, it slides on";
    EXPECT_GT(car->transform().position().x, 0.5f);
    ASSERT_TRUE(engine->RunUntil([&] { return car->frozen; }, 60 * 10));
    // Nobody is inside, so the hit costs its full 5 of the taxi's 40. The slide itself must cost
    // nothing.
    EXPECT_NEAR(car->vehicleData.health, 35, 1e-4f);
}

// Something an enemy stands for: it counts the damage it takes.
class Victim : public eng::Component, public DamageReceiver {
public:
    float taken = 0;
    // The answer stays false however much is taken, so whoever strikes it is told that it survived
    // and the total keeps growing.
    bool Damage(const ProjectileData& projectileData, const HitData&) override {
        taken += projectileData.damage;
        return false;
    }
    std::string GetImpactType(float) const override { return ""; }
};

TEST_F(VehicleTest, RammingHurtsWhatIsStruckByTheImpactSpeedAndTheRammerAQuarterOfThat) {
    // Into a wall: damage = mass / 1000 x impact speed / 100, a quarter of it to the car and a
    // tenth of that while he drives.
    auto* wall = eng::GameObject::Create("Wall");
    wall->transform().SetPosition({0, 1.5f, 20});
    wall->SetLayer(eng::layer::Buildings);
    wall->AddComponent<eng::BoxCollider>()->size = {10, 3, 1};
    auto* bricks = wall->AddComponent<Victim>();
    Car* rammer = MakeDrivenCar("TrafficTaxi", {0, 0, 0});
    ASSERT_TRUE(rammer);
    // The car settles on its springs first, so the speed set next carries it into the wall and is
    // not mixed with the drop from its spawn height.
    RunSeconds(0.5f);
    rammer->rigidBody->SetVelocity(rammer->transform().forward() * 20);
    ASSERT_TRUE(engine->RunUntil([&] { return bricks->taken > 0; }, 120));
    // For the taxi's mass of 1400 at a speed of 20 this is 1.4 x 20 / 100 = 0.28. The tolerance
    // covers the little speed it loses on the way.
    float full = 1400.0f / 1000 * 20 / 100;
    EXPECT_NEAR(bricks->taken, full, 0.05f);
    // Someone sits in the car, so it loses only 0.28 x 0.25 x 0.1 = 0.007 of its 40. The sum uses
    // the damage the wall really took, so the lost speed does not matter here.
    EXPECT_NEAR(40 - rammer->vehicleData.health, bricks->taken * 0.25f * 0.1f, 1e-4f);

    // Into a parked car: each side hurts the other by its own mass and the meeting speed.
    Car* parked = MakeCar("TrafficSedan", {30, 0, 20});
    Car* second = MakeDrivenCar("TrafficTaxi", {30, 0, 0});
    RunSeconds(0.5f);
    second->rigidBody->SetVelocity(second->transform().forward() * 20);
    ASSERT_TRUE(engine->RunUntil([&] { return parked->vehicleData.health < 40; }, 120));
    // The wait above ends as soon as the parked car is hurt; a few more frames make sure that the
    // other side of the collision is counted too.
    RunSeconds(0.1f);
    // The bound is 0.07, what the parked car would lose if it took only a rammer's quarter share.
    // It must lose more, since it is the one struck.
    EXPECT_GT(40 - parked->vehicleData.health, 0.25f * full);
    EXPECT_LT(40 - second->vehicleData.health, 40 - parked->vehicleData.health) << "the driver's car takes a tenth";
    EXPECT_FALSE(parked->frozen) << "knocked awake";

    // An enemy run over takes a fixed 5 and the car keeps its speed.
    auto* enemyObject = eng::GameObject::Create("Enemy");
    enemyObject->transform().SetPosition({60, 0.9f, 0});
    enemyObject->SetLayer(eng::layer::Enemies);
    enemyObject->AddComponent<eng::BoxCollider>()->size = {0.8f, 1.8f, 0.8f};
    auto* enemy = enemyObject->AddComponent<Victim>();
    Car* runner = MakeDrivenCar("TrafficVan", {60, 0, -20});
    RunSeconds(0.5f);
    runner->rigidBody->SetVelocity(runner->transform().forward() * 15);
    float before = 0;
    ASSERT_TRUE(engine->RunUntil([&] {
        // The speed is noted on every frame until the first damage, so what remains is the speed
        // just before contact and not the 15 it started with.
        if (enemy->taken == 0) before = ForwardSpeed(*runner);
        return enemy->taken > 0;
    }, 120));
    EXPECT_FLOAT_EQ(enemy->taken, 5);
    // The van starts with 50 and pays a quarter of the fixed 5, cut to a tenth by its driver:
    // 0.125, which leaves 49.875.
    EXPECT_NEAR(runner->vehicleData.health, 50 - 5 * 0.25f * 0.1f, 1e-4f);
    EXPECT_NEAR(ForwardSpeed(*runner), before, 0.3f) << "running him over does not slow it";

    // Something on the enemies' layer that is no enemy costs nothing.
    auto* post = eng::GameObject::Create("Post");
    post->transform().SetPosition({90, 0.9f, 0});
    post->SetLayer(eng::layer::Enemies);
    // Only a collider is added and nothing that receives damage, so the layer alone must not be
    // enough to hurt the van.
    post->AddComponent<eng::BoxCollider>()->size = {0.8f, 1.8f, 0.8f};
    Car* fourth = MakeDrivenCar("TrafficVan", {90, 0, -20});
    RunSeconds(0.5f);
    fourth->rigidBody->SetVelocity(fourth->transform().forward() * 15);
    // At 15 units a second the van covers about 30 in this time, well past the post 20 units
    // ahead, so they are sure to have met.
    RunSeconds(2);
    EXPECT_FLOAT_EQ(fourth->vehicleData.health, 50);
}

TEST_F(VehicleTest, AVehicleAsksTheMapForAnIconUnlessToldNot) {
    std::vector<MapIconRequested> asked;
    auto* listener = eng::GameObject::Create("Listener");
    Notices<MapIconRequested>::Listen(*listener, [&](const MapIconRequested& r) { asked.push_back(r); });
    Vehicle* shown = VehicleManager::AddVehicle("TrafficTaxi", VehicleManager::CONTROLLER::Empty, At({0, 0, 0}));
    // The last argument turns the icon request off, so only the taxi's notice arrives. It carries
    // the vehicle's own object and the key of its record.
    VehicleManager::AddVehicle("TrafficSedan", VehicleManager::CONTROLLER::Empty, At({10, 0, 0}), false);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].object, &shown->gameObject());
    EXPECT_EQ(asked[0].type, "TrafficTaxi");
}

}  // namespace
}  // namespace brakk::test
