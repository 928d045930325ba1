#include "engine/render/MeshFilter.h"

#include "engine/log/Log.h"
#include "engine/render/Primitives.h"

namespace eng {

BRAKK_COMPONENT(MeshFilter, Component);

void MeshFilter::Awake() {
    if (mesh_ || primitive.empty()) return;
    if (auto type = Primitives::FromName(primitive))
        mesh_ = Primitives::Shared(*type);
    else
        Log::Warning("[MeshFilter] Unknown mesh \"" + primitive + "\" on " + gameObject().name());
}

Mesh& MeshFilter::mesh() {
    if (!own_) {
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        mesh_->gpu.reset();
        own_ = true;
    }
    return *mesh_;
}

}  // namespace eng
