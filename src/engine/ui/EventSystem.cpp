#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

BRAKK_COMPONENT(EventSystem, Component);

namespace {
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> list;
    return list;
}
constexpr double kDoubleClickTime = 0.3;
}  // namespace

EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void EventSystem::OnEnable() { Enabled().push_back(this); }

void EventSystem::OnDisable() {
    std::erase(Enabled(), this);
    // A handler called from Process may be holding one of the pointers right now.
    if (processing_)
        releasePending_ = true;
    else
        ReleaseAll();
}

// Pointers held now are let go, so nothing stays pressed while the system is off.
void EventSystem::ReleaseAll() {
    for (auto& [id, p] : pointers_) {
        if (p.pressed) Release(p, nullptr);
        HandleEnterExit(p, nullptr);
    }
    pointers_.clear();
}

void EventSystem::Update() { Process(); }

std::vector<PointerSample> EventSystem::PointersFromInput() {
    std::vector<PointerSample> out;
    for (const Touch& t : Input::touches())
        out.push_back({t.fingerId, t.position, t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled, true});
    // A click that went down and up inside one frame is pressed for that frame.
    bool held = Input::GetMouseButton(MouseButton::Left) || Input::GetMouseButtonDown(MouseButton::Left);
    if (Application::isMobilePlatform()) {
        // The mouse is one more finger: it exists only while pressed (and in the frame it lifts).
        if (held || Input::GetMouseButtonUp(MouseButton::Left)) out.push_back({-1, Input::mousePosition(), held, true});
    } else if (Input::cursorFree()) {
        // A locked cursor sits at the window centre for aiming; it points at nothing.
        out.push_back({-1, Input::mousePosition(), held, false});
    }
    return out;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.Get();
    if (old == go) return;
    selected_ = go;
    ui::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have chosen another selection already.
    if (selected_.Get() == go) ui::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

GameObject* EventSystem::Raycast(Vec2 point) const {
    UiSystem* ui = System<UiSystem>();
    if (!ui) return nullptr;
    GameObject* hit = nullptr;
    // Graphics come in draw order, so the last one under the point is on top.
    ui->ForEachGraphic([&](Graphic& g, const UiSystem::GraphicState& state) {
        if (state.blocksRaycasts && g.raycastTarget() && g.rectTransform().ContainsScreenPoint(point))
            hit = &g.gameObject();
    });
    return hit;
}

const PointerEventData* EventSystem::pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* p = pointer(pointerId);
    return p && p->pointerEnter.Get() != nullptr;
}

void EventSystem::Process() {
    if (UiSystem* ui = System<UiSystem>()) ui->UpdateLayout();
    std::vector<PointerSample> samples = source_ ? source_() : PointersFromInput();
    std::set<int> seen;
    processing_ = true;
    for (const PointerSample& s : samples) {
        if (releasePending_) break;
        if (!seen.insert(s.id).second) continue;
        ProcessPointer(s);
    }
    // A pointer that vanished (a finger the platform dropped) is released where it was.
    for (auto it = pointers_.begin(); it != pointers_.end() && !releasePending_;) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second.pressed) Release(it->second, Raycast(it->second.position));
        HandleEnterExit(it->second, nullptr);
        it = pointers_.erase(it);
    }
    if (!releasePending_) ProcessNavigation();
    processing_ = false;
    if (releasePending_) {
        releasePending_ = false;
        ReleaseAll();
    }
}

void EventSystem::ProcessPointer(const PointerSample& s) {
    auto [it, fresh] = pointers_.try_emplace(s.id);
    PointerEventData& p = it->second;
    if (fresh) {
        p.pointerId = s.id;
        p.position = s.position;
    }
    p.isTouch = s.isTouch;
    p.delta = s.position - p.position;
    p.position = s.position;
    GameObject* hit = Raycast(s.position);

    if (!s.isTouch) HandleEnterExit(p, hit);
    if (s.pressed && !p.pressed) {
        if (s.isTouch) HandleEnterExit(p, hit);
        Press(p, hit);
    } else if (s.pressed && p.pressed) {
        GameObject* drag = p.pointerDrag.Get();
        float threshold = p.useDragThreshold ? dragThreshold : 0.0f;
        if (drag && !p.dragging && Vec2::Distance(p.position, p.pressPosition) >= threshold) {
            ui::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
            p.dragging = true;
            // Dragging something else than what took the press ends that press without a click.
            if (GameObject* press = p.pointerPress.Get(); press && press != drag) {
                ui::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
                p.eligibleForClick = false;
                p.pointerPress = nullptr;
                p.rawPointerPress = nullptr;
            }
        }
        if (p.dragging && (p.delta.x != 0 || p.delta.y != 0))
            if (GameObject* d = p.pointerDrag.Get()) ui::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(p); });
    } else if (!s.pressed && p.pressed) {
        Release(p, hit);
        if (s.isTouch) HandleEnterExit(p, nullptr);
    }
    if (!s.pressed && s.isTouch) pointers_.erase(it);
}

