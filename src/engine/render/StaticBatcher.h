#pragma once
// Groups static renderers by material, layer and a square cell of the ground, and keeps one
// merged mesh per group. A member that moves, changes material or mesh, or goes away rebuilds
// only its own group.
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"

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

    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    bool Contains(const MeshRenderer& r) const { return members_.count(&r) != 0; }
    // Notices changed members and rebuilds the groups they are in.
    void Refresh();
    const std::vector<const Batch*>& batches() const { return view_; }
    void Clear();

private:
    using Key = std::tuple<const Material*, int, int, int>;
    struct Member {
        Ref<MeshRenderer> ref;
        Key key;
        uint32_t pose = 0;
        uint32_t content = 0;
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
    };
    struct Group {
        Batch batch;
        std::vector<MeshRenderer*> members;
        bool dirty = true;
    };

    static Key KeyOf(const MeshRenderer& r);
    void Snapshot(Member& m, const MeshRenderer& r);
    void Rebuild(Group& g);

    std::map<const MeshRenderer*, Member> members_;
    std::map<Key, Group> groups_;
    std::vector<const Batch*> view_;
};

}  // namespace eng
