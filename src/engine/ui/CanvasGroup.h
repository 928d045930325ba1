#pragma once
// Alpha and interaction for an element and everything below it. Alphas of nested groups multiply;
// alpha 0 hides the subtree without deactivating it.
#include "engine/scene/Component.h"

namespace eng {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    // Selectables below take no input when false.
    bool interactable = true;
    // When false the subtree is invisible to pointer hits.
    bool blocksRaycasts = true;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
    }
};

}  // namespace eng
