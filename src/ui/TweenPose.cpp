/*
 * Gives each tween of scale, rotation, position or size its way to read the element (Current) and
 * to write it (Apply); the base does the timing and blending. Position and the size tweens look
 * for an interface rectangle on each call: position falls back to the plain transform, while the
 * sizes read as 100 by 100 and are not written.
 */
#include "ui/TweenPose.h"

#include "engine/ui/RectTransform.h"

namespace brakk {

BRAKK_COMPONENT(TweenScale, Tweener);
BRAKK_COMPONENT(TweenRotation, Tweener);
BRAKK_COMPONENT(TweenPosition, Tweener);
BRAKK_COMPONENT(TweenSize, Tweener);
BRAKK_COMPONENT(TweenWidth, Tweener);
BRAKK_COMPONENT(TweenHeight, TweenWidth);

eng::Vec3 TweenScale::Current() { return transform().localScale(); }
void TweenScale::Apply(const eng::Vec3& scale) { transform().SetLocalScale(scale); }

eng::Vec3 TweenRotation::Current() { return transform().eulerAngles(); }
void TweenRotation::Apply(const eng::Vec3& angles) { transform().SetEulerAngles(angles); }

eng::Vec3 TweenPosition::Current() {
    // An anchored position has only x and y, so z is taken from the local position. Apply leaves z
    // as it is for such an element.
    if (auto* r = GetComponent<eng::RectTransform>()) {
        eng::Vec2 p = r->anchoredPosition();
        return {p.x, p.y, transform().localPosition().z};
    }
    return transform().localPosition();
}
void TweenPosition::Apply(const eng::Vec3& position) {
    if (auto* r = GetComponent<eng::RectTransform>())
        r->SetAnchoredPosition({position.x, position.y});
    else
        transform().SetLocalPosition(position);
}
// Runs before Current and Resolve in SetValue. With an origin at x 10 and a relative end of 5, the
// tween ends at 15 on each restart; a fresh origin would make the second end 20.
void TweenPosition::Prepare() {
    // A restart must not walk the element further each time: relative ends keep the first origin.
    if (hasOrigin_) return;
    origin_ = Current();
    hasOrigin_ = true;
}

eng::Vec2 TweenSize::Current() {
    auto* r = GetComponent<eng::RectTransform>();
    return r ? r->size() : eng::Vec2{100, 100};
}
void TweenSize::Apply(const eng::Vec2& size) {
    if (auto* r = GetComponent<eng::RectTransform>()) r->SetSize(size);
}

float TweenWidth::Current() {
    auto* r = GetComponent<eng::RectTransform>();
    eng::Vec2 size = r ? r->size() : eng::Vec2{100, 100};
    return Axis() == 0 ? size.x : size.y;
}
// The whole size is read anew on each call, so another tween may drive the other side at the same
// time.
void TweenWidth::Apply(const float& side) {
    auto* r = GetComponent<eng::RectTransform>();
    if (!r) return;
    eng::Vec2 size = r->size();
    (Axis() == 0 ? size.x : size.y) = side;
    r->SetSize(size);
}

}  // namespace brakk
