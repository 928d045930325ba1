#pragma once
// What every enemy's life has in common, the soldier's and the boss's: the start under its
// computer controller with the gun in hand, the frame's steering through the pause, and the aim
// ray its shots follow.
#include <memory>

#include "characters/Character.h"
#include "characters/Weapon.h"

namespace brakk {

class EnemyLife {
public:
    EnemyLife() = delete;

    static constexpr float kAimRay = 500;

    // Puts the character under its controller on the enemies' layer, starts the controller and
    // returns its gun, held in hand. Whatever the controller reads at its start is set before.
    static std::unique_ptr<Weapon> Start(Character& character, eng::GameObject* hand);
    // Stops the motor and the controller while the game is paused and gives the animator the
    // controller's axes; the controller when the enemy acts this frame, else none.
    static CharacterInputController* Steer(Character& character);
    // Casts the character's ray from from along the controller's bullet direction into its
    // hitData; the distance is the hit's from the muzzle at origin.
    static void Aim(Character& character, CharacterInputController& input, const eng::Vec3& from,
                    const eng::Vec3& origin);
};

}  // namespace brakk
