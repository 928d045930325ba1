#pragma once
// Groups static renderers by material, layer and a square cell of the ground, and keeps one
// merged mesh per group. Only what changed costs anything: a member that moves (or whose parents
// move), changes layer, material or mesh, or goes away rebuilds its own group, and so does an edit
// of a mesh a group uses; a frame without changes looks at nothing but the few meshes in use.
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/TransformWatch.h"

namespace eng {

class MeshRenderer;

class StaticBatcher {
public:
    static constexpr float kCellSize = 128.0f;

    struct Batch {
        MaterialPtr material;
        int layer = 0;
        MeshPtr mesh;
        Bounds bounds;
        int members = 0;
    };

    StaticBatcher() = default;
    StaticBatcher(const StaticBatcher&) = delete;
    StaticBatcher& operator=(const StaticBatcher&) = delete;
    ~StaticBatcher() { Clear(); }

    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    bool Contains(const MeshRenderer& r) const { return members_.count(&r) != 0; }
    // Rebuilds the groups that changed since the last call.
    void Refresh();
    const std::vector<const Batch*>& batches() const { return view_; }
    void Clear();

private:
    using Key = std::tuple<const Material*, int, int, int>;
    struct Member {
        explicit Member(MeshRenderer& r) : watch(r) {}
        TransformWatch<MeshRenderer> watch;
        Key key;
        MeshPtr mesh;  // held, so that the mesh it was merged with stays the one whose edits count
    };
    struct Group {
        Batch batch;
        std::vector<MeshRenderer*> members;
        std::vector<const Mesh*> meshes;  // distinct, as merged
        bool dirty = true;
    };
    struct MeshUse {
        uint64_t version = 0;
        int members = 0;
    };

    static Key KeyOf(const MeshRenderer& r);
    void Join(Member& m, MeshRenderer& r);
    void Leave(Member& m, MeshRenderer& r);
    void Rebuild(Group& g);

    std::unordered_map<const MeshRenderer*, std::unique_ptr<Member>> members_;
    std::map<Key, Group> groups_;
    std::unordered_map<const Mesh*, MeshUse> meshes_;
    TransformWatchList<MeshRenderer> changed_;
    std::vector<const Batch*> view_;
    bool anyDirty_ = false;
};

}  // namespace eng
