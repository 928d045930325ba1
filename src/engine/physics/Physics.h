#pragma once
// What game code calls: queries against the running physics world, its gravity and the collision
// matrix between layers. Queries skip trigger colliders unless asked. They see at once objects that
// came, went or moved and changes of layer or trigger flag; other field changes (sizes, centres)
// are picked up by the next frame or step (static level geometry's when it moves, or by
// SyncTransforms; see Collider).
#include <cmath>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"

namespace eng {

class Collider;

enum class QueryTriggers { Ignore, Collide };

// Every layer but "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = ~Layers::Mask(layer::IgnoreRaycast);

class Physics {
public:
    static constexpr float kInfinity = INFINITY;

    static Vec3 gravity();
    static void SetGravity(const Vec3& g);

    // Nearest hit along the ray within maxDistance.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider along the ray, nearest first, one hit each; fills out (reusing its storage)
    // and returns the count.
    static int RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& out,
                          float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                          QueryTriggers triggers = QueryTriggers::Ignore);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              LayerMask mask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
    // A ray from start to end.
    static bool Linecast(const Vec3& start, const Vec3& end, LayerMask mask = kDefaultRaycastLayers,
                         QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, LayerMask mask = kDefaultRaycastLayers,
                         QueryTriggers triggers = QueryTriggers::Ignore);
    // Sweeps a sphere along the ray; the hit point is where the sphere touches.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider touching the sphere; fills out (reusing its storage) and returns the count.
    static int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                             LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Ignore);

    // The collision matrix: every pair of layers collides until told otherwise.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Layers that layer collides with.
    static LayerMask GetLayerCollisionMask(int layer);

    // Applies every pending transform and field change now.
    static void SyncTransforms();
};

}  // namespace eng
