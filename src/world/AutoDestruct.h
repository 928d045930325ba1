#pragma once
// Removes its object a while after it is made.
#include "engine/scene/Component.h"

namespace brakk {

class AutoDestruct : public eng::Component {
public:
    float time = 0.0f;  // seconds of game time; 0 means 2

    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("time", time);
    }
};

}  // namespace brakk
