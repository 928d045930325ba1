#pragma once
// A thrown grenade: lobbed at the aim point (or 35 units along the camera's view), it tumbles
// under physics and explodes when its path meets something or its fuse runs out.
#include "engine/math/Geometry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "world/HitData.h"
#include "world/ProjectileData.h"

namespace brakk {

class Grenade : public eng::Component {
public:
    ProjectileData projectileData;
    HitData hitData;
    eng::LayerMask layerMask;
    eng::Ray ray;
    float deltaTime = 0;
    float lifeTime = 5;   // the fuse
    float maxRange = 35;  // the farthest aim point it is lobbed at
    eng::Ref<eng::Rigidbody> rigidSet;

    Grenade();
    // hit is the thrower's aim result.
    void Initialize(const ProjectileData& data, const HitData& hit);
    void Update() override;

private:
    void Explode();
};

}  // namespace brakk
