/*
 * Sorts renderers into groups by key and merges each group's meshes into one batch. Add, Remove
 * and the watches only move members between groups and mark these dirty; the merging waits for
 * Refresh, which must run before batches() shows a change. Each member remembers the key and mesh
 * it joined with, so it can be taken out correctly after its renderer has changed.
 */
#include "engine/render/StaticBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

// Cells are found by rounding down, not toward zero: x = -1 falls in cell -1 and x = 130 in cell
// 1. Truncation would make the cell around the origin twice as wide.
StaticBatcher::Key StaticBatcher::KeyOf(const MeshRenderer& r) {
    Vec3 c = r.bounds().center;
    return {r.sharedMaterial().get(), r.gameObject().layer(), int(std::floor(c.x / kCellSize)),
            int(std::floor(c.z / kCellSize))};
}

void StaticBatcher::Join(Member& m, MeshRenderer& r) {
    m.key = KeyOf(r);
    if (Mesh* mesh = r.mesh()) {
        m.mesh = r.filter()->sharedMesh();
        MeshUse& use = meshes_[mesh];
        // Only the first user records the version. A later one must not, or an edit that Refresh
        // has yet to see would be lost for the groups already using the mesh.
        if (use.members++ == 0) use.version = mesh->version();
    }
    Group& g = groups_[m.key];
    g.members.push_back(&r);
    g.dirty = anyDirty_ = true;
}

void StaticBatcher::Leave(Member& m, MeshRenderer& r) {
    if (auto git = groups_.find(m.key); git != groups_.end()) {
        // The stored key is used because the renderer's present one may name another group. An
        // emptied group stays until Refresh erases it.
        std::erase(git->second.members, &r);
        git->second.dirty = anyDirty_ = true;
    }
    if (m.mesh) {
        auto it = meshes_.find(m.mesh.get());
        if (it != meshes_.end() && --it->second.members == 0) meshes_.erase(it);
        m.mesh.reset();
    }
}

void StaticBatcher::Add(MeshRenderer& r) {
    if (Contains(r)) return;
    auto m = std::make_unique<Member>(r);
    Join(*m, r);
    changed_.Start(m->watch, r.transform());
    members_.emplace(&r, std::move(m));
}

void StaticBatcher::Remove(MeshRenderer& r) {
    auto it = members_.find(&r);
    if (it == members_.end()) return;
    Leave(*it->second, r);
    members_.erase(it);  // stops the watch
}

void StaticBatcher::Refresh() {
    // Moved or changed members, by their watches; a move keeps the group but reshapes it.
    changed_.TakeChanged([&](MeshRenderer& r) {
        Member& m = *members_.at(&r);
        Leave(m, r);
        Join(m, r);
    });
    for (auto& [mesh, use] : meshes_) {
        if (mesh->version() == use.version) continue;
        use.version = mesh->version();
        // Searches the meshes of the last merge; a group joined since then is dirty already.
        for (auto& [key, g] : groups_)
            if (std::find(g.meshes.begin(), g.meshes.end(), mesh) != g.meshes.end()) g.dirty = anyDirty_ = true;
    }
    if (!anyDirty_) return;
    anyDirty_ = false;
    // The view points into the map's nodes, which stay in place until erased, so it is rebuilt in
    // the same pass that erases groups.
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
    g.meshes.clear();
    MaterialPtr material;
    for (MeshRenderer* r : g.members) {
        Mesh* mesh = r->mesh();
        // A renderer without a mesh stays a member but adds nothing, and is not counted in the
        // batch.
        if (!mesh) continue;
        parts.push_back({mesh, r->transform().localToWorldMatrix()});
        if (std::find(g.meshes.begin(), g.meshes.end(), mesh) == g.meshes.end()) g.meshes.push_back(mesh);
        // The key holds the material, so the members of a group share it and any of them can
        // supply it.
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
    meshes_.clear();
    view_.clear();
    anyDirty_ = false;
}

}  // namespace eng
