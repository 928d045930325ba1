#pragma once
// Fades the graphic of its object from one alpha to another each time it is switched on, in real
// time so that a pause does not hold it. Used for the black fades of the loading and game screens.
#include "engine/scene/Component.h"

namespace brakk {

class FadeOverlay : public eng::Component {
public:
    float from = 1;
    float to = 0;
    float duration = 1;
    // Switches the object off once the fade has ended (a fade-in that must not block the view).
    bool deactivateWhenDone = false;

    float progress() const;

    void OnEnable() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("from", from);
        v("to", to);
        v("duration", duration);
        v("deactivateWhenDone", deactivateWhenDone);
    }

private:
    void Apply();
    float elapsed_ = 0;
};

}  // namespace brakk
