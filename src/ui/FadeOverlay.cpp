/*
 * Turns the unscaled time since enabling into an alpha between two values.
 */
#include "ui/FadeOverlay.h"

#include "engine/math/MathUtil.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"

namespace brakk {

BRAKK_COMPONENT(FadeOverlay, eng::Component);

// A duration of zero or less counts as finished, which avoids the division and jumps straight to
// the end value.
float FadeOverlay::progress() const { return duration > 0 ? eng::math::Clamp01(elapsed_ / duration) : 1.0f; }

void FadeOverlay::OnEnable() {
    elapsed_ = 0;
    // Applied at once, so the alpha left from the last fade does not linger until Update.
    Apply();
}

void FadeOverlay::Update() {
    elapsed_ += eng::Time::unscaledDeltaTime();
    Apply();
    if (deactivateWhenDone && progress() >= 1) gameObject().SetActive(false);
}

void FadeOverlay::Apply() {
    if (auto* g = GetComponent<eng::Graphic>()) g->SetAlpha(eng::math::Lerp(from, to, progress()));
}

}  // namespace brakk
