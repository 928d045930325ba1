/*
 * Fits a root canvas to the screen and lays out the tree below it. UpdateLayout derives the scale
 * factor, sizes and places the root, then hands its rectangle down through LayoutChildren; a
 * nested canvas returns early and is laid out by the outer one. OnEnable registers with the
 * UiSystem and OnDisable withdraws.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/ui/ComponentKind.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

BRAKK_COMPONENT(Canvas, Component);

namespace {
// Goes parent first, as each Layout call needs the parent's rectangle. An inactive child is
// skipped with its subtree; a child without a RectTransform passes a default Rect down.
void LayoutChildren(Transform& t, const Rect& parentRect) {
    for (Transform* child : t.children()) {
        GameObject& g = child->gameObject();
        if (!g.activeSelf()) continue;
        RectTransform* rt = nullptr;
        for (const auto& c : g.components())
            if (!c->destroyPending() && (ui::KindOf(*c) & ui::kRectTransform)) {
                rt = static_cast<RectTransform*>(c.get());
                break;
            }
        LayoutChildren(*child, rt ? rt->Layout(parentRect) : Rect{});
    }
}
}  // namespace

void Canvas::Awake() {
    rect_ = gameObject().GetComponent<RectTransform>();
    // UpdateLayout dereferences rect_ unchecked, so one must exist before OnEnable.
    if (!rect_) rect_ = gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UiSystem* ui = System<UiSystem>();
    if (!ui) return;
    ui->AddCanvas(*this);
    // Code that builds an interface reads rectangles before the first frame's layout.
    UpdateLayout(ui->screenSize());
}

void Canvas::OnDisable() {
    if (UiSystem* ui = System<UiSystem>()) ui->RemoveCanvas(*this);
}

bool Canvas::IsNested() const {
    const Transform* p = transform().parent();
    return p && p->gameObject().GetComponentInParent<Canvas>() != nullptr;
}

float Canvas::ScaleFor(Vec2 screen) const {
    if (!scaleWithScreenSize) return std::max(constantScaleFactor, 1e-4f);
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blending in log space keeps halving and doubling symmetric.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // For an 800x600 reference, a 1600x300 screen gives w = 1 and h = -1, so a match of 0.5 yields
    // scale 1 and a match of 0 yields 2.
    return std::exp2(w + (h - w) * m);
}

void Canvas::UpdateLayout(Vec2 screen) {
    if (IsNested()) return;
    screenSize_ = screen;
    scaleFactor_ = ScaleFor(screen);
    // In canvas units: 1600x1200 pixels at scale 2 make an 800x600 root.
    rect_->SetRootSize(screen / scaleFactor_);
    Transform& t = transform();
    Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
    if (t.position() != centre) t.SetPosition(centre);
    if (!(t.rotation() == Quat::Identity())) t.SetRotation(Quat::Identity());
    Vec3 scale{scaleFactor_, scaleFactor_, 1};
    if (t.localScale() != scale) t.SetLocalScale(scale);
    LayoutChildren(t, rect_->Layout({}));
}

}  // namespace eng
