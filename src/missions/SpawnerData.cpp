/*
 * Defines the section object through which spawner kinds are bound.
 */
#include "missions/SpawnerData.h"

namespace brakk {

const SharedSection<SpawnerData> SpawnerRecords{"Spawners"};

}  // namespace brakk
