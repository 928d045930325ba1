#include "vehicles/RotorcraftData.h"

namespace brakk {

const SharedSection<HelicopterData> HelicopterSettings{"HelicopterSettings"};
// The gunship's keys live in the same table.
const SharedSection<ApacheData> ApacheSettings{"HelicopterSettings"};

}  // namespace brakk
