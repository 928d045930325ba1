/*
 * Folds the scene into one 64-bit value by walking each root's subtree and feeding name, layer,
 * active flag and world pose to a running hash. Each byte depends on those before it, so sibling
 * order counts too.
 */
#include "engine/scene/SceneHash.h"

#include <cstring>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
// FNV-1a over bytes.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    void Text(std::string_view s) { Bytes(s.data(), s.size()); }
    void Number(float f) {
        // Equal poses hash equal; -0 and 0 are one pose.
        if (f == 0) f = 0;
        Bytes(&f, sizeof f);
    }
};
}  // namespace

uint64_t SceneHash(const World& world) {
    Hasher hasher;
    for (Transform* root : world.roots())
        root->gameObject().VisitSubtree(true, [&](GameObject& g) {
            hasher.Text(g.name());
            // The layer numbers 0 to 31 stay below bit 64, so an active object on layer 12 gives
            // 12 | 64 = 76.
            int flags = g.layer() | (g.activeSelf() ? 64 : 0);
            hasher.Bytes(&flags, sizeof flags);
            Vec3 p = g.transform().position();
            Quat q = g.transform().rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) hasher.Number(f);
            return true;
        });
    return hasher.h;
}

}  // namespace eng
