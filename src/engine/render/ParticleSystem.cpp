/*
 * Keeps a list of live particles that Simulate ages, moves and refills, and that BuildQuads turns
 * into world-space quads for one view. Play and Stop set up the emission clock (playing_, time_,
 * delayLeft_, emitCarry_), which Simulate reads to decide how many particles Spawn adds. Simulate
 * moves the living before it emits, so a new particle leaves that call with age zero.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/app/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "engine/render/CameraView.h"
#include "engine/render/MaterialDesc.h"
#include "engine/render/QuadIndices.h"
#include "engine/render/RenderSystem.h"

namespace eng {

BRAKK_COMPONENT(ParticleSystem, Component);

namespace {

// Takes the ends in either order; equal ends return at once and draw no random number.
float Between(Vec2 range) {
    float lo = std::min(range.x, range.y), hi = std::max(range.x, range.y);
    return lo == hi ? lo : Random::Range(lo, hi);
}

constexpr float kGravity = 9.81f;

}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) {
        playing_ = true;
        delayLeft_ = startDelay;
    }
}

void ParticleSystem::OnEnable() {
    if (auto* rs = System<RenderSystem>()) rs->Register(*this);
}

void ParticleSystem::OnDisable() {
    if (auto* rs = System<RenderSystem>()) rs->Unregister(*this);
}

// Does nothing to a system already playing. Otherwise the cycle and the start delay begin again,
// while particles still in flight stay. Children are called with false because the list is walked
// here already.
void ParticleSystem::Play(bool withChildren) {
    if (!playing_) {
        playing_ = true;
        time_ = 0;
        emitCarry_ = 0;
        delayLeft_ = startDelay;
    }
    if (withChildren)
        for (auto* child : gameObject().GetComponentsInChildren<ParticleSystem>(true))
            if (child != this) child->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    playing_ = false;
    time_ = 0;
    emitCarry_ = 0;
    if (clear) particles_.clear();
    if (withChildren)
        for (auto* child : gameObject().GetComponentsInChildren<ParticleSystem>(true))
            if (child != this) child->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren)
        for (auto* child : gameObject().GetComponentsInChildren<ParticleSystem>(true))
            if (child != this) child->Clear(false);
}

// Works while stopped or with emission switched off; only maxParticles limits it.
void ParticleSystem::Emit(int count) { Spawn(count); }

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (withChildren)
        for (auto* child : gameObject().GetComponentsInChildren<ParticleSystem>(true))
            if (child != this && child->IsAlive(false)) return true;
    return false;
}

// The texture and additive fields are read when the material is made; changing them later does not
// alter a material that exists.
const MaterialPtr& ParticleSystem::material() {
    if (!material_) {
        material_ = std::make_shared<Material>(Color::White());
        material_->name = "Particles";
        material_->mainTexture = TextureByName(texture);
        material_->lit = false;
        material_->vertexColors = true;
        material_->doubleSided = true;
        material_->blend = additive ? BlendMode::Additive : BlendMode::Transparent;
    }
    return material_;
}

void ParticleSystem::Spawn(int count) {
    // Never negative, even when maxParticles was lowered below the live count. With 990 alive of
    // 1000, a request for 25 spawns 10.
    int room = std::max(0, maxParticles - int(particles_.size()));
    count = std::min(count, room);
    bool world = simulationSpace == SimulationSpace::World;
    for (int i = 0; i < count; ++i) {
        Vec3 pos, dir;
        switch (shape) {
            case ParticleShape::Cone: {
                Vec2 d = Random::InsideUnitCircle();
                // The tangent grows without bound toward 90 degrees, hence the limit of 89.
                float spread = std::tan(math::Clamp(shapeAngle, 0.0f, 89.0f) * math::kDeg2Rad);
                // One disc point sets both place and lean: the middle flies straight along z, the
                // rim leans by the full angle. At 45 degrees spread is 1, so d = (1, 0) heads
                // along (1, 0, 1).
                pos = {d.x * shapeRadius, d.y * shapeRadius, 0};
                dir = Vec3(d.x * spread, d.y * spread, 1).Normalized();
                break;
            }
            case ParticleShape::Sphere: {
                dir = Random::OnUnitSphere();
                // The cube root fills the volume evenly, as volume grows with the radius cubed: a
                // random 0.125 lands at half the radius.
                pos = dir * (shapeRadius * std::cbrt(Random::Value()));
                break;
            }
            case ParticleShape::Box: {
                pos = {Random::Range(-0.5f, 0.5f) * shapeBox.x, Random::Range(-0.5f, 0.5f) * shapeBox.y,
                       Random::Range(-0.5f, 0.5f) * shapeBox.z};
                dir = Vec3::Forward();
                break;
            }
        }
        Particle p;
        float speed = Between(startSpeed);
        // World particles take the object's pose once, here, and no longer follow it; local ones
        // are placed by BuildQuads and move with the object.
        if (world) {
            p.position = transform().TransformPoint(pos);
            p.velocity = transform().TransformDirection(dir) * speed;
        } else {
            p.position = pos;
            p.velocity = dir * speed;
        }
        // Keeps the division by lifetime in BuildQuads away from zero.
        p.lifetime = std::max(1e-3f, Between(startLifetime));
        p.size = Between(startSize);
        p.color = Color::Lerp(startColor, startColor2, Random::Value());
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    Vec3 gravity = Vec3::Down() * (kGravity * gravityModifier);
    // Local velocities are in the object's axes, so gravity is turned into them to keep pulling
    // down in the world.
    if (simulationSpace == SimulationSpace::Local && gravityModifier != 0)
        gravity = transform().InverseTransformDirection(gravity);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    float remaining = dt;
    // The delay uses up part of the step and the rest still emits: 0.02 s of delay in a 0.05 s
    // step leaves 0.03 s.
    if (playing_ && delayLeft_ > 0) {
        float used = std::min(delayLeft_, remaining);
        delayLeft_ -= used;
        remaining -= used;
    }
    // A duration of zero would give steps of no length and the loop below would not end.
    float cycle = std::max(duration, 0.01f);
    // Splits the step at cycle ends so that no burst is skipped. With a looping cycle of 5, time_
    // 4.9 and 0.3 s to go, it runs 0.1 s, wraps to 0 and runs 0.2 s.
    while (playing_ && remaining > 1e-7f) {
        float step = std::min(remaining, cycle - time_);
        float t0 = time_, t1 = time_ + step;
        if (emission_) {
            // The fraction is carried over: at 10 per second and steps of 0.016 s each adds 0.16,
            // so the seventh step emits one particle and keeps 0.12.
            emitCarry_ += emissionRate * step;
            int n = int(emitCarry_);
            emitCarry_ -= float(n);
            int burst = 0;
            // The window includes t0 but not t1, so a burst on the border of two steps fires once.
            for (const auto& b : bursts)
                if (b.time >= t0 && b.time < t1) burst += std::max(0, b.count);
            Spawn(n + burst);
        }
        time_ = t1;
        remaining -= step;
        // The tolerance absorbs rounding that would leave time_ just short of the end.
        if (time_ >= cycle - 1e-6f) {
            if (looping) {
                time_ = 0;
            } else {
                time_ = cycle;
                playing_ = false;
            }
        }
    }
}

Vec3 ParticleSystem::worldCentre() const { return transform().position(); }

// Returns the system's own mesh, which the next call overwrites, so it must be used before another
// view is built.
Mesh* ParticleSystem::BuildQuads(const CameraView& view) {
    if (particles_.empty()) return nullptr;
    bool local = simulationSpace == SimulationSpace::Local;
    const Mat4& toWorld = transform().localToWorldMatrix();
    std::vector<uint32_t> order(particles_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::vector<Vec3> centres(particles_.size());
    // Sorting and quad building both need world positions, so they are worked out once.
    for (size_t i = 0; i < particles_.size(); ++i)
        centres[i] = local ? toWorld.MultiplyPoint3x4(particles_[i].position) : particles_[i].position;
    // Blended sprites must be drawn from far to near; added light sums the same in any order.
    if (!additive)
        std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            return (centres[a] - view.position).SqrLength() > (centres[b] - view.position).SqrLength();
        });
    Vec3 right = view.rotation * Vec3::Right(), up = view.rotation * Vec3::Up();
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<Color> col;
    v.reserve(order.size() * 4);
    n.reserve(order.size() * 4);
    uv.reserve(order.size() * 4);
    col.reserve(order.size() * 4);
    Vec3 toEye = (view.rotation * Vec3::Back());
    for (uint32_t i : order) {
        const Particle& p = particles_[i];
        float t = math::Clamp01(p.age / p.lifetime);
        // Half the edge, in world units: the object's scale does not enter. Size 2 shrinking from
        // 1 to 0 gives 0.5 at half its life.
        float half = 0.5f * p.size * math::LerpUnclamped(sizeOverLifetime.x, sizeOverLifetime.y, t);
        Color c = p.color * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t);
        Vec3 centre = centres[i];
        Vec3 r = right * half, u = up * half;
        if (renderMode == ParticleRenderMode::Stretched) {
            Vec3 vel = local ? toWorld.MultiplyVector(p.velocity) : p.velocity;
            float speed = vel.Length();
            // Without a clear direction of flight the sprite stays a plain billboard.
            if (speed > 1e-4f) {
                Vec3 axis = vel / speed;
                Vec3 side = Vec3::Cross(axis, (view.position - centre).Normalized()).Normalized();
                // Flying straight at the eye leaves no sideways axis, so the camera's right stands
                // in.
                if (side.SqrLength() < 0.5f) side = right;
                // Half the streak's length. Size 1, lengthScale 2, speed 4 and velocityScale 0.5
                // give 1 + 1 = 2; the centre then moves back 1.5, so the front edge is 0.5 ahead
                // of the particle.
                float length = half * lengthScale + speed * velocityScale * 0.5f;
                u = axis * length;
                r = side * half;
                // The head sits at the particle, the tail trails behind it.
                centre = centre - axis * (length - half);
            }
        }
        // The corner order must match the texture coordinates below and the triangles from
        // QuadIndices.
        v.insert(v.end(), {centre - r - u, centre - r + u, centre + r + u, centre + r - u});
        n.insert(n.end(), {toEye, toEye, toEye, toEye});
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        col.insert(col.end(), {c, c, c, c});
    }
    quads_.SetVertices(std::move(v));
    quads_.SetNormals(std::move(n));
    quads_.SetUVs(std::move(uv));
    quads_.SetColors(std::move(col));
    quads_.SetTriangles(QuadIndices(order.size()));
    return &quads_;
}

}  // namespace eng
