#pragma once
// The continue-by-video offer shown when the player dies with a rewarded video ready: watched to
// the end he comes back with full health, anything else ends the mission. It registers itself as
// Scripts::state().videoSet when it first starts.
#include "engine/ads/AdService.h"
#include "engine/scene/Component.h"

namespace brakk {

class GameVideoPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> CancleButton, YesVideoButton;

    // The avatar's death: opens the offer when the ads manager has a rewarded video of either
    // kind ready and the interface can show it; true when it took over. While the offer or its
    // video is under way a further death is taken over without opening it again.
    static bool OfferContinue();
    void WatchVideo();
    // The ads network's rewarded ad closed.
    void AdsCall();

    void Start() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("CancleButton", CancleButton);
        v("YesVideoButton", YesVideoButton);
    }

private:
    void OnVideoShown(eng::AdShowResult result);
    // Mission input back on, then the avatar comes back or dies for good, and the offer closes.
    void Outcome(bool watched);
    void Close();
    bool watching_ = false;
};

}  // namespace brakk
