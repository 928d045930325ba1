/*
 * Tracks pointer and selection flags, derives one state from them and fades the target graphic's
 * tint to that state's colour. Event handlers set a flag and call ApplyState, which picks the
 * target colour; Update then moves the shown colour towards it. Enabled selectables share one
 * list, which FindSelectable searches for the best neighbour when navigation is not explicit.
 * Selection itself goes through the EventSystem, and selected_ changes in OnSelect, OnDeselect and
 * OnDisable.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentKind.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

BRAKK_COMPONENT(Selectable, Component);

namespace {
// Holds plain pointers without owning them: OnEnable adds an entry and OnDisable removes it.
std::vector<Selectable*>& All() {
    static std::vector<Selectable*> list;
    return list;
}

Vec2 Xy(const Vec3& v) { return {v.x, v.y}; }

// Where a ray from the centre in this direction leaves the rectangle.
Vec2 EdgePoint(const Rect& r, Vec2 dir) {
    // Dividing by the larger component puts the result on the border: direction (1, 0.5) in a 100
    // by 40 rectangle gives the centre plus (50, 10). A zero direction gives the centre itself.
    float m = std::max(std::fabs(dir.x), std::fabs(dir.y));
    if (m <= 0) return r.Center();
    dir = dir / m;
    return r.Center() + Vec2{r.width * dir.x * 0.5f, r.height * dir.y * 0.5f};
}

Rect RectOf(const Component& c) {
    const RectTransform* rt = c.gameObject().GetComponent<RectTransform>();
    return rt ? rt->rect() : Rect{};
}
}  // namespace

const std::vector<Selectable*>& Selectable::allSelectables() { return All(); }

void Selectable::OnEnable() {
    All().push_back(this);
    // Instant, so an element that appears does not fade in from an old colour.
    ApplyState(true);
}

void Selectable::OnDisable() {
    std::erase(All(), this);
    pointerInside_ = pointerDown_ = false;
    if (selected_)
        if (EventSystem* es = EventSystem::current())
            if (es->currentSelectedGameObject() == &gameObject()) es->SetSelectedGameObject(nullptr);
    selected_ = false;
    // Comes last, so the graphic is left untinted whatever the deselection above did.
    if (Graphic* g = graphic()) g->SetTint(Color::White());
}

// The graphic found is stored in targetGraphic, so later calls skip the lookup. The result can be
// null, which callers test for.
Graphic* Selectable::graphic() const {
    // The graphic may have been added after the selectable.
    if (!targetGraphic)
        if (Graphic* g = gameObject().GetComponent<Graphic>()) const_cast<Selectable*>(this)->targetGraphic = g;
    return targetGraphic.Get();
}

void Selectable::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    // Forgets a held press, so that switching back on does not show Pressed. pointerInside_ stays,
    // and the highlight returns if the pointer is still there.
    if (!on) pointerDown_ = false;
    if (isActiveAndEnabled()) ApplyState(false);
}

// The walk starts at this object and goes up to the root; one active group with interactable off
// is enough for false. The kind test must come before the static_cast, which checks nothing
// itself.
bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    // Asked by every selectable every frame: the kind table spares a list and casts per ancestor.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (!c->destroyPending() && (ui::KindOf(*c) & ui::kCanvasGroup) && c->isActiveAndEnabled() &&
                !static_cast<const CanvasGroup&>(*c).interactable)
                return false;
    return true;
}

// The order is the priority: Disabled beats everything, and Pressed needs the pointer inside.
// Dragging off a held element thus drops to Selected or Normal, and coming back shows Pressed
// again.
SelectionState Selectable::state() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    if (selected_) return SelectionState::Selected;
    return SelectionState::Normal;
}

Color Selectable::StateColor() const {
    Color c = normalColor;
    switch (state()) {
        case SelectionState::Normal: c = normalColor; break;
        case SelectionState::Highlighted: c = highlightedColor; break;
        case SelectionState::Pressed: c = pressedColor; break;
        case SelectionState::Selected: c = selectedColor; break;
        case SelectionState::Disabled: c = disabledColor; break;
    }
    return c * colorMultiplier;
}

void Selectable::ApplyState(bool instant) {
    Color target = StateColor();
    fadeTo_ = target;
    if (instant || fadeDuration <= 0) {
        shown_ = fadeFrom_ = target;
        if (Graphic* g = graphic()) g->SetTint(target);
        return;
    }
    // Starts from the colour on screen, not the old target, so a fade cut short does not jump.
    fadeFrom_ = shown_;
    fadeTime_ = 0;
}

void Selectable::Update() {
    // Canvas groups and interactable changes are not announced; look every frame.
    if (!(StateColor() == fadeTo_)) ApplyState(false);
    // The comparison above uses fadeTo_ and not shown_; otherwise each frame of a running fade
    // would restart it.
    if (shown_ == fadeTo_) return;
    fadeTime_ += Time::unscaledDeltaTime();
    float t = fadeDuration > 0 ? std::min(fadeTime_ / fadeDuration, 1.0f) : 1.0f;
    // With a duration of 0.1, 0.025 seconds gives t = 0.25. At the end fadeTo_ is taken exactly,
    // so the equality test above stops further work.
    shown_ = t >= 1 ? fadeTo_ : Color::Lerp(fadeFrom_, fadeTo_, t);
    if (Graphic* g = graphic()) g->SetTint(shown_);
}

Selectable* Selectable::FindSelectable(Vec2 dir) const {
    dir = dir.Normalized();
    // The direction comes in world space, but the rectangle is in local space; the edge point is
    // found there and then taken back to world space.
    Vec3 local = transform().rotation().Inverse() * Vec3{dir.x, dir.y, 0};
    Vec2 edge = EdgePoint(RectOf(*this), {local.x, local.y});
    Vec2 from = Xy(transform().TransformPoint({edge.x, edge.y, 0}));
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : All()) {
        // Only None keeps a candidate out; one limited to the other axis can still be reached.
        if (s == this || s->navigation == NavigationMode::None || !s->IsInteractable()) continue;
        // Buttons of a switched-off interface cannot be reached.
        const Canvas* canvas = s->gameObject().GetComponentInParent<Canvas>();
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        Vec2 c = RectOf(*s).Center();
        Vec2 to = Xy(s->transform().TransformPoint({c.x, c.y, 0})) - from;
        float dot = Vec2::Dot(dir, to);
        // Drops whatever has its centre behind or level with the edge point.
        if (dot <= 0) continue;
        // Favours what lies straight ahead and near.
        float score = dot / std::max(to.SqrLength(), 1e-6f);
        // The score is the cosine of the angle divided by the distance. A centre 100 straight
        // ahead scores 100 / 10000 = 0.01, as does one 50 ahead and 50 aside with 50 / 5000; on a
        // tie the earlier list entry stays.
        if (score > bestScore) bestScore = score, best = s;
    }
    return best;
}

namespace {
bool Vertical(NavigationMode m) { return m == NavigationMode::Vertical || m == NavigationMode::Automatic; }
bool Horizontal(NavigationMode m) { return m == NavigationMode::Horizontal || m == NavigationMode::Automatic; }
// Turns the direction with the element, so "up" on a rotated element means its own up.
Vec2 Dir(const Transform& t, Vec3 d) {
    Vec3 w = t.rotation() * d;
    return {w.x, w.y};
}
}  // namespace

Selectable* Selectable::FindSelectableOnUp() const {
    // An explicit neighbour is returned as it is, even when null, with no search to fall back on.
    if (navigation == NavigationMode::Explicit) return selectOnUp.Get();
    return Vertical(navigation) ? FindSelectable(Dir(transform(), Vec3::Up())) : nullptr;
}
Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation == NavigationMode::Explicit) return selectOnDown.Get();
    return Vertical(navigation) ? FindSelectable(Dir(transform(), Vec3::Down())) : nullptr;
}
Selectable* Selectable::FindSelectableOnLeft() const {
    if (navigation == NavigationMode::Explicit) return selectOnLeft.Get();
    return Horizontal(navigation) ? FindSelectable(Dir(transform(), Vec3::Left())) : nullptr;
}
Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation == NavigationMode::Explicit) return selectOnRight.Get();
    return Horizontal(navigation) ? FindSelectable(Dir(transform(), Vec3::Right())) : nullptr;
}

void Selectable::Select() {
    // Does not touch selected_ directly; without a current EventSystem nothing happens.
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnMove(AxisEventData& e) {
    Selectable* next = nullptr;
    switch (e.moveDir) {
        case MoveDirection::Up: next = FindSelectableOnUp(); break;
        case MoveDirection::Down: next = FindSelectableOnDown(); break;
        case MoveDirection::Left: next = FindSelectableOnLeft(); break;
        case MoveDirection::Right: next = FindSelectableOnRight(); break;
        case MoveDirection::None: break;
    }
    // Explicit neighbours skipped the checks in FindSelectable, so an inactive one is caught here
    // and the selection stays put.
    if (next && next->isActiveAndEnabled()) next->Select();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    // With navigation set to None a press still shows as Pressed but does not ask for selection.
    if (IsInteractable() && navigation != NavigationMode::None) Select();
    pointerDown_ = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyState(false);
}

void Selectable::OnSelect() {
    selected_ = true;
    ApplyState(false);
}

void Selectable::OnDeselect() {
    selected_ = false;
    ApplyState(false);
}

}  // namespace eng
