#pragma once
// What every enemy's death has in common, the soldier's and the boss's: the hit strong enough to
// throw the body, the fall by one of the four death animations, and the word sent to the
// missions (spawners started, pick-ups dropped, the kill counted).
#include "characters/Character.h"
#include "engine/scene/GameObject.h"

namespace brakk {

class EnemyDeath {
public:
    EnemyDeath() = delete;

    // A blast near its start throws the body; a bullet does not.
    static bool IsStrong(const ProjectileData& projectileData) {
        return projectileData.strength * projectileData.lifePercentage >= 1;
    }
    // Takes the live parts off the body (motor, capsule, controller, the character itself) and
    // leaves a catcher for the animation events still to come.
    static void StripBody(Character& character);
    // One of "Death1" ... "Death4", set and played.
    static void PlayDeath(eng::Animator& animator);
    // Turns the body toward where the blast came from and gives part a body to be thrown.
    static void ThrowBody(Character& character, eng::GameObject& part, const ProjectileData& projectileData);
    static void Report(const Character& character);
};

}  // namespace brakk
