/*
 * Defines the settings section that the header declares for tank guns.
 */
#include "vehicles/TankData.h"

namespace brakk {

const SharedSection<TankData> TankSettings{"TankSettings"};

}  // namespace brakk
