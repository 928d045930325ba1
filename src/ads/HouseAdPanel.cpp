/*
 * Runs a promo card from Play to a single finished report. Play stores the listener and sets the
 * buttons, Update advances a rewarded card until its reward is granted, and either button ends in
 * Finish.
 */
#include "ads/HouseAdPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace brakk {

BRAKK_COMPONENT(HouseAdPanel, eng::Component);

namespace {
void OnClick(const eng::Ref<eng::GameObject>& object, std::function<void()> handler) {
    if (eng::Button* b = object ? object->GetComponent<eng::Button>() : nullptr) b->onClick.AddListener(std::move(handler));
}
}  // namespace

void HouseAdPanel::Play(bool rewarded, eng::AdShowListener listener) {
    rewarded_ = rewarded;
    listener_ = std::move(listener);
    OnClick(skipButton, [this] { Skip(); });
    OnClick(closeButton, [this] { Close(); });
    if (skipButton) skipButton->SetActive(rewarded_);
    if (closeButton) closeButton->SetActive(!rewarded_);
    ShowTimeLeft();
    // Called last, so a handler that ends the card at once finds the listener and buttons in
    // place.
    if (listener_.started) listener_.started();
}

void HouseAdPanel::Update() {
    if (finished_ || granted_ || !rewarded_) return;
    elapsed_ += eng::Time::unscaledDeltaTime();
    ShowTimeLeft();
    if (elapsed_ < length) return;
    granted_ = true;
    if (skipButton) skipButton->SetActive(false);
    if (closeButton) closeButton->SetActive(true);
    if (listener_.rewarded) listener_.rewarded();
}

void HouseAdPanel::ShowTimeLeft() {
    float left = std::max(0.0f, length - elapsed_);
    if (countdown) countdown->SetActive(rewarded_ && left > 0);
    if (eng::Text* t = countdown ? countdown->GetComponent<eng::Text>() : nullptr)
        t->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    if (eng::GameObject* bar = progressBar.Get()) {
        eng::Vec3 s = bar->transform().localScale();
        // With a length of 5 and 4.2 seconds gone, the countdown reads 1 and the bar stands at
        // 0.84. A zero length gives a full bar instead of a division by zero.
        s.x = rewarded_ && length > 0 ? std::min(1.0f, elapsed_ / length) : 1;
        bar->transform().SetLocalScale(s);
    }
}

void HouseAdPanel::Finish(eng::AdShowResult result) {
    if (finished_) return;
    // Set before the report, so a second click or a call from the listener cannot report twice.
    finished_ = true;
    eng::Destroy(&gameObject());
    if (listener_.finished) listener_.finished(result);
}

}  // namespace brakk
