/*
 * Awake hands the delay to the engine once, so a later change of time has no effect.
 */
#include "world/AutoDestruct.h"

#include "engine/reflect/ClassRegistry.h"
#include "engine/scene/World.h"

namespace brakk {

BRAKK_COMPONENT(AutoDestruct, eng::Component);

void AutoDestruct::Awake() {
    if (time == 0) time = 2;
    eng::Destroy(&gameObject(), time);
}

}  // namespace brakk
