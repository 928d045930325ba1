// Soldiers fighting Brakk in the city as the player sees them, drawn in a window (under
// xvfb-run): each kind stands out against the street in its own colours, and their guns flash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "characters/Brakk.h"
#include "characters/CharacterManager.h"
#include "core/data/Scripts.h"
#include "enemies/CharacterEnemyInput.h"
#include "enemies/Enemy.h"
#include "engine/render/Camera.h"
#include "flow/StartUpFixture.h"
#include "support/Screenshot.h"
#include "support/SystemLibraryAllocations.h"

namespace brakk::test {
namespace {

bool IsFire(const eng::Color& c) { return c.r > 0.85f && c.g > 0.45f && c.r > c.b + 0.25f; }
float Difference(const eng::Color& a, const eng::Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class SoldierScreenshotTest : public StartUpTest {
protected:
    Enemy* Spawn(const std::string& kind, const eng::Vec3& at, const eng::Vec3& facing) {
        auto* spawner = eng::GameObject::Create("Spawner");
        spawner->transform().SetPosition(at);
        SpawnData spawn;
        spawn.gameObject = spawner;
        spawn.position = at;
        spawn.rotation = eng::Quat::LookRotation(facing);
        EXPECT_TRUE(CharacterManager::AddCharacter(kind, CharacterManager::CONTROLLER::AI, spawn)) << kind;
        auto* made = CharacterManager::state().characterHolder->transform().children().back();
        return made->gameObject().GetComponent<Enemy>();
    }
};

TEST_F(SoldierScreenshotTest, SoldiersOfEachKindStandOutAgainstTheStreetAndTheirGunsFlash) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    SystemLibraryAllocations systemLibrary;
    BootToGameInAWindow(640, 360);
    Brakk* brakk = Scripts::state().brakk.Get();
    ASSERT_NE(brakk, nullptr);
    brakk->characterData.godMode = true;
    engine->RunFrames(10);
    Screenshot street = Screenshot::Keep(*engine, "SoldiersStreet");

    // Across the street ahead of him, each a little farther than its attack radius or within it.
    const eng::Vec3 here = brakk->transform().position(), ahead = brakk->transform().forward();
    const eng::Vec3 across{-ahead.z, 0, ahead.x};
    const char* kinds[] = {"EnemySoldier", "EnemyMirva", "EnemyJuggernaut", "EnemyArmored", "EnemySuit", "EnemySwat"};
    std::vector<eng::Ref<Enemy>> squad;
    for (int i = 0; i < 6; ++i) {
        eng::Vec3 at = here + ahead * (11.0f + float(i % 2) * 3) + across * (float(i) - 2.5f) * 1.8f;
        squad.emplace_back(Spawn(kinds[i], at, -ahead));
        ASSERT_TRUE(squad.back()) << kinds[i];
    }
    // They close in and open fire; a flash is looked for at every muzzle, frame by frame.
    int flashes = 0, firing = 0;
    for (int f = 0; f < 90; ++f) {
        engine->RunFrames(1);
        if (f < 45 || f % 3) continue;
        Screenshot now = Screenshot::Take(*engine);
        for (const auto& enemy : squad) {
            if (!enemy || !enemy->weapon || !static_cast<CharacterEnemyInput*>(enemy->controller.Get())->primaryFire) continue;
            ++firing;
            flashes += now.Near(enemy->weapon->bulletOrigin(), IsFire, 4);
        }
    }
    Screenshot fight = Screenshot::Keep(*engine, "SoldiersFighting");
    EXPECT_GT(firing, 0);
    EXPECT_GT(flashes, 0) << "muzzle flashes at their guns";
    for (size_t i = 0; i < squad.size(); ++i) {
        SCOPED_TRACE(kinds[i]);
        ASSERT_TRUE(squad[i]);
        eng::Vec3 chest = squad[i]->transform().position() + eng::Vec3{0, 1.2f, 0};
        eng::Vec3 p = eng::Camera::main()->WorldToScreenPoint(chest);
        ASSERT_TRUE(p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < fight.width && p.y < fight.height) << "in view";
        EXPECT_GT(Difference(fight.At({p.x, p.y}), street.At({p.x, p.y})), 0.2f) << "the body stands out against the street";
    }
}

}  // namespace
}  // namespace brakk::test
