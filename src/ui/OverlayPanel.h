#pragma once
// The cinema bars of a cinematic shot: "BarsIn" slides them in, "BarsOut" slides them out, each by
// the tweens below its bar objects.
#include <string>

#include "engine/scene/Component.h"

namespace brakk {

class OverlayPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> barsIn, barsInTop, barsInBottom, barsOut, barsOutTop, barsOutBottom;

    void ActivateOverlay(const std::string& type);

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("barsIn", barsIn);
        v("barsInTop", barsInTop);
        v("barsInBottom", barsInBottom);
        v("barsOut", barsOut);
        v("barsOutTop", barsOutTop);
        v("barsOutBottom", barsOutBottom);
    }
};

}  // namespace brakk
