#pragma once
// A level-authoring tool: once copying is allowed, gives each child of Parent2 the position,
// rotation and scale of the child of Parent at the same place in the order, so a group of plain
// stand-ins takes up the layout of a group of detailed props.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace brakk {

class LodSet : public eng::Component {
public:
    eng::Ref<eng::GameObject> Parent;
    eng::Ref<eng::GameObject> Parent2;
    std::vector<eng::Ref<eng::GameObject>> Props;
    std::vector<eng::Ref<eng::GameObject>> Props2;
    bool CanSet = false;

    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("Parent", Parent);
        v("Parent2", Parent2);
        v("CanSet", CanSet);
    }
};

}  // namespace brakk
