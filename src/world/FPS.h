#pragma once
// A frame-rate counter: frames over real time, measured every updateInterval seconds and shown
// with two decimals while the setting ShowFPS is on.
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace brakk {

class FPS : public eng::Component {
public:
    float updateInterval = 0.5f;
    double lastInterval = 0;
    int frames = 0;
    float fps = 0;
    eng::Ref<eng::Text> UGUIText;

    void Awake() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("updateInterval", updateInterval);
        v("UGUIText", UGUIText);
    }
};

}  // namespace brakk
