/*
 * Defines the shared "Vehicles" records, with VehicleManager::RecordProblems as their check.
 */
#include "vehicles/VehicleData.h"

namespace brakk {

const SharedSection<VehicleData> VehicleRecords{"Vehicles", &VehicleManager::RecordProblems};

}  // namespace brakk
