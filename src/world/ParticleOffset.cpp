/*
 * Raises its object by 0.0001 in local height, then removes itself, so the shift is not repeated.
 */
#include "world/ParticleOffset.h"

#include "engine/reflect/ClassRegistry.h"
#include "engine/scene/World.h"

namespace brakk {

BRAKK_COMPONENT(ParticleOffset, eng::Component);

void ParticleOffset::Update() {
    transform().SetLocalPosition(transform().localPosition() + eng::Vec3{0, 0.0001f, 0});
    eng::Destroy(this);
}

}  // namespace brakk
