#pragma once
// One wheel's skid marks: a ring of cross-sections joined into quads of one dynamic mesh, faded
// by their intensity in the vertex alpha. The mesh is rebuilt only after frames that added one.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace brakk {

struct markSection {
    eng::Vec3 pos;
    eng::Vec3 normal;
    eng::Vec4 tangent;
    eng::Vec3 posl;
    eng::Vec3 posr;
    float intensity = 0;
    int lastIndex = 0;
};

class Skidmarks : public eng::Component {
public:
    int maxMarks = 1024;  // sections in the ring
    float markWidth = 0.5f;
    float groundOffset = 0.02f;  // lift above the surface
    float minDistance = 0.1f;
    int indexShift = 0;
    int numMarks = 0;  // sections written so far, never wrapped
    std::vector<markSection> skidmarks;
    bool updated = false;

    void Awake() override;
    // A section at pos that continues the strip ending at lastIndex (-1 starts one); its index,
    // or -1 for a negative intensity, which ends the strip.
    int AddSkidMark(const eng::Vec3& pos, const eng::Vec3& normal, float intensity, int lastIndex);
    void LateUpdate() override;
    // Quads drawn from the ring now: one per section whose predecessor is still in it.
    int segmentCount() const;
};

}  // namespace brakk
