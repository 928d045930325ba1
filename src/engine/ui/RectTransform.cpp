/*
 * Turns anchors, pivot and size into a rectangle and keeps the anchored position and the
 * transform's local position in step. Apply writes anchored to local and remembers what it wrote;
 * Observe compares against that memory and takes over a move made elsewhere. Changes to anchors or
 * pivot therefore run Observe, then the change, then Apply. rect() is worked out afresh up the
 * parent chain on each call, while cachedRect_ changes only in Layout.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cfloat>

namespace eng {

BRAKK_COMPONENT(RectTransform, Component);

namespace {
Vec2 Xy(const Vec3& v) { return {v.x, v.y}; }
Vec2 Lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

void RectTransform::Awake() {
    // A copy made from a template starts where its anchored position says.
    Apply(ParentRect());
}

Rect RectTransform::ParentRect() const {
    if (root_) return {};
    const Transform* p = transform().parent();
    if (!p) return {};
    const RectTransform* parent = p->gameObject().GetComponent<RectTransform>();
    return parent ? parent->rect() : Rect{};
}

Rect RectTransform::ComputeRect(const Rect& parentRect) const {
    Vec2 size;
    if (root_) {
        size = rootSize_;
    } else {
        Vec2 span = anchorMax_ - anchorMin_;
        // A parent 200 wide with anchors 0 to 1 and a sizeDelta of -20 gives 180; with the pivot
        // at 0.5 the rectangle starts at x = -90.
        size = Vec2{parentRect.width * span.x, parentRect.height * span.y} + sizeDelta_;
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const { return ComputeRect(ParentRect()); }

Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    if (root_) return {};
    // With anchors apart, the pivot picks the point between them, so this reference moves when the
    // pivot changes.
    Vec2 anchor = Lerp2(anchorMin_, anchorMax_, pivot_);
    return parentRect.Min() + Vec2{parentRect.width * anchor.x, parentRect.height * anchor.y};
}

void RectTransform::Observe(const Rect& parentRect) const {
    // Before the first Apply there is no written position to compare with, so the anchored
    // position given by the template stands.
    if (!written_) return;
    Vec2 local = Xy(transform().localPosition());
    if (local == writtenLocal_) return;
    anchored_ = local - AnchorReference(parentRect);
    writtenLocal_ = local;
}

void RectTransform::Apply(const Rect& parentRect) {
    if (root_) return;
    Vec2 local = anchored_ + AnchorReference(parentRect);
    const Vec3& current = transform().localPosition();
    // Only x and y belong to the layout; z is passed through as it was.
    if (current.x != local.x || current.y != local.y) transform().SetLocalPosition({local.x, local.y, current.z});
    writtenLocal_ = local;
    written_ = true;
}

Vec2 RectTransform::anchoredPosition() const {
    Observe(ParentRect());
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    anchored_ = p;
    Apply(ParentRect());
}

// Changing anchors or pivot keeps the anchored position, as the layout would.
void RectTransform::SetAnchorMin(Vec2 a) { SetAnchors(a, anchorMax_); }

void RectTransform::SetAnchorMax(Vec2 a) { SetAnchors(anchorMin_, a); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Rect parent = ParentRect();
    // Must run while the old anchors are still set, since a move made through the transform is
    // measured from the old reference point.
    Observe(parent);
    anchorMin_ = min;
    anchorMax_ = max;
    Apply(parent);
}

void RectTransform::SetPivot(Vec2 p) {
    Rect parent = ParentRect();
    Observe(parent);
    pivot_ = p;
    Apply(parent);
}

// The pivot stays where it is when the size changes, so no Apply is needed.
void RectTransform::SetSizeDelta(Vec2 s) { sizeDelta_ = s; }

void RectTransform::SetSize(Vec2 size) {
    Rect parent = ParentRect();
    Vec2 span = anchorMax_ - anchorMin_;
    // The inverse of ComputeRect: a width of 180 in a parent 200 wide with a full span stores -20.
    sizeDelta_ = size - Vec2{parent.width * span.x, parent.height * span.y};
}

void RectTransform::SetRootSize(Vec2 size) {
    root_ = true;
    rootSize_ = size;
}

const Rect& RectTransform::Layout(const Rect& parentRect) {
    if (!written_) {
        Apply(parentRect);
    } else {
        Observe(parentRect);
        // Follows a resized parent: anchored at -10 from the right edge, the local x goes from 90
        // to 140 when a centred parent grows from 200 to 300 wide.
        Apply(parentRect);
    }
    cachedRect_ = ComputeRect(parentRect);
    return cachedRect_;
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    Rect r = rect();
    const Mat4& m = transform().localToWorldMatrix();
    out[0] = m.MultiplyPoint3x4({r.x, r.y, 0});
    out[1] = m.MultiplyPoint3x4({r.x, r.YMax(), 0});
    out[2] = m.MultiplyPoint3x4({r.XMax(), r.YMax(), 0});
    out[3] = m.MultiplyPoint3x4({r.XMax(), r.y, 0});
}

Rect RectTransform::worldRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    // Starts inside out so that the first corner sets all four bounds. A square of 100 turned by
    // 45 degrees gives about 141 by 141.
    float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vec2 point) const {
    // Taking the point into local space allows a plain comparison with the unrotated rectangle;
    // its edges count as inside.
    Vec3 local = transform().worldToLocalMatrix().MultiplyPoint3x4({point.x, point.y, 0});
    Rect r = rect();
    return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax();
}

}  // namespace eng
