/*
 * Counts cameras and queued draws for the statistics without drawing anything.
 */
#include "engine/render/RenderBackend.h"

namespace eng {

void NullRenderBackend::Draw(const RenderPass& pass) {
    ++stats_.cameras;
    stats_.drawCalls += int(pass.opaque.size() + pass.transparent.size() + pass.particles.size());
}

}  // namespace eng
