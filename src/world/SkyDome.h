#pragma once
// Gives its object's mesh filter the sphere the painted sky wraps: fine enough that the picture
// neither bends along the faces nor pinches at the top (as the coarse built-in sphere does).
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace brakk {

class SkyDome : public eng::Component {
public:
    static constexpr int kRings = 32, kSegments = 64;

    // A unit-diameter sphere, shared by every dome; its picture coordinates are those of SkyPainter.
    static const eng::MeshPtr& Mesh();

    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
    }
};

}  // namespace brakk
