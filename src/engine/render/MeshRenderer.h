#pragma once
// Draws the object's mesh (from its MeshFilter) with a material.
#include <string>

#include "engine/math/Geometry.h"
#include "engine/render/MaterialDesc.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {

class MeshFilter;

class MeshRenderer : public Component {
public:
    // A material file below content/ ("Materials/Concrete"); when empty the look fields below describe it.
    std::string materialFile;
    MaterialDesc look;
    // Scenery that never moves: merged with its neighbours of the same material into one draw.
    bool isStatic = false;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("material", materialFile);
        look.Reflect(v);
        v("static", isStatic);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The material, possibly shared with other renderers.
    const MaterialPtr& sharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialPtr material);
    // A copy of the material owned by this renderer alone, made on first use.
    Material& material();
    bool ownsMaterial() const { return ownMaterial_; }

    MeshFilter* filter() const;
    Mesh* mesh() const;
    // The mesh's bounds placed in the world (an axis-aligned box around the turned mesh); worked
    // out again only when the object, its mesh or the mesh's contents changed.
    const Bounds& bounds() const;

    // Render-system bookkeeping.
    int registryIndex = -1;
    uint64_t lodHiddenPass = 0;
    uint64_t outOfViewPass = 0, outOfShadowPass = 0;  // its group was out of the pass's view or light

private:
    MaterialPtr material_;
    bool ownMaterial_ = false;
    // The renderer is asked for its mesh several times a frame; the filter is looked up again
    // only when the one found last has gone.
    mutable Ref<MeshFilter> filter_;
    mutable Bounds worldBounds_;
    mutable uint32_t boundsPose_ = 0;  // the transform's pose version the bounds were made at
    mutable MeshPtr boundsMesh_;  // held, so that no other mesh can take its address
    mutable uint64_t boundsMeshVersion_ = 0;
};

// Bounds of a box after a transform: the box around the eight turned corners.
Bounds TransformBounds(const Bounds& local, const Mat4& m);

}  // namespace eng
