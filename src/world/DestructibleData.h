#pragma once
// The record of a breakable thing: one entry of the Shared section "Destructibles" per kind, the
// kind being the name of the object up to its first "_" ("RedBarrel_2_3_7" is a RedBarrel).
#include <string>
#include <vector>

#include "core/data/SharedRecords.h"

namespace brakk {

struct DestructibleData {
    std::string type = "Default";  // the record key, reported to the mission
    bool destroyed = false;
    float health = 100;
    int score = 10;
    bool dynamic = false;  // a rigid body from the start
    int mass = 0;
    std::string impact = "Default";
    std::string explosion = "Default";
    float lifetime = 3;  // seconds the debris stays; negative keeps it
    std::vector<std::string> spawners;
    std::vector<std::string> pickUps;
    // Set by the caller, not from data: a static thing is attached to what lies below it.
    bool reParent = false;

    template <class V>
    void Reflect(V& v) {
        v("health", health);
        v("score", score);
        v("dynamic", dynamic);
        v("mass", mass);
        v("impact", impact);
        v("explosion", explosion);
        v("lifetime", lifetime);
        v("spawners", spawners);
        v("pickUps", pickUps);
    }
};

extern const SharedSection<DestructibleData> DestructibleRecords;

}  // namespace brakk
