/*
 * Defines the single MissionRecords section from which mission records are bound.
 */
#include "missions/MissionData.h"

namespace brakk {

const SharedSection<MissionData> MissionRecords{"Missions"};

}  // namespace brakk
