/*
 * Turns pointer clicks and submits into calls to the onClick listeners; a submit also shows the
 * pressed look.
 */
#include "engine/ui/Button.h"

#include "engine/time/Time.h"

namespace eng {

BRAKK_COMPONENT(Button, Selectable);

void ClickEvent::Invoke(GameObject& clicked) const {
    // Iterating a copy keeps the loop valid while a listener edits the list.
    std::vector<Listener> copy = listeners_;
    Ref<GameObject> alive(&clicked);
    for (const Listener& l : copy) {
        if (!alive) break;
        l(clicked);
    }
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke(gameObject());
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnSubmit() {
    // Listeners may disable the button here, so its state is tested again afterwards.
    Press();
    // Shows the pressed colour for a moment, as a click would.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    pointerDown_ = pointerInside_ = true;
    submitFlash_ = fadeDuration;
    ApplyState(true);
}

void Button::Update() {
    if (submitFlash_ > 0) {
        // Unscaled, so the flash also runs down at time scale 0.
        submitFlash_ -= Time::unscaledDeltaTime();
        if (submitFlash_ <= 0) {
            pointerDown_ = pointerInside_ = false;
            ApplyState(false);
        }
    }
    Selectable::Update();
}

}  // namespace eng
