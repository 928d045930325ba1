#pragma once
// What the event system tells interface components: pointer data and the handler interfaces a
// component implements to take an event. An event goes to the first object, from the one hit
// upwards, that has a handler for it.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace eng {

enum class MoveDirection { Left, Up, Right, Down, None };

struct PointerEventData {
    // The mouse is -1; fingers count from 0.
    int pointerId = -1;
    bool isTouch = false;
    // Screen pixels from the bottom left corner.
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    // The object under the pointer, the one that took the press, the one hit by the press, and
    // the one being dragged.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    bool pressed = false;
    bool dragging = false;
    // A pointer-down handler may clear this to get drag events from the first pixel (sticks).
    bool useDragThreshold = true;
    bool eligibleForClick = false;
    int clickCount = 0;
    double clickTime = 0;
};

struct AxisEventData {
    MoveDirection moveDir = MoveDirection::None;
    Vec2 moveVector;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& e) = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel() = 0;
};

namespace ui {

// Whether a live component of g handles events of interface H.
template <class H>
bool HasHandler(const GameObject& g) {
    for (const auto& c : g.components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The first object from g upwards with a handler of H, or none.
template <class H>
GameObject* FindHandler(GameObject* g) {
    for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
        if (t->gameObject().activeInHierarchy() && HasHandler<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Calls f on every live handler of H on g. The list is taken first: a handler may add or remove
// components, or destroy the object.
template <class H, class F>
bool Execute(GameObject* g, F&& f) {
    if (!g) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : g->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (const Ref<Component>& r : targets)
        if (Component* c = r.Get())
            if (c->isActiveAndEnabled()) f(*dynamic_cast<H*>(c));
    return !targets.empty();
}

// Execute on the first object upwards that handles H; returns that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* g, F&& f) {
    GameObject* target = FindHandler<H>(g);
    Execute<H>(target, f);
    return target;
}

}  // namespace ui
}  // namespace eng
