#pragma once
// A level-authoring tool: every child of Parent that has an LOD group gets one level, shown while
// it covers at least 3% of the screen's height, holding the child's renderer and that of its
// first child.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace brakk {

class LodSet2 : public eng::Component {
public:
    static constexpr float kTransitionHeight = 0.03f;

    eng::Ref<eng::GameObject> Parent;

    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("Parent", Parent);
    }
};

}  // namespace brakk
