#include "core/data/MiscData.h"

#include "core/data/SharedRecords.h"

namespace brakk {

BRAKK_SHARED_SETTINGS(Misc, MiscData);

}  // namespace brakk
