#pragma once
// The rectangle of an interface element: anchors in the parent's rectangle, a pivot, the pivot's
// offset from its anchor point (anchored position) and the size beyond the anchors' span.
// The object's Transform stays the one truth for where the element is: the anchored position is
// kept in step with the local position (moving the transform moves the element, and a parent that
// changes size moves its anchored children the way their anchors say).
#include "engine/math/Geometry.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace eng {

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void SetAnchorMin(Vec2 a);
    void SetAnchorMax(Vec2 a);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 p);
    void SetSizeDelta(Vec2 s);
    void SetAnchoredPosition(Vec2 p);
    // Size of the rectangle itself (for stretched anchors this differs from sizeDelta).
    Vec2 size() const { return rect().Max() - rect().Min(); }
    // Keeps the anchors and sets the width or height of the rectangle.
    void SetSize(Vec2 size);

    // The rectangle in the element's own space, with the pivot at the origin.
    Rect rect() const;
    // Corners in screen pixels (for a screen-space canvas): bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vec3 out[4]) const;
    // The screen-space bounds of the corners.
    Rect worldRect() const;
    // True when the screen point falls inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(Vec2 point) const;

    // The rectangle of the parent element, or an empty one at the origin.
    Rect ParentRect() const;
    // Brings the local position in step with the anchored position for this parent rectangle;
    // returns the element's own rectangle. Called top-down by the layout pass.
    const Rect& Layout(const Rect& parentRect);
    const Rect& cachedRect() const { return cachedRect_; }
    // A canvas sets the size of its root rectangle.
    void SetRootSize(Vec2 size);
    bool isRoot() const { return root_; }

    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("anchorMin", anchorMin_);
        v("anchorMax", anchorMax_);
        v("pivot", pivot_);
        v("anchoredPosition", anchored_);
        v("sizeDelta", sizeDelta_);
    }

private:
    Rect ComputeRect(const Rect& parentRect) const;
    Vec2 AnchorReference(const Rect& parentRect) const;
    // Takes over a local position that someone else set since the last write.
    void Observe(const Rect& parentRect) const;
    void Apply(const Rect& parentRect);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchored_;
    Vec2 sizeDelta_{100, 100};
    Vec2 rootSize_;
    bool root_ = false;
    mutable bool written_ = false;
    mutable Vec2 writtenLocal_;
    Rect cachedRect_;
};

}  // namespace eng
