#pragma once
// Sprites emitted over time or in bursts, simulated on the CPU and drawn as camera-facing quads.
#include <vector>

#include "engine/reflect/EnumInfo.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace eng {

enum class ParticleShape { Cone, Sphere, Box };
BRAKK_ENUM(ParticleShape, Cone, Sphere, Box)
enum class SimulationSpace { Local, World };
BRAKK_ENUM(SimulationSpace, Local, World)
enum class ParticleRenderMode { Billboard, Stretched };
BRAKK_ENUM(ParticleRenderMode, Billboard, Stretched)

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    template <class V>
    void Reflect(V& v) {
        v("time", time);
        v("count", count);
    }
};

struct Particle {
    Vec3 position;  // in the system's space (local or world)
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

struct CameraView;

class ParticleSystem : public Component {
public:
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    // Ranges: each new particle takes a value between x and y.
    Vec2 startLifetime{5, 5};
    Vec2 startSpeed{5, 5};
    Vec2 startSize{1, 1};
    Color startColor = Color::White();
    Color startColor2 = Color::White();  // the other end of the random colour range
    // Multipliers from birth to death.
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd = Color::White();
    Vec2 sizeOverLifetime{1, 1};
    float gravityModifier = 0.0f;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;   // cone half angle, degrees
    float shapeRadius = 1.0f;   // cone base and sphere radius
    Vec3 shapeBox{1, 1, 1};
    float emissionRate = 10.0f;  // per second
    std::vector<ParticleBurst> bursts;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 2.0f;    // stretched: length per size
    float velocityScale = 0.0f;  // stretched: extra length per speed
    bool additive = true;        // else alpha blended
    std::string texture = "Generated/SoftDot";
    int maxParticles = 1000;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("duration", duration);
        v("looping", looping);
        v("playOnAwake", playOnAwake);
        v("startDelay", startDelay);
        v("startLifetime", startLifetime);
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("startColor", startColor);
        v("startColor2", startColor2);
        v("colorOverLifetimeStart", colorOverLifetimeStart);
        v("colorOverLifetimeEnd", colorOverLifetimeEnd);
        v("sizeOverLifetime", sizeOverLifetime);
        v("gravityModifier", gravityModifier);
        v("shape", shape);
        v("shapeAngle", shapeAngle);
        v("shapeRadius", shapeRadius);
        v("shapeBox", shapeBox);
        v("emissionRate", emissionRate);
        v("bursts", bursts);
        v("simulationSpace", simulationSpace);
        v("renderMode", renderMode);
        v("lengthScale", lengthScale);
        v("velocityScale", velocityScale);
        v("additive", additive);
        v("texture", texture);
        v("maxParticles", maxParticles);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Play(bool withChildren = true);
    // Ends emission; particles in flight live on unless clear is set.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);
    void SetEmissionEnabled(bool on) { emission_ = on; }
    bool emissionEnabled() const { return emission_; }
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Playing or still showing particles.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // The material it draws with (made from the fields on first use; code may replace it).
    const MaterialPtr& material();
    void SetMaterial(MaterialPtr m) { material_ = std::move(m); }

    // Advances by dt seconds of game time (the render system calls it after all updates).
    void Simulate(float dt);
    // Rebuilds the quads for a view; returns none when there is nothing to draw.
    Mesh* BuildQuads(const CameraView& view);
    Vec3 worldCentre() const;

private:
    void Spawn(int count);
    std::vector<Particle> particles_;
    MaterialPtr material_;
    Mesh quads_;
    float time_ = 0;
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    bool playing_ = false;
    bool emission_ = true;
};

}  // namespace eng
