/*
 * Defines the single MedalRecords section through which medal targets are looked up.
 */
#include "missions/MedalData.h"

namespace brakk {

const SharedSection<MedalData> MedalRecords{"Medals"};

}  // namespace brakk
