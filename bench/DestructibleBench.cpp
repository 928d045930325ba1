// A building of the shipped city coming down with 50 props on its roof, headless: the frames
// from the lethal hit on (the props thrown off as debris with their blasts, the sinking, the
// dust and the small explosions round the base), beside the same frames with it left standing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchSetUp.h"
#include "core/data/ManagerTable.h"
#include "engine/app/Engine.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "world/DestructibleBuilding.h"
#include "world/DestructibleManager.h"

namespace {

struct BreakableCity {
    eng::Engine engine;
    std::vector<eng::Ref<brakk::DestructibleBuilding>> buildings;

    BreakableCity() {
        brakk::bench::ReadShippedData(engine);
        eng::GameObject* city = eng::Instantiate(*engine.resources().LoadTemplate("Prefabs/City/City_Prefab"));
        brakk::ManagerTable::SetupMission();
        engine.RunFrames(3);  // wake, batch, build the physics world
        eng::GameObject& holder = city->transform().Find("Buildings")->gameObject();
        brakk::DestructibleManager::AddDestructiblesFromChildren(holder, "Building", "None", "DestructibleBuilding");
        holder.VisitSubtree(false, [&](eng::GameObject& g) {
            if (auto* b = g.GetComponent<brakk::DestructibleBuilding>()) buildings.emplace_back(b);
            return true;
        });
        engine.RunFrames(1);
    }

    // Fifty crates and barrels in a grid on the building's roof, stood on it as a mission would.
    void Load(brakk::DestructibleBuilding& building) {
        const eng::Vec3 top = building.transform().position() + eng::Vec3{0, building.height / 2 + 0.2f, 0};
        for (int i = 0; i < 50; ++i) {
            bool barrel = i % 2 != 0;
            auto* prop = eng::GameObject::Create((barrel ? "Barrel_" : "Crate_") + std::to_string(i));
            prop->AddComponent<eng::MeshFilter>()->SetMesh(
                eng::Primitives::Shared(barrel ? eng::PrimitiveType::Cylinder : eng::PrimitiveType::Box));
            prop->AddComponent<eng::MeshRenderer>();
            prop->AddComponent<eng::BoxCollider>();
            prop->transform().SetPosition(top + eng::Vec3{float(i % 10) * 1.2f - 5.4f, 0.6f, float(i / 10) * 1.2f - 2.4f});
            brakk::DestructibleManager::AddDestructible(*prop, "Dynamic", "None", "Destructible", true);
        }
        engine.RunFrames(1);
    }
};

// Arg 1: the lethal hit and the first second of the collapse; arg 0: the same second with the
// building standing under its props. Each run takes the next building of the city.
void BuildingCollapse(benchmark::State& state) {
    BreakableCity city;
    const bool collapse = state.range(0) != 0;
    const int frames = 60;
    size_t next = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        brakk::DestructibleBuilding* building = nullptr;
        while (!building && next < city.buildings.size()) building = city.buildings[next++].Get();
        if (!building) {
            state.SkipWithError("ran out of buildings");
            break;
        }
        city.Load(*building);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        if (collapse) {
            brakk::ProjectileData lethal;
            lethal.damage = 1e9f;
            building->Damage(lethal, brakk::HitData{});
        }
        city.engine.RunFrames(frames);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_frame"] = seconds * 1e3 / (static_cast<double>(state.iterations()) * frames);
    // Debris still flying at the end: the props and roof parts thrown off in the last second.
    eng::GameObject* debris = brakk::DestructibleManager::state().debrisHolder.Get();
    state.counters["debris"] = debris ? static_cast<double>(debris->transform().childCount()) : 0;
}
BENCHMARK(BuildingCollapse)->Name("BM_BuildingCollapse50Props/collapse")->Arg(0)->Arg(1)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace
