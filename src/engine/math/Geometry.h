/*
 * Small value types for rays, boxes and rectangles. A box stores its centre and half size and
 * derives its corners, while a rectangle stores its lower corner and full size. Their edge rules
 * differ: Bounds counts touching as contact, Rect does not.
 */
#pragma once
// Rays, axis-aligned bounds and rectangles.
#include "engine/math/Vec.h"

namespace eng {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};  // unit length
    Ray() = default;
    // Normalising makes the distances in GetPoint and IntersectRay true lengths. Assigning
    // direction directly skips this, so the value must then be unit length already.
    Ray(const Vec3& o, const Vec3& d) : origin(o), direction(d.Normalized()) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size
    Bounds() = default;
    // Takes the full size but stores half: size 4 gives extents 2.
    Bounds(const Vec3& c, const Vec3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return Bounds((min + max) * 0.5f, max - min); }
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    void Encapsulate(const Vec3& p);
    void Encapsulate(const Bounds& b);
    bool Contains(const Vec3& p) const;
    bool Intersects(const Bounds& b) const;
    // Distance along the ray to the first hit, or a negative number when it misses.
    float IntersectRay(const Ray& r) const;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Rect() = default;
    Rect(float ax, float ay, float w, float h) : x(ax), y(ay), width(w), height(h) {}
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    // The upper edges are excluded, so a point on the border of two adjoining rectangles belongs
    // to one of them. With x = 0 and width 10, 10 is outside.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const Rect& o) const { return o.x < XMax() && o.XMax() > x && o.y < YMax() && o.YMax() > y; }
    bool operator==(const Rect&) const = default;
};

}  // namespace eng
