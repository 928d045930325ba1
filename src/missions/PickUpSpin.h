#pragma once
// The model of a pick-up turning about its up axis and bobbing, so it catches the eye from afar.
#include "engine/scene/Component.h"

namespace brakk {

class PickUpSpin : public eng::Component {
public:
    float degreesPerSecond = 120;
    float bobHeight = 0.08f;
    float bobsPerSecond = 0.8f;

    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("degreesPerSecond", degreesPerSecond);
        v("bobHeight", bobHeight);
        v("bobsPerSecond", bobsPerSecond);
    }

private:
    float phase_ = 0;
};

}  // namespace brakk
