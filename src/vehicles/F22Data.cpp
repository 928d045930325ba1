/*
 * Defines the shared section from which each jet copies its settings.
 */
#include "vehicles/F22Data.h"

namespace brakk {

const SharedSection<F22Data> PlaneSettings{"PlaneSettings"};

}  // namespace brakk
