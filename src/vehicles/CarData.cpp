/*
 * Defines the two shared sections from which records are fetched by key.
 */
#include "vehicles/CarData.h"

namespace brakk {

const SharedSection<CarData> CarSettings{"CarSettings"};
const SharedSection<CarSoundData> CarSoundSettings{"CarSoundSettings"};

}  // namespace brakk
