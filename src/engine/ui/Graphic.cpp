/*
 * Keeps a graphic's vertices and rebuilds them only when something they depend on may have
 * changed. Mesh gets the quads from the subclass through PopulateMesh, lets enabled modifiers on
 * the same object alter them, and remembers the context it built for.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/ComponentKind.h"
#include "engine/ui/RectTransform.h"

namespace eng {

BRAKK_COMPONENT(Graphic, Component);

void Graphic::Awake() { rectTransform(); }

// Adds the transform if the object has none, then keeps the pointer; Awake calls this so that it
// exists early.
RectTransform& Graphic::rectTransform() {
    if (!rect_) {
        rect_ = gameObject().GetComponent<RectTransform>();
        if (!rect_) rect_ = gameObject().AddComponent<RectTransform>();
    }
    return *rect_;
}

void Graphic::SetColor(const Color& c) {
    if (c == color_) return;
    color_ = c;
    dirty_ = true;
}

const std::vector<UiVertex>& Graphic::Mesh(const MeshContext& context) {
    bool modified = false;
    for (const auto& c : gameObject().components())
        if (c->isActiveAndEnabled() && (ui::KindOf(*c) & ui::kMeshModifier)) modified = true;
    // Modifiers may read anything (a running colour tween), so their graphics rebuild every time.
    // A modifier switched off since the last build leaves its changes behind until rebuilt.
    if (dirty_ || modified || builtModified_ || NeedsRebuild() || !(context.rect == built_.rect) ||
        context.pixelsPerUnit != built_.pixelsPerUnit) {
        mesh_.clear();
        PopulateMesh(mesh_, context);
        // Modifiers run in component order, each working on the result of the one before.
        if (modified)
            for (const auto& c : gameObject().components())
                if (c->isActiveAndEnabled())
                    if (auto* m = dynamic_cast<IMeshModifier*>(c.get())) m->ModifyMesh(mesh_);
        built_ = context;
        builtModified_ = modified;
        dirty_ = false;
    }
    return mesh_;
}

// Four vertices per quad, going round from the min corner by way of (min.x, max.y).
void Graphic::AddQuad(std::vector<UiVertex>& out, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& c) {
    out.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, c});
    out.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, c});
    out.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, c});
    out.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, c});
}

}  // namespace eng
