/*
 * Keeps an icon over its thing by copying the thing's x and z each LateUpdate at a fixed height,
 * and destroys the icon once the thing is gone.
 */
#include "ui/MapIcon.h"

#include "engine/scene/World.h"

namespace brakk {

BRAKK_COMPONENT(MapIcon, eng::Component);

void MapIcon::Start() {
    if (!itemTransform) {
        eng::Destroy(&gameObject());
        return;
    }
    initialHeight = transform().localPosition().y;
}

void MapIcon::LateUpdate() {
    eng::GameObject* item = itemTransform.Get();
    if (!item) {
        eng::Destroy(&gameObject());
        return;
    }
    // Tested after the check above, so a static icon still goes with its thing.
    if (staticItem) return;
    eng::Vec3 at = item->transform().position();
    transform().SetLocalPosition({at.x, initialHeight, at.z});
    if (followHeading) transform().SetLocalEulerAngles({0, item->transform().eulerAngles().y, 0});
}

}  // namespace brakk
