/*
 * Ties the "Characters" section to CharacterData, with CharacterManager supplying its checks and
 * references.
 */
#include "characters/CharacterData.h"

#include "characters/CharacterManager.h"

namespace brakk {

const SharedSection<CharacterData> CharacterRecords{"Characters", &CharacterManager::RecordProblems,
                                                    &CharacterManager::RecordReferences};

}  // namespace brakk
