#pragma once
// The characters' level with soldiers in it: a soldier built as a spawner builds one, from its
// record and template, standing where it appears and walking to its spawn point.
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterFixture.h"
#include "enemies/CharacterEnemyInput.h"
#include "enemies/Enemy.h"

namespace brakk::test {

class EnemyTest : public CharacterTest {
protected:
    // A soldier of type appearing at from (facing yaw) and walking to spawnPoint (from if none).
    Enemy* MakeSoldier(const eng::Vec3& from, float yaw = 0, std::optional<eng::Vec3> spawnPoint = {},
                       const std::string& type = "EnemySoldier") {
        auto* spawner = eng::GameObject::Create("Spawner");
        spawner->transform().SetPositionAndRotation(from, eng::Quat::Euler(0, yaw, 0));
        SpawnData spawn;
        spawn.gameObject = spawner;
        spawn.position = spawnPoint.value_or(from);
        spawn.rotation = spawner->transform().rotation();
        size_t before = CharacterCount();
        EXPECT_TRUE(CharacterManager::AddCharacter(type, CharacterManager::CONTROLLER::AI, spawn));
        if (CharacterCount() == before) return nullptr;
        auto* made = Holder()->transform().children().back()->gameObject().GetComponent<Enemy>();
        EXPECT_NE(made, nullptr);
        return made;
    }

    static CharacterEnemyInput& Input(Enemy& enemy) {
        return *static_cast<CharacterEnemyInput*>(enemy.controller.Get());
    }

    // Home and attack radii of 50 and 10, whatever the soldier's record says.
    static void SetRadii(Enemy& enemy, float home = 50, float attack = 10) {
        CharacterEnemyData& ai = Input(enemy).AIData;
        ai.homeRadius = home;
        ai.attackRadius = attack;
        ai.sourceAttackRadius = attack;
    }
};

}  // namespace brakk::test
