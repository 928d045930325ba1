#pragma once
// One flat icon of the map: stands on the map plane where its thing stands in the city, and goes
// when the thing is destroyed (a thing only deactivated keeps its icon).
#include "engine/scene/Component.h"

namespace brakk {

class MapIcon : public eng::Component {
public:
    eng::Ref<eng::GameObject> itemTransform;
    // Stays where it was put.
    bool staticItem = false;
    // Turns with its thing's heading (the player's arrow).
    bool followHeading = false;
    // Height above the icon plane, kept from where the map put it.
    float initialHeight = 0;

    void Start() override;
    void LateUpdate() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("itemTransform", itemTransform);
        v("staticItem", staticItem);
        v("followHeading", followHeading);
    }
};

}  // namespace brakk
