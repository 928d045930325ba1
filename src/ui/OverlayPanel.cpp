/*
 * Starts the tweens below one of two sets of cinema bars, chosen by a type string, and logs a
 * warning for an unknown type.
 */
#include "ui/OverlayPanel.h"

#include "engine/log/Log.h"
#include "ui/Tweener.h"

namespace brakk {

BRAKK_COMPONENT(OverlayPanel, eng::Component);

namespace {
void PlayTweensBelow(eng::GameObject* bars) {
    if (!bars) return;
    bars->SetActive(true);
    for (Tweener* tween : bars->GetComponentsInChildren<Tweener>(true)) {
        // Switched off first, so a tween left enabled by an earlier shot is enabled anew.
        tween->SetEnabled(false);
        tween->SetEnabled(true);
    }
}
}  // namespace

void OverlayPanel::ActivateOverlay(const std::string& type) {
    if (type == "BarsIn") {
        PlayTweensBelow(barsIn.Get());
    } else if (type == "BarsOut") {
        // The bars that came in are hidden, so they do not stay behind the outgoing set.
        if (eng::GameObject* in = barsIn.Get()) in->SetActive(false);
        PlayTweensBelow(barsOut.Get());
    } else {
        eng::Log::Warning("[OverlayPanel] Unknown overlay " + type);
    }
}

}  // namespace brakk
