#pragma once
// How far a soldier reaches: the radius within which it takes up the player and the one within
// which it stops to shoot, bound from Shared "CharactersAIData" by its record's AIData.
#include "core/data/SharedRecords.h"

namespace brakk {

struct CharacterEnemyData {
    float homeRadius = 50;
    float attackRadius = 10;  // widened at a ledge, put back when the way ahead has ground
    float sourceAttackRadius = 10;  // the attack radius as bound

    template <class V>
    void Reflect(V& v) {
        v("homeRadius", homeRadius);
        v("attackRadius", attackRadius);
        v("sourceAttackRadius", sourceAttackRadius);
    }
};

extern const SharedSection<CharacterEnemyData> CharacterEnemyRecords;

}  // namespace brakk
