/*
 * Holds only the BRAKK_COMPONENT line naming CanvasGroup and its base Component.
 */
#include "engine/ui/CanvasGroup.h"

namespace eng {

BRAKK_COMPONENT(CanvasGroup, Component);

}  // namespace eng
