/*
 * Gives a whole tree of mesh renderers one box, so the render system can rule them all out with a
 * single test. Gather lists the objects and renderers below this one, Measure bounds how far any
 * of them can reach whatever way they are turned, and Reach puts a cube of that radius around the
 * object. The lists are kept between frames and rebuilt when Measure finds them out of date.
 */
#include "engine/render/RendererGroup.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/app/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

namespace eng {

BRAKK_COMPONENT(RendererGroup, Component);

namespace {
float Largest(const Vec3& s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
}  // namespace

void RendererGroup::OnEnable() {
    // Enabling again forces a new Gather, as the tree may have changed while the group was off.
    gathered_ = false;
    if (auto* rs = System<RenderSystem>()) rs->Register(*this);
}

void RendererGroup::OnDisable() {
    if (auto* rs = System<RenderSystem>()) rs->Unregister(*this);
}

void RendererGroup::Gather() {
    nodes_.clear();
    members_.clear();
    memberNodes_.clear();
    std::unordered_map<const Transform*, int> index;
    std::vector<const Transform*> open{&transform()};
    while (!open.empty()) {
        const Transform* t = open.back();
        open.pop_back();
        const Transform* parent = t == &transform() ? nullptr : t->parent();
        // A parent is taken off the stack before its children are pushed, so its index is known
        // here and is lower than theirs. Measure relies on that order.
        index[t] = static_cast<int>(nodes_.size());
        nodes_.push_back({&t->gameObject(), parent ? index[parent] : -1, parent});
        for (auto c = t->children().rbegin(); c != t->children().rend(); ++c) open.push_back(*c);
    }
    // Inactive ones too: weapons in the hand are switched on and off.
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        members_.push_back(r);
        memberNodes_.push_back(index[&r->transform()]);
    }
    origin_.assign(nodes_.size(), 0);
    stretch_.assign(nodes_.size(), 1);
    gathered_ = true;
}

// Returns false, with farthest not set, as soon as a listed object is gone or has another parent.
bool RendererGroup::Measure(float& farthest) {
    // From the object down: a turn keeps a length, a scale stretches it at most by its largest
    // factor, and an offset adds its own length.
    for (size_t n = 1; n < nodes_.size(); ++n) {
        const Node& node = nodes_[n];
        const GameObject* g = node.object.Get();
        if (!g || g->transform().parent() != node.parentTransform) return false;
        const Transform& t = g->transform();
        const size_t p = static_cast<size_t>(node.parent);
        // A child offset by 2 and scaled by 3 gets origin 2 and stretch 3; its own child, offset
        // by 1, gets origin 2 + 1 * 3 = 5. A mesh there reaching 1 from its origin makes farthest
        // 5 + 3 * 1 = 8.
        origin_[n] = origin_[p] + t.localPosition().Length() * stretch_[p];
        stretch_[n] = stretch_[p] * Largest(t.localScale());
    }
    farthest = 0;
    for (size_t i = 0; i < members_.size(); ++i) {
        MeshRenderer* r = members_[i].Get();
        if (!r) continue;
        const Mesh* mesh = r->mesh();
        const Bounds local = mesh ? mesh->bounds() : Bounds();
        const size_t n = static_cast<size_t>(memberNodes_[i]);
        farthest = std::max(farthest, origin_[n] + stretch_[n] * (local.center.Length() + local.extents.Length()));
    }
    return true;
}

const Bounds& RendererGroup::Reach() {
    if (!gathered_) Gather();
    float farthest = 0;
    if (!Measure(farthest)) {
        // After a new Gather the links are current, so the second Measure goes through.
        Gather();
        Measure(farthest);
    }
    float scale = 1;
    // Measure leaves out this object's own scale, so it is multiplied in here together with the
    // scales of its ancestors.
    for (const Transform* t = &transform(); t; t = t->parent()) scale *= Largest(t->localScale());
    // Grown a little, so that rounding never leaves a part's own box poking out.
    const float radius = farthest * scale * 1.001f + 1e-3f;
    reach_.center = transform().position();
    reach_.extents = {radius, radius, radius};
    return reach_;
}

}  // namespace eng
