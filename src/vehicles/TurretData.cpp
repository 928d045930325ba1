/*
 * Defines the settings section that the header declares for gun emplacements.
 */
#include "vehicles/TurretData.h"

namespace brakk {

const SharedSection<TurretData> TurretSettings{"TurretSettings"};

}  // namespace brakk
