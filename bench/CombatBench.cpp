// Combat in the shipped city, headless: a frame with 500 bullets in flight, each casting its one
// ray against the city's colliders, beside the same frame without them; and one explosion's area
// damage pushing 200 crates, beside the same crates left alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchSetUp.h"
#include "characters/ProjectileManager.h"
#include "core/data/ManagerTable.h"
#include "engine/app/Engine.h"
#include "engine/math/Random.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "world/AreaDamageManager.h"
#include "world/ExplosionManager.h"
#include "world/PoolManager.h"

namespace {

// The shipped data and city with the managers a mission sets up for shooting.
struct CombatCity {
    eng::Engine engine;
    CombatCity() {
        brakk::bench::ReadShippedData(engine);
        eng::Instantiate(*engine.resources().LoadTemplate("Prefabs/City/City_Prefab"));
        brakk::ManagerTable::SetupMission();
        engine.RunFrames(3);  // wake, batch, build the physics world
    }
    int InFlight() const {
        int n = 0;
        for (eng::Transform* t : brakk::ProjectileManager::state().projectileHolder->transform().children())
            n += t->gameObject().activeInHierarchy();
        return n;
    }
};

// Arg: bullets kept in flight, fired from street level in every direction across the blocks and
// topped up between frames as they strike walls or run out.
void BulletsInFlight(benchmark::State& state) {
    CombatCity city;
    const int count = static_cast<int>(state.range(0));
    brakk::PoolManager::CreatePool("Projectiles/", "DefaultBullet", count + 10);
    eng::Random::Seed(5);
    auto topUp = [&] {
        for (int n = city.InFlight(); n < count; ++n) {
            eng::Vec3 from{eng::Random::Range(-180.0f, 180.0f), eng::Random::Range(1.0f, 30.0f), eng::Random::Range(-180.0f, 180.0f)};
            eng::Vec3 way = eng::Random::OnUnitSphere();
            way.y *= 0.2f;
            brakk::ProjectileManager::AddProjectile("EnemyBullet", from, way.Normalized(), brakk::HitData{});
        }
    };
    topUp();
    double frameSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        city.engine.RunFrames(1);
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        topUp();
        state.ResumeTiming();
    }
    state.counters["ms_per_frame"] = frameSeconds * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BulletsInFlight)->Name("BM_BulletsInFlight/bullets")->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond);

// Arg 1: a "Large" blast among the crates, then the frames of its life; arg 0: the same frames
// with the crates left alone.
void ExplosionPushingBodies(benchmark::State& state) {
    CombatCity city;
    const bool blast = state.range(0) != 0;
    // A 10 x 10 x 2 stack of crates on a crossing of two streets.
    const eng::Vec3 centre{0, 0, -132};
    std::vector<eng::Rigidbody*> bodies;
    std::vector<eng::Vec3> places;
    for (int layer = 0; layer < 2; ++layer)
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j) {
                auto* crate = eng::GameObject::Create("Crate");
                crate->SetLayer(eng::layer::Destructibles);
                eng::Vec3 at = centre + eng::Vec3{float(i) * 1.2f - 5.4f, 0.5f + float(layer) * 1.05f, float(j) * 1.2f - 5.4f};
                crate->transform().SetPosition(at);
                crate->AddComponent<eng::BoxCollider>();
                auto* body = crate->AddComponent<eng::Rigidbody>();
                body->mass = 10;
                bodies.push_back(body);
                places.push_back(at);
            }
    city.engine.RunFrames(30);
    const int frames = 27;  // the 0.45 s of a "Large" sphere
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t k = 0; k < bodies.size(); ++k) {
            bodies[k]->transform().SetPosition(places[k]);
            bodies[k]->transform().SetRotation(eng::Quat::Identity());
            bodies[k]->SetVelocity({});
            bodies[k]->SetAngularVelocity({});
        }
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        if (blast) {
            brakk::AreaDamageManager::AddAreaDamage("Large", centre);
            brakk::ExplosionManager::AddExplosion("Default", centre);
        }
        city.engine.RunFrames(frames);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_frame"] = seconds * 1e3 / (static_cast<double>(state.iterations()) * frames);
    state.counters["bodies"] = static_cast<double>(bodies.size());
}
BENCHMARK(ExplosionPushingBodies)->Name("BM_ExplosionPushingBodies/blast")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
