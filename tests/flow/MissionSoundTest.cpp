// A mission played through headless from the start menu, touching most of what a player does:
// every sound and piece of music it asks for is there, so the log names no missing clip.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "characters/Brakk.h"
#include "core/data/Notices.h"
#include "core/data/Scripts.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "flow/StartUpFixture.h"
#include "missions/MissionManager.h"
#include "ui/InterfaceScript.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleManager.h"
#include "world/DestroyedNotices.h"
#include "world/Destructible.h"
#include "world/DestructibleBuilding.h"
#include "world/ProjectileData.h"

namespace brakk::test {
namespace {

class MissionSoundTest : public StartUpTest {
protected:
    Brakk* Avatar() const { return Scripts::state().brakk.Get(); }
    // Pressed for frames, then let go.
    void Hold(eng::Key key, int frames) {
        Play(eng::InputScript().At(0).KeyDown(key).At(frames).KeyUp(key));
        engine->RunFrames(frames + 2);
    }
    void Fire(int frames) {
        Play(eng::InputScript().At(0).MouseDown(eng::MouseButton::Left).At(frames).MouseUp(eng::MouseButton::Left));
        engine->RunFrames(frames + 2);
    }
};

std::vector<std::string> Missing(const eng::LogCapture& log) {
    std::vector<std::string> missing;
    for (const std::string& line : log.lines())
        if (line.find("sound not found") != std::string::npos || line.find("Music not found") != std::string::npos)
            missing.push_back(line);
    return missing;
}

TEST_F(MissionSoundTest, AMissionPlayedThroughAsksForNoSoundThatIsMissing) {
    eng::LogCapture log;
    // From the start menu, with everything the shop sells: the jet pack, the Magnum, ...
    std::string everything = "[ShopItem1";
    for (int i = 2; i <= 15; ++i) everything += ", ShopItem" + std::to_string(i);
    Start({{"Preloader", "false"}, {"SkipGetReady", "true"}, {"BoughtShopItems", everything + "]"}});
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    auto showing = [](const char* panel) {
        eng::GameObject* g = eng::GameObject::Find(std::string("Interface/") + panel);
        return g && g->activeInHierarchy();
    };
    ASSERT_TRUE(engine->RunUntil([&] { return Scripts::state().interfaceScript && showing("MenuPanel"); }, 900));
    Scripts::state().interfaceScript->OnButton("MenuSkipButton");
    engine->RunFrames(30);
    Scripts::state().interfaceScript->OnButton("PlayButton");
    // The HUD starts the run.
    ASSERT_TRUE(engine->RunUntil(
        [&] { return Level() && Level()->acceptUserInput && Avatar() && MissionManager::state().missionInProgress; }, 900));
    Fire(20);

    // On foot: run, jump and fly on the jet pack, bullet time, every gun he picks up, a grenade.
    Hold(eng::Key::W, 40);
    Hold(eng::Key::Space, 50);
    engine->RunFrames(60);
    Hold(eng::Key::LeftShift, 30);
    Notices<PickUpsDropped>::Send({Avatar()->transform().position(),
                                   {"Weapon", "Weapon", "Weapon", "Explosive", "HealthSmall", "CashSmall", "Gadget"}, 0.5f});
    engine->RunFrames(30);
    for (int gun = 0; gun < 5; ++gun) {
        Fire(20);
        Hold(eng::Key::Tab, 2);
    }
    Play(eng::InputScript().At(0).MouseDown(eng::MouseButton::Right).At(5).MouseUp(eng::MouseButton::Right));
    engine->RunFrames(150);

    // One of each breakable kind goes up, and a building comes down.
    std::vector<eng::Ref<Destructible>> props;
    eng::Ref<DestructibleBuilding> building;
    std::map<std::string, bool> kinds;
    for (eng::Transform* root : engine->world().roots())
        root->gameObject().VisitSubtree(false, [&](eng::GameObject& g) {
            if (auto* b = g.GetComponent<DestructibleBuilding>()) {
                if (!building) building = b;
            } else if (auto* d = g.GetComponent<Destructible>(); d && !kinds[d->destructible]) {
                kinds[d->destructible] = true;
                props.emplace_back(d);
            }
            return true;
        });
    EXPECT_GT(props.size(), 5u);
    ASSERT_TRUE(building);
    for (auto& d : props)
        if (d) d->Kill();
    ProjectileData lethal;
    lethal.damage = 1e6f;
    building->Damage(lethal, HitData{});
    engine->RunFrames(120);

    // At the wheel: drive, brake, drift, get out; then a pause.
    eng::GameObject* closest = VehicleManager::GetClosestVehicle(Avatar()->transform().position());
    Vehicle* car = closest ? closest->GetComponent<Vehicle>() : nullptr;
    ASSERT_TRUE(car);
    car->EnterVehicle(VehicleManager::CONTROLLER::User, Avatar()->gameObject());
    Hold(eng::Key::W, 60);
    Play(eng::InputScript().At(0).KeyDown(eng::Key::D).KeyDown(eng::Key::Space).At(30).KeyUp(eng::Key::D).KeyUp(eng::Key::Space));
    engine->RunFrames(40);
    Hold(eng::Key::S, 30);
    Hold(eng::Key::E, 2);
    engine->RunFrames(30);
    Hold(eng::Key::P, 2);
    engine->RunFrames(10);
    Hold(eng::Key::P, 2);

    // The target met: the mission ends in its results.
    MissionManager::State& s = MissionManager::state();
    const std::vector<std::string>& group = MissionManager::GroupMembers(s.missionData.target);
    const std::string kind = group.empty() ? s.missionData.target : group.front();
    for (int n = s.missionData.targetsLeft; n > 0; --n) {
        Notices<TargetDestroyed>::Send({kind, 100});
        engine->RunFrames(10);
    }
    engine->RunFrames(600);
    EXPECT_FALSE(s.missionInProgress) << "the results are in";

    EXPECT_EQ(Missing(log), std::vector<std::string>{});
}

}  // namespace
}  // namespace brakk::test
