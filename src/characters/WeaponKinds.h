#pragma once
// The gun kinds, made by name: the avatar's five (each its own record) and the one every enemy,
// boss and computer-driven gunner fires, whose record is its owner's weapon name.
#include "characters/Weapon.h"

namespace brakk {

class DesertEagle : public Weapon {};
class Magnum : public Weapon {};
class Remington : public Weapon {};
class AK47 : public Weapon {};
class Rpg : public Weapon {};
class EnemyWeapon : public Weapon {};

}  // namespace brakk
