#pragma once
// The record of one walking character, bound from its type's entry in Shared "Characters":
// health, speed, jump height, starting weapon, score and what its death leaves behind.
#include <string>
#include <vector>

#include "core/data/SharedRecords.h"

namespace brakk {

struct CharacterData {
    bool AI = false;
    std::string AIData = "None";
    bool playerDead = false;
    std::string prefab;
    std::string weapon;
    std::string explosive;
    std::string power;
    float health = 100;
    float maxHealth = 100;
    float healthAsPercentage = 1;
    float bulletTimeAsPercentage = 1;  // the bullet-time reserve, 0..1
    bool godMode = false;
    bool autoAim = false;
    float speed = 13;
    float jumpHeight = 10;
    int score = 0;
    std::vector<std::string> spawners;  // triggered when this character is killed
    std::vector<std::string> pickUps;   // dropped when this character is killed

    template <class V>
    void Reflect(V& v) {
        v("AI", AI);
        v("AIData", AIData);
        v("playerDead", playerDead);
        v("prefab", prefab);
        v("weapon", weapon);
        v("explosive", explosive);
        v("power", power);
        v("health", health);
        v("maxHealth", maxHealth);
        v("healthAsPercentage", healthAsPercentage);
        v("bulletTimeAsPercentage", bulletTimeAsPercentage);
        v("godMode", godMode);
        v("autoAim", autoAim);
        v("speed", speed);
        v("jumpHeight", jumpHeight);
        v("score", score);
        v("spawners", spawners);
        v("pickUps", pickUps);
    }
};

// One record per character type ("Brakk", "EnemySoldier", ...).
extern const SharedSection<CharacterData> CharacterRecords;

}  // namespace brakk
