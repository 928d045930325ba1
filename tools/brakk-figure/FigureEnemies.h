#pragma once
// The enemies' looks, each from the commando's jointed figure: uniform colours and their gear
// (helmets, berets, body armour, a suit, riot gear) on one soldier's body, and the boss on a body
// of twice the bulk. Each kind gets its body, its character template and its skin; soldiers that
// hold their guns alike share an animator set-up.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FigureRig.h"
#include "FigureSkins.h"

namespace brakk::tools {

enum class Headgear { Helmet, Beret, RiotHelmet, HeavyHelmet, Hair };

struct EnemyLook {
    std::string kind;  // the Characters key and template stem ("EnemySoldier")
    std::string hold;  // how it holds its gun: "Pistol", "Rifle" or "Rocket"
    Headgear headgear = Headgear::Helmet;
    bool vest = false;          // body armour over the chest
    bool shoulderPads = false;
    bool suit = false;          // a jacket and tie instead of webbing
    float bulk = 1;             // chest and shoulders, across
    float scale = 1;            // the whole body
    SkinPalette palette;
};

const std::vector<EnemyLook>& EnemyLooks();
nlohmann::ordered_json BuildEnemyBody(const EnemyLook& look);
// The character: capsule, motor, controller, animator and the Enemy (or the boss's Boss) with its
// bones named.
nlohmann::ordered_json BuildEnemyTemplate(const EnemyLook& look);
// The animator set-up a look uses ("Animators/EnemyRifle").
std::string EnemyAnimatorPath(const EnemyLook& look);

}  // namespace brakk::tools
