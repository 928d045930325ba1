#pragma once
// A selectable that reports clicks (and submit while selected) to its listeners, which get the
// button's scene object. Clicks count only while it is enabled and interactable.
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace eng {

class ClickEvent {
public:
    using Listener = std::function<void(GameObject& clicked)>;
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void AddListener(std::function<void()> listener) {
        listeners_.push_back([l = std::move(listener)](GameObject&) { l(); });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Listeners added or removed by a listener take effect from the next click.
    void Invoke(GameObject& clicked) const;

private:
    std::vector<Listener> listeners_;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    ClickEvent onClick;

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void Update() override;

private:
    void Press();
    float submitFlash_ = 0;
};

}  // namespace eng
