#pragma once
// Index list for quads of four corners each, split into the triangles 0 1 2 and 0 2 3.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

std::vector<uint32_t> QuadIndices(size_t quads);

}  // namespace eng
