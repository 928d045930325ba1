#include "engine/physics/CapsuleBoxSweep.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

namespace {

// How far a box axis may lean off the vertical and still be taken as upright: the capsule's ends
// then stray from the axis by a twentieth of a millimetre at most.
constexpr float kUprightLean = 1e-4f;

// In the box's frame the capsule's axis runs along one of the box's axes, so the capsule touches
// the core where a sphere of the capsule's radius plus the rounding, at the axis's centre, touches
// the core stretched by half the axis along it. The sphere's centre then moves along a ray
// p + t d, t in [0, 1], and its first touch is where the ray enters the stretched core grown by
// that radius: three boxes (the core grown along one axis each), a cylinder round each edge and
// a sphere round each corner, all entered from outside.

// Entry into the box |x| <= e; t is 0 when p is already inside.
bool EnterBox(const Vec3& p, const Vec3& d, const Vec3& e, float& t) {
    float enter = 0, exit = 1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (std::abs(p[i]) > e[i]) return false;
            continue;
        }
        float a = (-e[i] - p[i]) / d[i], b = (e[i] - p[i]) / d[i];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        exit = std::min(exit, b);
        if (enter > exit) return false;
    }
    t = enter;
    return true;
}

bool EnterSphere(const Vec3& p, const Vec3& d, const Vec3& centre, float r, float& t) {
    const Vec3 m = p - centre;
    const float b = Vec3::Dot(m, d), c = m.SqrLength() - r * r, a = d.SqrLength();
    if (c <= 0 || b >= 0) return false;
    const float disc = b * b - a * c;
    if (disc < 0) return false;
    t = (-b - std::sqrt(disc)) / a;
    return t <= 1;
}

// Entry through the side of the cylinder of radius r round the edge along axis a at the other two
// coordinates (sb, sc); its ends lie inside the corners' spheres.
bool EnterEdge(const Vec3& p, const Vec3& d, const Vec3& e, int axis, float sb, float sc, float r, float& t) {
    const int b = (axis + 1) % 3, c = (axis + 2) % 3;
    const float mb = p[b] - sb, mc = p[c] - sc;
    const float A = d[b] * d[b] + d[c] * d[c];
    const float B = mb * d[b] + mc * d[c];
    const float C = mb * mb + mc * mc - r * r;
    if (A == 0 || C <= 0 || B >= 0) return false;
    const float disc = B * B - A * C;
    if (disc < 0) return false;
    t = (-B - std::sqrt(disc)) / A;
    return t <= 1 && std::abs(p[axis] + t * d[axis]) <= e[axis];
}

Vec3 Clamp(const Vec3& p, const Vec3& e) {
    return {std::clamp(p.x, -e.x, e.x), std::clamp(p.y, -e.y, e.y), std::clamp(p.z, -e.z, e.z)};
}

// Out of the box through its nearest face, for a point inside it; nearest moves onto that face.
Vec3 NearestFaceNormal(const Vec3& p, const Vec3& e, Vec3& nearest) {
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (e[i] - std::abs(p[i]) < e[best] - std::abs(p[best])) best = i;
    Vec3 n;
    n[best] = p[best] < 0 ? -1.0f : 1.0f;
    nearest[best] = n[best] * e[best];
    return n;
}

// The first time the ray comes within r of the box |x| <= e, for a start farther than r.
bool FirstTouch(const Vec3& p, const Vec3& d, const Vec3& e, float r, float& t) {
    const Vec3 grown = e + Vec3{r, r, r};
    float enter = 0;
    if (!EnterBox(p, d, grown, enter)) return false;
    // Entered through a face's flat part: that is the touch.
    const Vec3 at = p + d * enter;
    int outside = 0;
    for (int i = 0; i < 3; ++i) outside += std::abs(at[i]) > e[i];
    if (outside <= 1 && enter > 0) {
        t = enter;
        return true;
    }
    bool found = false;
    float best = 2, when = 0;
    auto take = [&](bool entered) {
        if (entered && when < best) {
            best = when;
            found = true;
        }
    };
    for (int i = 0; i < 3; ++i) {
        Vec3 slab = e;
        slab[i] += r;
        take(EnterBox(p, d, slab, when));
        const int b = (i + 1) % 3, c = (i + 2) % 3;
        for (float sb : {-e[b], e[b]})
            for (float sc : {-e[c], e[c]}) take(EnterEdge(p, d, e, i, sb, sc, r, when));
    }
    for (float x : {-e.x, e.x})
        for (float y : {-e.y, e.y})
            for (float z : {-e.z, e.z}) take(EnterSphere(p, d, {x, y, z}, r, when));
    t = best;
    return found;
}

}  // namespace

BoxSweep SweepCapsuleAgainstBox(const UprightCapsule& capsule, const Vec3& path, const RoundedBox& box,
                                BoxSweepHit& hit) {
    const Quat toLocal = box.rotation.Inverse();
    const Vec3 axis = toLocal * Vec3::Up();
    int along = -1;
    for (int i = 0; i < 3; ++i) {
        const float lean = std::sqrt(axis[(i + 1) % 3] * axis[(i + 1) % 3] + axis[(i + 2) % 3] * axis[(i + 2) % 3]);
        if (lean <= kUprightLean) along = i;
    }
    if (along < 0) return BoxSweep::Tilted;

    const Vec3 p = toLocal * (capsule.center - box.center);
    const Vec3 d = toLocal * path;
    Vec3 e = box.core;
    e[along] += capsule.halfSegment;
    const float r = capsule.radius + box.rounding;

    Vec3 at = p;
    float t = 0;
    Vec3 nearest = Clamp(p, e);
    const float gap = (p - nearest).Length();
    if (gap > r) {
        if (!FirstTouch(p, d, e, r, t)) return BoxSweep::Miss;
        at = p + d * t;
        nearest = Clamp(at, e);
    }
    const Vec3 off = at - nearest;
    const float offLength = off.Length();
    const Vec3 normal = offLength > 1e-6f ? off / offLength : NearestFaceNormal(at, e, nearest);
    // A touch it starts in counts only while the path leads into it.
    if (t == 0 && !(Vec3::Dot(normal, d) < 0)) return BoxSweep::Miss;

    // The capsule's axis may lie alongside the box over a stretch: the touch is at its middle.
    Vec3 point = nearest;
    const float core = box.core[along];
    const float low = std::max(-core, nearest[along] - capsule.halfSegment);
    const float high = std::min(core, nearest[along] + capsule.halfSegment);
    point[along] = 0.5f * (low + high);
    point += normal * box.rounding;

    hit.fraction = t;
    hit.normal = box.rotation * normal;
    hit.point = box.center + box.rotation * point;
    return BoxSweep::Hit;
}

}  // namespace eng
