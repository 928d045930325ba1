#pragma once
// One arrow on the minimap's rim: turns about the minimap's centre toward its thing while the
// thing is out of the map's sight, and hides while the map shows it. A north marker instead
// always points north.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace brakk {

class Minimap;

class MinimapIcon : public eng::Component {
public:
    eng::Ref<Minimap> minimap;
    eng::Ref<eng::GameObject> itemTransform;
    eng::Ref<eng::GameObject> mapTargetTransform;
    bool stickNorth = false;
    eng::Vec3 itemDirection;
    // Clockwise from the followed object's forward, in degrees.
    float itemAngle = 0;
    float itemDistance = 0;
    eng::Ref<eng::Image> image;

    void StickNorth();
    void RotateIcon();

    void Awake() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("minimap", minimap);
        v("stickNorth", stickNorth);
    }
};

}  // namespace brakk
