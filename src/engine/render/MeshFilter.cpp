#include "engine/render/MeshFilter.h"

#include "engine/log/Log.h"
#include "engine/render/Primitives.h"

namespace eng {

BRAKK_COMPONENT(MeshFilter, Component);

// Static batches hear of every change of the mesh through the object's transform watches.

void MeshFilter::Awake() {
    if (mesh_ || primitive.empty()) return;
    if (auto type = Primitives::FromName(primitive))
        SetMesh(Primitives::Shared(*type));
    else
        Log::Warning("[MeshFilter] Unknown mesh \"" + primitive + "\" on " + gameObject().name());
}

void MeshFilter::OnDisable() { transform().NotifyWatchers(); }  // perhaps on its way out

void MeshFilter::SetMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    transform().NotifyWatchers();
}

Mesh& MeshFilter::mesh() {
    if (!own_) {
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        mesh_->gpu.reset();
        own_ = true;
        transform().NotifyWatchers();
    }
    return *mesh_;
}

}  // namespace eng
