#include "characters/CharacterData.h"

namespace brakk {

const SharedSection<CharacterData> CharacterRecords{"Characters"};

}  // namespace brakk
