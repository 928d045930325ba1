#pragma once
// Lists every pool on the pools' root object, so that they can be inspected in the scene.
#include <vector>

#include "engine/scene/Component.h"
#include "world/PoolData.h"

namespace brakk {

class PoolVisualizer : public eng::Component {
public:
    std::vector<PoolData*> allPoolData;
};

}  // namespace brakk
