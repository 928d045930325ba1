/*
 * Turns an arrow in the minimap's plane by the heading of the followed object. Update takes that
 * object from the map, then either turns a north marker or measures the way to the item, and an
 * arrow whose item is gone destroys itself.
 */
#include "ui/MinimapIcon.h"

#include "engine/scene/World.h"
#include "ui/Map.h"
#include "ui/Minimap.h"

namespace brakk {

BRAKK_COMPONENT(MinimapIcon, eng::Component);

void MinimapIcon::Awake() { image = gameObject().GetComponentInChildren<eng::Image>(true); }

void MinimapIcon::Update() {
    Minimap* m = minimap.Get();
    Map* map = m ? m->map.Get() : nullptr;
    // Taken anew each frame, so a change of the followed object reaches existing arrows.
    if (map) mapTargetTransform = map->mapTargetTransform;
    if (!mapTargetTransform) return;
    if (stickNorth) {
        StickNorth();
        return;
    }
    if (!itemTransform) {
        eng::Destroy(&gameObject());
        return;
    }
    RotateIcon();
}

void MinimapIcon::StickNorth() {
    float heading = mapTargetTransform->transform().eulerAngles().y;
    // The template's graphic rests a quarter turn round from the direction it stands for.
    transform().SetLocalEulerAngles({0, 0, heading - 90});
}

void MinimapIcon::RotateIcon() {
    const eng::Transform& followed = mapTargetTransform->transform();
    eng::Vec3 item = itemTransform->transform().position(), from = followed.position();
    // Height is left out, so a thing straight overhead is at distance 0 and gets no arrow.
    itemDirection = {item.x - from.x, 0, item.z - from.z};
    itemDistance = itemDirection.Length();
    eng::Image* arrow = image.Get();
    float radius = minimap ? minimap->minimapViewRadius : Map::kFootViewSize;
    if (itemDistance <= radius) {
        if (arrow) arrow->SetEnabled(false);
        return;
    }
    if (arrow) arrow->SetEnabled(true);
    itemAngle = eng::Vec3::Angle(followed.forward(), itemDirection);
    // Angle gives 0 to 180 without a side, and a negative dot with the right vector means left. A
    // thing 90 degrees to the left becomes 270.
    if (eng::Vec3::Dot(followed.right(), itemDirection) < 0) itemAngle = 360 - itemAngle;
    transform().SetLocalEulerAngles({0, 0, -itemAngle - 90});
}

}  // namespace brakk
