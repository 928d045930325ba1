// Particle counts over time for emission rates and bursts, and the play/stop/emit controls.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;

// Runs particle systems inside a headless engine and counts the live particles after a known
// number of frames. Make builds an effect on an inactive object, configures it and then wakes it;
// Seconds turns time into whole frames. Emit and the stop controls act at once, so some checks
// follow them without a frame, whereas steady emission, ageing and movement need frames to run.
// Rate-based counts allow some slack for where a frame boundary falls, while bursts and Emit are
// compared exactly.
class ParticleSystemTest : public brakk::test::EngineTest {
protected:
    // Frames run at 1/60 s; the system is set up before it wakes.
    ParticleSystem* Make(std::function<void(ParticleSystem&)> setup, Transform* parent = nullptr) {
        auto* g = GameObject::Create("Effect", parent);
        // Keeps the component from waking as it is added. Otherwise settings such as playOnAwake
        // would be read before setup has changed them.
        g->SetActive(false);
        auto* p = g->AddComponent<ParticleSystem>();
        setup(*p);
        g->SetActive(true);
        return p;
    }
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // loses no frame: 0.25 s gives int(15.5) = 15.
    void Seconds(float s) { engine->RunFrames(int(s * 60.0f + 0.5f)); }
};

TEST_F(ParticleSystemTest, RateEmitsPerSecondAndLifetimeEndsParticles) {
    auto* p = Make([](ParticleSystem& s) {
        s.emissionRate = 30;
        s.startLifetime = {1, 1};
        s.duration = 10;
    });
    Seconds(0.5f);
    EXPECT_NEAR(p->particleCount(), 15, 1);
    Seconds(0.5f);
    EXPECT_NEAR(p->particleCount(), 30, 1);
    // Lifetime is 1 s, so from here on deaths balance births: 30 per second times 1 s keeps about
    // 30 alive however long it runs, within the duration of 10 s.
    Seconds(2.0f);
    EXPECT_NEAR(p->particleCount(), 30, 1) << "steady state: a second's worth alive";
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAtTheirTimes) {
    struct Case {
        bool looping;
        float seconds;
        int expected;
    };
    // Bursts of 10 at 0 s and 5 at 0.5 s, a 1 s cycle, particles living 10 s, no rate.
    const Case cases[] = {
        {true, 0.25f, 10}, {true, 0.75f, 15}, {true, 1.25f, 25}, {true, 2.75f, 45},
        {false, 0.75f, 15}, {false, 3.0f, 15},
    };
    for (const auto& c : cases) {
        // A new system for each row, so counts and play time do not carry over from the row
        // before.
        auto* p = Make([&](ParticleSystem& s) {
            s.emissionRate = 0;
            s.startLifetime = {10, 10};
            s.duration = 1;
            s.looping = c.looping;
            s.bursts = {{0.0f, 10}, {0.5f, 5}};
        });
        Seconds(c.seconds);
        EXPECT_EQ(p->particleCount(), c.expected) << (c.looping ? "looping" : "once") << " after " << c.seconds << " s";
        // A system that does not loop stops playing once its 1 s cycle is over, even though its 15
        // particles are still alive.
        EXPECT_EQ(p->isPlaying(), c.looping || c.seconds < 1.0f);
        Destroy(&p->gameObject());
        engine->RunFrames(1);
    }
}

