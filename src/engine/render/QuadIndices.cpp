/*
 * Emits six indices per quad: the second quad starts at corner 4 and gives 4 5 6 4 6 7.
 */
#include "engine/render/QuadIndices.h"

namespace eng {

std::vector<uint32_t> QuadIndices(size_t quads) {
    std::vector<uint32_t> indices;
    indices.reserve(quads * 6);
    for (uint32_t base = 0; base < quads * 4; base += 4)
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    return indices;
}

}  // namespace eng
