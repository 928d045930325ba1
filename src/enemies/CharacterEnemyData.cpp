/*
 * Provides the one shared section from which soldiers' reach records are bound.
 */
#include "enemies/CharacterEnemyData.h"

namespace brakk {

const SharedSection<CharacterEnemyData> CharacterEnemyRecords{"CharactersAIData"};

}  // namespace brakk
