#pragma once
// The game-over screen: header, a comment, then retry and quit.
#include "engine/scene/Component.h"

namespace brakk {

class GameOverPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> background, filter, header, comment, quitButton, retryButton;

    void Start() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("background", background);
        v("filter", filter);
        v("header", header);
        v("comment", comment);
        v("quitButton", quitButton);
        v("retryButton", retryButton);
    }

private:
    eng::Sequence GameOverSequence();
};

}  // namespace brakk