TEST_F(ParticleSystemTest, StopAndEmissionOffKeepParticlesInFlightAndEmitStillWorks) {
    auto* p = Make([](ParticleSystem& s) {
        s.emissionRate = 60;
        s.startLifetime = {0.5f, 0.5f};
    });
    // At 60 per second this gives about 15 particles, half a lifetime before the first of them
    // dies, so there are still some in flight when emission goes off.
    Seconds(0.25f);
    int before = p->particleCount();
    EXPECT_GT(before, 10);
    p->SetEmissionEnabled(false);
    engine->RunFrames(1);
    EXPECT_LE(p->particleCount(), before) << "no new ones";
    EXPECT_GT(p->particleCount(), 0) << "the old ones live on";
    int alive = p->particleCount();
    // Emit ignores the emission switch and adds its particles before it returns, so the count is
    // exact with no frame in between.
    p->Emit(20);
    EXPECT_EQ(p->particleCount(), alive + 20);
    // Longer than the 0.5 s lifetime, so both the older particles and the 20 just emitted have
    // died by the check.
    Seconds(0.6f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->IsAlive()) << "still playing, only emission is off";
    // IsAlive holds while the system plays or still has particles. With none left, Stop ends it at
    // once, and the Emit below brings it back without playing.
    p->Stop();
    EXPECT_FALSE(p->IsAlive());
    p->Emit(5);
    EXPECT_EQ(p->particleCount(), 5);
    EXPECT_TRUE(p->IsAlive()) << "stopped but showing particles";
    Seconds(0.6f);
    EXPECT_FALSE(p->IsAlive());
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheWholeSubtree) {
    auto setup = [](ParticleSystem& s) {
        s.playOnAwake = false;
        s.emissionRate = 60;
    };
    auto* root = Make(setup);
    auto* child = Make(setup, &root->transform());
    // Ten frames at 60 per second would show about ten particles in each system, so a total of
    // zero proves that neither started by itself.
    engine->RunFrames(10);
    EXPECT_EQ(root->particleCount() + child->particleCount(), 0);
    root->Play();
    engine->RunFrames(30);
    EXPECT_TRUE(child->isPlaying());
    EXPECT_GT(child->particleCount(), 20);
    // The child's count is read with no frame run after this call, so its particles are cleared at
    // once and are not left to live out their time.
    root->Stop(true, true);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionAndWorldSpaceLeavesParticlesBehind) {
    auto* capped = Make([](ParticleSystem& s) {
        s.emissionRate = 0;
        s.maxParticles = 50;
    });
    // Asks for 30 more than the limit; the excess is dropped and not held back for later.
    capped->Emit(80);
    EXPECT_EQ(capped->particleCount(), 50);

    auto* trail = Make([](ParticleSystem& s) {
        s.emissionRate = 0;
        // With no speed and no radius the particle is born exactly at the emitter and stays put.
        // Any x other than 0 would come from the emitter's move to 100.
        s.startSpeed = {0, 0};
        s.shapeRadius = 0;
        s.simulationSpace = SimulationSpace::World;
    });
    trail->Emit(1);
    trail->transform().SetPosition({100, 0, 0});
    engine->RunFrames(1);
    EXPECT_NEAR(trail->particles()[0].position.x, 0, 1e-4f) << "a world-space particle stays where it was born";
}

TEST_F(ParticleSystemTest, GravityPullsDownAndQuadsFaceTheCamera) {
    auto* p = Make([](ParticleSystem& s) {
        s.emissionRate = 0;
        s.startSpeed = {0, 0};
        s.shapeRadius = 0;
        s.gravityModifier = 1;
        s.startLifetime = {5, 5};
    });
    p->Emit(1);
    // Sixty steps of 1/60 s do not give exactly g / 2 = 4.905. Updating speed before position
    // gives about 4.99 and the other order about 4.82; the tolerance of 0.2 takes in both.
    Seconds(1.0f);
    // Integrated per frame: about g t^2 / 2.
    EXPECT_NEAR(p->particles()[0].position.y, -4.9f, 0.2f);
    CameraView view;
    view.position = {0, 0, -10};
    // One particle makes one quad of four vertices. The camera sits at z = -10 looking along +z,
    // so a quad facing it has its normal along -z.
    Mesh* quads = p->BuildQuads(view);
    ASSERT_NE(quads, nullptr);
    ASSERT_EQ(quads->vertices().size(), 4u);
    const auto& v = quads->vertices();
    Vec3 n = Vec3::Cross(v[1] - v[0], v[2] - v[0]).Normalized();
    EXPECT_NEAR(Vec3::Dot(n, Vec3::Back()), 1.0f, 1e-4f) << "front face toward the camera";
}

}  // namespace

namespace {

// The lambda's engine is destroyed before it returns, so the second run starts from a new one.
// Positions are copied out first because the particles go with the engine. About 40 * 45 / 60 = 30
// are expected, and asking for more than 20 keeps two empty lists from passing as equal.
TEST(ParticleDeterminism, SameSeedSameParticles) {
    // Headless runs must repeat exactly: particles draw on the game's seeded random source.
    auto run = [] {
        eng::Engine engine(brakk::test::HeadlessConfig());
        auto* g = eng::GameObject::Create("Sparks");
        auto* p = g->AddComponent<eng::ParticleSystem>();
        p->shape = eng::ParticleShape::Sphere;
        p->startSpeed = {1, 5};
        p->emissionRate = 40;
        engine.RunFrames(45);
        std::vector<eng::Vec3> out;
        for (const auto& particle : p->particles()) out.push_back(particle.position);
        return out;
    };
    auto a = run(), b = run();
    ASSERT_GT(a.size(), 20u);
    EXPECT_EQ(a, b);
}

}  // namespace
