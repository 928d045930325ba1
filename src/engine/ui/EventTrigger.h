/*
 * Implements eight pointer handler interfaces and sends each callback, with its event data,
 * through one private Fire that picks listeners by type. The interfaces are there whether or not a
 * listener is registered, so the component can take a press or drag that would otherwise go to a
 * parent.
 */
#pragma once
// Listeners for any interface event on one object, set up from code (on-screen control buttons
// press and release virtual buttons on pointer down and exit).
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UiEvents.h"

namespace eng {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    using Listener = std::function<void(PointerEventData&)>;
    // Duplicates are kept, so a listener added twice runs twice per event. It must be callable: an
    // empty std::function throws when its event fires.
    void AddListener(EventTriggerType type, Listener listener);
    void RemoveAllListeners();

    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }

private:
    // A listener removed while this runs is still called in that round, and one added then waits
    // for the next event.
    void Fire(EventTriggerType type, PointerEventData& e);
    struct Entry {
        EventTriggerType type;
        Listener listener;
    };
    std::vector<Entry> entries_;
};

}  // namespace eng
