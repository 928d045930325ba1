#pragma once
// The renderers under an object, tried against a view as one before one by one. However its parts
// turn, none reaches farther from the object than its offsets and its mesh's size, each scaled, so
// a figure of many moving parts out of view costs one test, and no part's matrix is worked out.
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {

class GameObject;
class MeshRenderer;
class Transform;

class RendererGroup : public Component {
public:
    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
    }

    void OnEnable() override;
    void OnDisable() override;

    // A box in the world that holds every renderer of the group as the parts stand now; reach()
    // keeps the last one.
    const Bounds& Reach();
    const Bounds& reach() const { return reach_; }
    // The renderers of the group as of the last Reach (all under the object then).
    const std::vector<Ref<MeshRenderer>>& members() const { return members_; }

private:
    // The object's tree, parents before children.
    struct Node {
        Ref<GameObject> object;
        int parent = -1;
        const Transform* parentTransform = nullptr;  // compared only: the tree has changed when it differs
    };
    void Gather();
    // False when the tree has changed since it was gathered.
    bool Measure(float& farthest);

    std::vector<Node> nodes_;
    std::vector<Ref<MeshRenderer>> members_;
    std::vector<int> memberNodes_;
    std::vector<float> origin_, stretch_;  // per node: how far its origin may lie, how much it scales
    Bounds reach_;
    bool gathered_ = false;
};

}  // namespace eng
