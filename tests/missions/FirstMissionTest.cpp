// The first five minutes: Brakk starts facing where the first enemies come from, and from
// "StartUp", through the mission's intro, a player who only turns towards the nearest enemy with
// the mouse, walks up to it and fires when it is under the crosshair wins mission 1 well inside
// five minutes, alive, and the win is kept.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/Brakk.h"
#include "characters/CharacterManager.h"
#include "engine/input/InputSystem.h"
#include "flow/StartUpFixture.h"
#include "missions/MissionManager.h"
#include "ui/Map.h"
#include "ui/Minimap.h"

namespace brakk::test {
namespace {

constexpr float kDegrees = 57.29578f;

class FirstMissionTest : public StartUpTest {
protected:
    // The nearest enemy standing, or none.
    static Character* NearestEnemy(const eng::Vec3& from) {
        eng::GameObject* holder = CharacterManager::state().characterHolder.Get();
        Character* nearest = nullptr;
        float best = 0;
        if (!holder) return nullptr;
        for (Character* c : holder->GetComponentsInChildren<Character>()) {
            if (c->type.find("Enemy") == std::string::npos || c->characterData.health <= 0) continue;
            float d = (c->transform().position() - from).SqrLength();
            if (!nearest || d < best) {
                nearest = c;
                best = d;
            }
        }
        return nearest;
    }
};

// A newcomer walks the way he faces: the first enemies come from ahead of him, and the minimap
// points him at them.
TEST_F(FirstMissionTest, BrakkStartsFacingTheStreetTheFirstEnemiesComeDown) {
    BootToGame({{"Preloader", "false"}, {"SkipGetReady", "false"}});
    Brakk* brakk = Scripts::state().brakk.Get();
    ASSERT_NE(brakk, nullptr);
    eng::GameObject* first = eng::GameObject::Find("Mission/Mission1/SuitPairSpawner");
    ASSERT_NE(first, nullptr);
    eng::Vec3 to = first->transform().position() - brakk->transform().position();
    to.y = 0;
    eng::Vec3 ahead = brakk->transform().forward();
    ahead.y = 0;
    EXPECT_GT(eng::Vec3::Dot(ahead.Normalized(), to.Normalized()), std::cos(30 / kDegrees));

    // Within seconds of the go banner the first of them is on the minimap as the target.
    ASSERT_TRUE(engine->RunUntil([] { return MissionManager::state().missionInProgress; }, 900));
    Map* map = Scripts::state().map.Get();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->minimap.Get(), nullptr);
    eng::Transform& arrows = map->minimap->minimapIconsTransform->transform();
    EXPECT_TRUE(engine->RunUntil([&] { return arrows.Find("TargetMinimapIcon") != nullptr; }, 5 * 60));
}

TEST_F(FirstMissionTest, APlayerWhoAimsAtWhatComesWinsMissionOneInsideFiveMinutes) {
    BootToGame({{"Preloader", "false"}, {"SkipGetReady", "false"}});
    MissionManager::State& s = MissionManager::state();
    ASSERT_EQ(s.missionData.mission, 1);
    eng::InputDevices& devices = Input().devices();
    bool walking = false, firing = false;
    auto hold = [&](bool& held, bool want, auto down, auto up) {
        if (held != want) want ? down() : up();
        held = want;
    };

    const int fiveMinutes = 5 * 60 * 60;
    int frame = 0;
    for (; frame < fiveMinutes && !s.missionData.completed; ++frame) {
        Brakk* brakk = Scripts::state().brakk.Get();
        ASSERT_NE(brakk, nullptr);
        ASSERT_GT(brakk->characterData.health, 0) << "Brakk fell at " << s.missionData.time / 1000 << " s";
        Character* enemy = s.missionInProgress ? NearestEnemy(brakk->transform().position()) : nullptr;
        bool walk = false, fire = false;
        if (enemy) {
            eng::Vec3 to = enemy->transform().position() - brakk->transform().position();
            eng::Transform& view = brakk->transform();
            float error = std::atan2(eng::Vec3::Dot(view.right(), to), eng::Vec3::Dot(view.forward(), to)) * kDegrees;
            devices.MouseMovedBy({std::clamp(error * 2.0f, -40.0f, 40.0f), 0});
            walk = to.Length() > 12;
            fire = std::abs(error) < 4;
        } else if (s.missionInProgress) {
            // Nothing in sight yet: on along the street where the first ones come from.
            eng::Vec3 to = eng::Vec3{0, 0, 30} - brakk->transform().position();
            eng::Transform& view = brakk->transform();
            float error = std::atan2(eng::Vec3::Dot(view.right(), to), eng::Vec3::Dot(view.forward(), to)) * kDegrees;
            devices.MouseMovedBy({std::clamp(error * 2.0f, -40.0f, 40.0f), 0});
            walk = to.Length() > 3;
        }
        hold(walking, walk, [&] { devices.KeyDown(eng::Key::W); }, [&] { devices.KeyUp(eng::Key::W); });
        hold(firing, fire, [&] { devices.MouseButtonDown(eng::MouseButton::Left); },
             [&] { devices.MouseButtonUp(eng::MouseButton::Left); });
        engine->RunFrames(1);
    }
    EXPECT_TRUE(s.missionData.completed) << s.missionData.targetsLeft << " left after five minutes";
    EXPECT_LT(s.missionData.time, 5 * 60 * 1000);
    ASSERT_NE(MissionManager::GetMissionByID(1), nullptr);
    EXPECT_TRUE(MissionManager::GetMissionByID(1)->completed) << "the win is stored";
    std::cout << "mission 1 won in " << s.missionData.time / 1000 << " s of play\n";
}

}  // namespace
}  // namespace brakk::test
