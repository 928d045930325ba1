/*
 * Joins the mesh of the object's MeshFilter to a material and stays registered with the
 * RenderSystem while enabled. Awake chooses a material unless code has set one, and later swaps
 * notify the transform's watchers. The filter and the world bounds are cached and refreshed only
 * when read.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"

namespace eng {

BRAKK_COMPONENT(MeshRenderer, Component);

// Absolute values keep the box around every rotated corner: a quarter turn about y takes extents
// (3, 1, 2) to (2, 1, 3), never to negative ones.
Bounds TransformBounds(const Bounds& local, const Mat4& m) {
    Vec3 c = m.MultiplyPoint3x4(local.center);
    Vec3 e;
    for (int r = 0; r < 3; ++r)
        e[r] = std::fabs(m.At(r, 0)) * local.extents.x + std::fabs(m.At(r, 1)) * local.extents.y +
               std::fabs(m.At(r, 2)) * local.extents.z;
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

void MeshRenderer::Awake() {
    if (material_) return;
    if (!materialFile.empty()) material_ = MaterialDesc::LoadFile(materialFile);
    // Reached without a material file, or when it failed to load.
    if (!material_) material_ = look.Resolve();
}

void MeshRenderer::OnEnable() {
    if (auto* rs = System<RenderSystem>()) rs->Register(*this);
}

void MeshRenderer::OnDisable() {
    if (auto* rs = System<RenderSystem>()) rs->Unregister(*this);
}

void MeshRenderer::OnDestroy() {
    if (auto* rs = System<RenderSystem>()) rs->Unregister(*this);
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    material_ = material ? std::move(material) : Material::Default();
    // The new material may be shared, so the next material() call must clone again.
    ownMaterial_ = false;
    transform().NotifyWatchers();  // a static batch regroups it
}

Material& MeshRenderer::material() {
    if (!ownMaterial_) {
        material_ = material_ ? material_->Clone() : Material::Default()->Clone();
        ownMaterial_ = true;
        transform().NotifyWatchers();
    }
    return *material_;
}

MeshFilter* MeshRenderer::filter() const {
    // A filter about to be destroyed is looked up afresh, so its replacement is found.
    if (MeshFilter* f = filter_.Get(); f && !f->destroyPending()) return f;
    MeshFilter* f = GetComponent<MeshFilter>();
    filter_ = f;
    return f;
}

Mesh* MeshRenderer::mesh() const {
    MeshFilter* f = filter();
    return f ? f->sharedMesh().get() : nullptr;
}

const Bounds& MeshRenderer::bounds() const {
    MeshFilter* f = filter();
    const Mesh* m = f ? f->sharedMesh().get() : nullptr;
    uint32_t pose = transform().poseVersion();
    uint64_t meshVersion = m ? m->version() : 0;
    // The version alone is not enough, since two different meshes can have the same one.
    if (pose != boundsPose_ || m != boundsMesh_.get() || meshVersion != boundsMeshVersion_) {
        worldBounds_ = TransformBounds(m ? m->bounds() : Bounds(), transform().localToWorldMatrix());
        boundsPose_ = pose;
        // Holding the mesh keeps its address from being reused by a new mesh that would pass for
        // it.
        boundsMesh_ = m ? f->sharedMesh() : nullptr;
        boundsMeshVersion_ = meshVersion;
    }
    return worldBounds_;
}

}  // namespace eng
