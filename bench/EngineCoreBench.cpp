/*
 * Times two basic costs of the object system: a frame of updates over many components, and
 * building a tree of objects from a parsed template. Two tiny components supply the load, one
 * turning its object by its speed times the frame time, the other only counting its updates. The
 * frame bench adds them directly, while the clone bench names them in JSON text. Each bench starts
 * its own headless engine.
 */
#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

namespace {

class Spinner : public eng::Component {
public:
    float speed = 30;
    void Update() override { transform().Rotate(eng::Vec3::Up(), speed * eng::Time::deltaTime()); }
    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        // The clone bench's JSON sets the field under this same key, so the two must be renamed
        // together.
        v("speed", speed);
    }
};
BRAKK_COMPONENT(Spinner, eng::Component);

class Idle : public eng::Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
};
BRAKK_COMPONENT(Idle, eng::Component);

eng::EngineConfig Config() {
    eng::EngineConfig c;
    c.headless = true;
    return c;
}

// One frame of the update loop: 2,000 objects with 5 components each.
void BM_FrameUpdateLoop(benchmark::State& state) {
    eng::Engine engine(Config());
    for (int i = 0; i < 2000; ++i) {
        auto* g = eng::GameObject::Create("Object" + std::to_string(i));
        g->AddComponent<Spinner>();
        // Four of these and one Spinner make the five per object, 10,000 over the whole scene.
        for (int k = 0; k < 4; ++k) g->AddComponent<Idle>();
    }
    engine.RunFrames(2);
    for (auto _ : state) engine.RunFrames(1);
    state.counters["components"] = static_cast<double>(engine.world().liveComponentCount());
}
BENCHMARK(BM_FrameUpdateLoop)->Unit(benchmark::kMicrosecond);

// Cloning a template of 50 objects.
void BM_CloneTemplate50(benchmark::State& state) {
    eng::Engine engine(Config());
    std::string children;
    // 49 children and the root make the 50 objects. Child 3 gets the name Part3, position 3,0,0
    // and a Spinner of speed 3.
    for (int i = 0; i < 49; ++i) {
        if (i) children += ",";
        children += R"({"name":"Part)" + std::to_string(i) + R"(","position":[)" + std::to_string(i) +
                    R"(,0,0],"components":[{"class":"Spinner","speed":)" + std::to_string(i) + "}]}";
    }
    // Parsed once ahead of the loop, so only the instantiation is timed.
    eng::Template tpl = eng::Template::Parse(R"({"name":"Block","components":[{"class":"Idle"}],"children":[)" +
                                                 children + "]}",
                                             "Block.json");
    for (auto _ : state) {
        eng::GameObject* g = eng::Instantiate(tpl);
        benchmark::DoNotOptimize(g);
        state.PauseTiming();
        // Each clone is removed with the clock stopped, so that copies don't pile up in the world
        // from pass to pass.
        eng::DestroyImmediate(g);
        engine.world().FlushDestroys();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CloneTemplate50)->Unit(benchmark::kMicrosecond);

}  // namespace
