#pragma once
// The mesh of a scene object: a primitive named in its template, or one code builds.
#include <string>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace eng {

class MeshFilter : public Component {
public:
    // A primitive name ("Box", "Cylinder", ...); "" when code sets the mesh.
    std::string primitive;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("mesh", primitive);
    }

    void Awake() override;
    void OnDisable() override;
    // The mesh, shared with every filter that shows the same primitive.
    const MeshPtr& sharedMesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh);
    // A mesh of its own that code may rewrite every frame (made empty when there was none).
    Mesh& mesh();
    bool hasMesh() const { return mesh_ && !mesh_->empty(); }

private:
    MeshPtr mesh_;
    bool own_ = false;
};

}  // namespace eng
