// The cost of one headless frame of audio: 32 or 64 playing 3D sources moving round the
// listener, placed, prioritised and mixed through the loopback device, against the same frame
// with none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"

namespace {

eng::EngineConfig Config() {
    eng::EngineConfig c;
    c.headless = true;
    c.fixedFrameTime = 1.0f / 60.0f;
    return c;
}

// With an argument of 0 no speakers are made and both loops over them do nothing, which gives the
// baseline frame that the 32 and 64 runs are read against.
void MixFrames(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    eng::Engine engine(Config());
    eng::GameObject::Create("GameAudio")->AddComponent<eng::AudioListener>();
    const char* clips[] = {"Audio/SFX/Vehicles/TankDriving_SFX", "Audio/Music/GameMusic_MSC",
                           "Audio/SFX/Effects/Explosion1_SFX", "Audio/SFX/Weapons/M4Fire_SFX"};
    std::vector<eng::AudioSource*> sources;
    for (int i = 0; i < count; ++i) {
        eng::AudioSource* s = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
        s->SetClip(clips[i % 4]);
        // Keeps each speaker playing however many frames the benchmark asks for, past the end of
        // its clip.
        s->loop = true;
        s->spatial.spatialBlend = 1;
        s->spatial.minDistance = 5;
        s->spatial.maxDistance = 100;
        // Spreads the pitches so that speakers sharing a clip play it at different rates: 0.8 for
        // the first, 1.42 for the 32nd, 2.06 for the 64th.
        s->pitch = 0.8f + 0.02f * i;
        s->Play();
        sources.push_back(s);
    }
    float t = 0;
    auto& device = engine.System<eng::AudioSystem>()->device();
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        for (int i = 0; i < count; ++i) {
            // Speaker i circles the origin at radius 10 + i, half a radian per second, 0.4 radians
            // ahead of the one before. The widest orbit, 73 for i = 63, stays inside maxDistance.
            const float a = t * 0.5f + i * 0.4f;
            sources[i]->transform().SetPosition({std::cos(a) * (10.0f + i), 1.0f, std::sin(a) * (10.0f + i)});
        }
        engine.RunFrames(1);
        // Keeps the captured sound from growing without end over a long run; it is dropped once it
        // passes 882,000 entries.
        if (device.captured().size() > 44100 * 2 * 10) device.ClearCapture();
    }
    int audible = 0;
    for (auto* s : sources) audible += s->audible();
    state.counters["audible"] = audible;
}
BENCHMARK(MixFrames)->Arg(0)->Arg(32)->Arg(64)->Name("BM_AudioFrame/sources")->Unit(benchmark::kMicrosecond);

void SynthesizeMusicLoop(benchmark::State& state) {
    eng::Engine engine(Config());
    for (auto _ : state) {
        // Without this, later passes could be handed the clip already loaded. The clearing is part
        // of the measured time.
        engine.resources().ClearCache();
        benchmark::DoNotOptimize(eng::AudioClip::Load("Audio/Music/GameMusic_MSC"));
    }
}
BENCHMARK(SynthesizeMusicLoop)->Name("BM_SynthesizeEightSecondMusicLoop")->Unit(benchmark::kMillisecond);

}  // namespace