void EventSystem::Press(PointerEventData& p, GameObject* hit) {
    p.pressed = true;
    p.eligibleForClick = true;
    p.dragging = false;
    p.delta = {};
    p.pressPosition = p.position;
    p.rawPointerPress = hit;
    p.useDragThreshold = true;
    // Pressing outside the selection clears it; a selectable that takes the press selects itself.
    if (ui::FindHandler<ISelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);
    GameObject* press = ui::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    if (!press) press = ui::FindHandler<IPointerClickHandler>(hit);
    double now = Time::realtimeSinceStartup();
    if (press && press == p.pointerPress.Get() && now - p.clickTime < kDoubleClickTime)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = press;
    p.pointerDrag = ui::FindHandler<IDragHandler>(hit);
}

void EventSystem::Release(PointerEventData& p, GameObject* hit) {
    GameObject* press = p.pointerPress.Get();
    ui::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // A click needs the release over the object that took the press.
    GameObject* clickTarget = ui::FindHandler<IPointerClickHandler>(hit);
    if (press && press == clickTarget && p.eligibleForClick)
        ui::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.dragging)
        if (GameObject* d = p.pointerDrag.Get()) ui::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.pressed = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    // The press object is kept until the next press, to count double clicks.
    p.pointerPress = press;
}

void EventSystem::HandleEnterExit(PointerEventData& p, GameObject* target) {
    GameObject* old = p.pointerEnter.Get();
    if (old == target) return;
    // Objects both under the old and the new target stay entered.
    GameObject* common = nullptr;
    if (old && target)
        for (Transform* t = &target->transform(); t; t = t->parent())
            if (old->transform().IsChildOf(*t)) {
                common = &t->gameObject();
                break;
            }
    std::vector<Ref<GameObject>> exits, enters;
    for (Transform* t = old ? &old->transform() : nullptr; t && &t->gameObject() != common; t = t->parent())
        exits.emplace_back(&t->gameObject());
    for (Transform* t = target ? &target->transform() : nullptr; t && &t->gameObject() != common; t = t->parent())
        enters.emplace_back(&t->gameObject());
    p.pointerEnter = target;
    for (const auto& r : exits)
        ui::Execute<IPointerExitHandler>(r.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    for (auto it = enters.rbegin(); it != enters.rend(); ++it)
        ui::Execute<IPointerEnterHandler>(it->Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
}

void EventSystem::Move(MoveDirection direction) {
    AxisEventData e;
    e.moveDir = direction;
    static constexpr Vec2 kVectors[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}, {0, 0}};
    e.moveVector = kVectors[static_cast<int>(direction)];
    ui::Execute<IMoveHandler>(selected_.Get(), [&](IMoveHandler& h) { h.OnMove(e); });
}

void EventSystem::Submit() {
    ui::Execute<ISubmitHandler>(selected_.Get(), [](ISubmitHandler& h) { h.OnSubmit(); });
}

void EventSystem::Cancel() {
    ui::Execute<ICancelHandler>(selected_.Get(), [](ICancelHandler& h) { h.OnCancel(); });
}

void EventSystem::ProcessNavigation() {
    if (!sendNavigationEvents) {
        heldDirection_ = MoveDirection::None;
        return;
    }
    // Raw, so that a quick tap of an arrow key moves once.
    float h = Input::GetAxisRaw("Horizontal"), v = Input::GetAxisRaw("Vertical");
    MoveDirection dir = MoveDirection::None;
    if (std::max(std::fabs(h), std::fabs(v)) > axisDeadZone)
        dir = std::fabs(h) > std::fabs(v) ? (h > 0 ? MoveDirection::Right : MoveDirection::Left)
                                          : (v > 0 ? MoveDirection::Up : MoveDirection::Down);
    double now = Time::realtimeSinceStartup();
    if (!selected_.Get()) {
        // A press that brings up a selection only shows it: it moves once held past the delay.
        heldDirection_ = dir;
        nextRepeat_ = now + repeatDelay;
        return;
    }
    if (dir == MoveDirection::None) {
        heldDirection_ = dir;
    } else if (dir != heldDirection_) {
        heldDirection_ = dir;
        nextRepeat_ = now + repeatDelay;
        Move(dir);
    } else if (now >= nextRepeat_) {
        nextRepeat_ = now + 1.0 / std::max(inputActionsPerSecond, 0.1f);
        Move(dir);
    }
    if (Input::GetButtonDown("Submit")) Submit();
    if (Input::GetButtonDown("Cancel")) Cancel();
}

}  // namespace eng
