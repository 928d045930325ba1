/*
 * Defines the one section object through which positioned-sound records are looked up.
 */
#include "audio/SoundSetData.h"

namespace brakk {

const SharedSection<SoundSetData> SoundSetRecords{"SoundSet"};

}  // namespace brakk
