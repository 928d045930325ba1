#pragma once
// The end of the campaign, shown instead of the start menu after the last mission: background,
// header and content in turn, then a comment that fades in again every 12 s, and the back button.
#include "engine/scene/Component.h"

namespace brakk {

class EndGamePanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> background, header, content, comment, endGameBackButton;

    void Start() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("background", background);
        v("header", header);
        v("content", content);
        v("comment", comment);
        v("endGameBackButton", endGameBackButton);
    }

private:
    eng::Sequence EndGameSequence();
    eng::Sequence CommentSequence();
};

}  // namespace brakk
