#include "engine/render/StaticBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

StaticBatcher::Key StaticBatcher::KeyOf(const MeshRenderer& r) {
    Vec3 c = r.bounds().center;
    return {r.sharedMaterial().get(), r.gameObject().layer(), int(std::floor(c.x / kCellSize)),
            int(std::floor(c.z / kCellSize))};
}

void StaticBatcher::Snapshot(Member& m, const MeshRenderer& r) {
    m.key = KeyOf(r);
    m.pose = r.transform().poseVersion();
    m.content = r.contentVersion();
    m.mesh = r.mesh();
    m.meshVersion = m.mesh ? m.mesh->version() : 0;
}

void StaticBatcher::Add(MeshRenderer& r) {
    if (Contains(r)) return;
    Member m;
    m.ref = &r;
    Snapshot(m, r);
    Group& g = groups_[m.key];
    g.members.push_back(&r);
    g.dirty = true;
    members_[&r] = m;
}

void StaticBatcher::Remove(MeshRenderer& r) {
    auto it = members_.find(&r);
    if (it == members_.end()) return;
    auto git = groups_.find(it->second.key);
    if (git != groups_.end()) {
        auto& list = git->second.members;
        list.erase(std::remove(list.begin(), list.end(), &r), list.end());
        git->second.dirty = true;
    }
    members_.erase(it);
}

void StaticBatcher::Refresh() {
    std::vector<MeshRenderer*> moved;
    for (auto& [ptr, m] : members_) {
        MeshRenderer* r = m.ref.Get();
        if (!r) continue;
        const Mesh* mesh = r->mesh();
        bool changed = m.pose != r->transform().poseVersion() || m.content != r->contentVersion() || m.mesh != mesh ||
                       (mesh && m.meshVersion != mesh->version()) || std::get<1>(m.key) != r->gameObject().layer();
        if (changed) moved.push_back(r);
    }
    for (MeshRenderer* r : moved) {
        Remove(*r);
        Add(*r);
    }
    view_.clear();
    for (auto it = groups_.begin(); it != groups_.end();) {
        Group& g = it->second;
        if (g.members.empty()) {
            it = groups_.erase(it);
            continue;
        }
        if (g.dirty) Rebuild(g);
        if (g.batch.mesh && !g.batch.mesh->empty()) view_.push_back(&g.batch);
        ++it;
    }
}

void StaticBatcher::Rebuild(Group& g) {
    std::vector<MeshInstance> parts;
    parts.reserve(g.members.size());
    MaterialPtr material;
    for (MeshRenderer* r : g.members) {
        if (!r->mesh()) continue;
        parts.push_back({r->mesh(), r->transform().localToWorldMatrix()});
        material = r->sharedMaterial();
    }
    g.batch.material = material;
    g.batch.layer = g.members.empty() ? 0 : g.members.front()->gameObject().layer();
    g.batch.mesh = MeshCombiner::Combine(parts);
    g.batch.bounds = g.batch.mesh->bounds();
    g.batch.members = int(parts.size());
    g.dirty = false;
}

void StaticBatcher::Clear() {
    members_.clear();
    groups_.clear();
    view_.clear();
}

}  // namespace eng
