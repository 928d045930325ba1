#pragma once
// Turns pointers and navigation input into interface events: pointer enter, exit, down, up, click
// and drag for the mouse and every finger at once, the current selection, and moving it between
// selectables with the keyboard or a game pad ("Horizontal", "Vertical", "Submit", "Cancel").
// On a phone platform the mouse acts as one more finger (no hovering); a locked cursor points at
// nothing.
#include <functional>
#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UiEvents.h"

namespace eng {


// One pointer's state this frame.
struct PointerSample {
    int id = -1;
    Vec2 position;
    bool pressed = false;
    bool isTouch = false;
};

class EventSystem : public Component {
public:
    // Distance in pixels a pressed pointer must travel before a drag begins.
    float dragThreshold = 10;
    bool sendNavigationEvents = true;
    // Held navigation repeats after this delay, then this many times a second (real time).
    float repeatDelay = 0.5f;
    float inputActionsPerSecond = 10;
    float axisDeadZone = 0.5f;

    // The event system enabled last, or none.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* go);

    // Where pointers come from each frame; by default the mouse and touches of eng::Input.
    using PointerSource = std::function<std::vector<PointerSample>()>;
    void SetPointerSource(PointerSource source) { source_ = std::move(source); }
    static std::vector<PointerSample> PointersFromInput();
    // Navigation from code (and from the input each frame).
    void Move(MoveDirection direction);
    void Submit();
    void Cancel();

    // The topmost object hit at a screen point (a graphic that takes pointer hits), or none.
    GameObject* Raycast(Vec2 screenPoint) const;
    // Whether the pointer is over an interface object now.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    const PointerEventData* pointer(int id) const;

    // Runs one frame of pointer and navigation handling (Update calls it).
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("dragThreshold", dragThreshold);
        v("sendNavigationEvents", sendNavigationEvents);
        v("repeatDelay", repeatDelay);
        v("inputActionsPerSecond", inputActionsPerSecond);
    }

private:
    void ProcessPointer(const PointerSample& s);
    void Press(PointerEventData& p, GameObject* hit);
    void Release(PointerEventData& p, GameObject* hit);
    void HandleEnterExit(PointerEventData& p, GameObject* target);
    void ProcessNavigation();
    void ReleaseAll();

    Ref<GameObject> selected_;
    PointerSource source_;
    std::map<int, PointerEventData> pointers_;
    MoveDirection heldDirection_ = MoveDirection::None;
    double nextRepeat_ = 0;
    // A handler switched the system off while Process ran: its pointers go when Process ends.
    bool processing_ = false;
    bool releasePending_ = false;
};

}  // namespace eng
