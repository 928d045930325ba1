/*
 * Grows, tests and ray-casts axis-aligned boxes, working from the corners that Min and Max derive
 * from centre and extents.
 */
#include "engine/math/Geometry.h"

#include <algorithm>
#include <limits>

namespace eng {

void Bounds::Encapsulate(const Vec3& p) { *this = FromMinMax(Vec3::Min(Min(), p), Vec3::Max(Max(), p)); }

void Bounds::Encapsulate(const Bounds& b) {
    *this = FromMinMax(Vec3::Min(Min(), b.Min()), Vec3::Max(Max(), b.Max()));
}

bool Bounds::Contains(const Vec3& p) const {
    Vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& b) const {
    Vec3 a0 = Min(), a1 = Max(), b0 = b.Min(), b1 = b.Max();
    // Boxes must overlap on all three axes; touching faces count.
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

// Narrows the range of distances shared by the three pairs of faces. A box from -1 to 1 seen from
// z = -5 along +z gives 4; an origin inside gives 0.
float Bounds::IntersectRay(const Ray& r) const {
    Vec3 lo = Min(), hi = Max();
    float tmin = 0.0f, tmax = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        float o = r.origin[i], d = r.direction[i];
        // A ray parallel to these faces would divide by zero, so its origin must already lie
        // between them.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[i] || o > hi[i]) return -1.0f;
            continue;
        }
        float t1 = (lo[i] - o) / d, t2 = (hi[i] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1.0f;
    }
    return tmin;
}

}  // namespace eng
