/*
 * On each update, gives every child of Parent that has a LODGroup a single level, made of its own
 * mesh renderer and that of its first child.
 */
#include "world/LodSet2.h"

#include "engine/reflect/ClassRegistry.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshRenderer.h"

namespace brakk {

BRAKK_COMPONENT(LodSet2, eng::Component);

void LodSet2::Update() {
    eng::GameObject* parent = Parent.Get();
    if (!parent) return;
    for (eng::Transform* child : parent->transform().children()) {
        auto* group = child->gameObject().GetComponent<eng::LODGroup>();
        if (!group) continue;
        eng::LOD level;
        level.screenRelativeTransitionHeight = kTransitionHeight;
        if (auto* r = child->gameObject().GetComponent<eng::MeshRenderer>()) level.renderers.emplace_back(r);
        // GetChild(0) needs a child to exist; further children are not added to the level.
        if (child->childCount() > 0)
            if (auto* r = child->GetChild(0)->gameObject().GetComponent<eng::MeshRenderer>()) level.renderers.emplace_back(r);
        group->SetLODs({level});
        // Comes after SetLODs so that the bounds follow the new renderers.
        group->RecalculateBounds();
    }
}

}  // namespace brakk
