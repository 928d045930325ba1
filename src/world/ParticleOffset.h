#pragma once
// Nudges a freshly attached effect up by a hair once, then leaves: an effect added at exactly
// its parent's origin otherwise starts on the parent's surface.
#include "engine/scene/Component.h"

namespace brakk {

class ParticleOffset : public eng::Component {
public:
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
    }
};

}  // namespace brakk
