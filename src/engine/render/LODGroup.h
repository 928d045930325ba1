#pragma once
// Levels of detail: each level shows its renderers while the object covers at least its
// share of the screen height; below the last level the object is not drawn.
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace eng {

struct LOD {
    float screenRelativeTransitionHeight = 0.0f;
    std::vector<Ref<MeshRenderer>> renderers;

    template <class V>
    void Reflect(V& v) {
        v("screenRelativeTransitionHeight", screenRelativeTransitionHeight);
        v("renderers", renderers);
    }
};

class LODGroup : public Component {
public:
    std::vector<LOD> levels;
    float size = 1.0f;           // world size the screen height is measured with
    Vec3 localReferencePoint;    // centre in the object's own space

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("levels", levels);
        v("size", size);
        v("localReferencePoint", localReferencePoint);
    }

    void OnEnable() override;
    void OnDisable() override;

    void SetLODs(std::vector<LOD> lods) { levels = std::move(lods); }
    int lodCount() const { return int(levels.size()); }
    // Fits size and reference point around the renderers of all levels.
    void RecalculateBounds();
    // The level shown for a camera view at the current quality; -1 when none is.
    int ActiveLevel(const CameraView& view, float lodBias) const;
};

}  // namespace eng
