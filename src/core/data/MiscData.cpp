/*
 * Defines the settings object under the section name Misc.
 */
#include "core/data/MiscData.h"

namespace brakk {

const SharedSettings<MiscData> MiscSection{"Misc"};

}  // namespace brakk
