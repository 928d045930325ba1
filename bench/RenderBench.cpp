// Frames per second at 1280 x 720 in a window (Mesa's software rasteriser under Xvfb) for a city of
// 2,000 boxes with 2,000 particles, through the whole engine frame; beside it the same boxes drawn
// by the simplest GL loop there is (one static buffer, one draw call, no lighting), in the same run,
// at a quality level without and one with sun shadows.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace eng;

constexpr int kBoxes = 2000;
constexpr int kSystems = 10;
constexpr int kParticlesPerSystem = 200;

eng::EngineConfig Windowed() {
    eng::EngineConfig c;
    c.headless = false;
    c.width = 1280;
    c.height = 720;
    c.fixedFrameTime = 1.0f / 60.0f;
    return c;
}

// A 50 x 40 grid of blocks of varied height in four looks, on a ground plate.
std::vector<Mat4> BuildCity() {
    const char* textures[] = {"Generated/Windows", "Generated/Windows", "Generated/Asphalt", ""};
    const Color colours[] = {Color(0.9f, 0.85f, 0.8f), Color(0.7f, 0.75f, 0.8f), Color(0.6f, 0.6f, 0.6f),
                             Color(0.8f, 0.4f, 0.3f)};
    std::vector<Mat4> placements;
    for (int i = 0; i < kBoxes; ++i) {
        int gx = i % 50, gz = i / 50;
        float height = 4.0f + float((i * 7919) % 23);
        auto* g = GameObject::Create("Block");
        g->SetActive(false);
        g->transform().SetPosition({(gx - 25) * 12.0f, height * 0.5f, gz * 12.0f});
        g->transform().SetLocalScale({8, height, 8});
        g->AddComponent<MeshFilter>()->primitive = "Box";
        auto* r = g->AddComponent<MeshRenderer>();
        r->look.texture = textures[i % 4];
        r->look.color = colours[i % 4];
        r->isStatic = true;
        g->SetActive(true);
        placements.push_back(g->transform().localToWorldMatrix());
    }
    for (int s = 0; s < kSystems; ++s) {
        auto* g = GameObject::Create("Smoke");
        g->SetActive(false);
        g->transform().SetPosition({(s - 5) * 20.0f, 2, 30.0f + s * 10});
        g->transform().SetEulerAngles({-90, 0, 0});
        auto* p = g->AddComponent<ParticleSystem>();
        p->emissionRate = kParticlesPerSystem / 2.0f;  // living 2 s: 200 alive in steady state
        p->startLifetime = {2, 2};
        p->startSpeed = {2, 4};
        p->startSize = {1, 2};
        p->additive = s % 2 == 0;
        p->maxParticles = kParticlesPerSystem;
        g->SetActive(true);
        p->Emit(kParticlesPerSystem);
    }
    auto* sun = GameObject::Create("SunLight");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->intensity = 0.55f;
    auto* cam = GameObject::Create("Camera1");
    cam->transform().SetPosition({0, 60, -60});
    cam->transform().SetEulerAngles({30, 0, 0});
    auto* c = cam->AddComponent<Camera>();
    c->farClipPlane = 1000;
    c->clearFlags = ClearFlags::SolidColor;
    return placements;
}

// The floor to measure against: every box in one buffer, one draw, the plainest shader.
double SimplestLoopFps(const std::vector<Mat4>& placements, Camera& cam, int frames) {
    std::vector<MeshInstance> parts;
    MeshPtr box = Primitives::Shared(PrimitiveType::Box);
    for (const Mat4& m : placements) parts.push_back({box.get(), m});
    MeshPtr merged = MeshCombiner::Combine(parts);
    ShaderProgram program("Simplest",
                          "layout(location = 0) in vec3 p; uniform mat4 vp; void main() { gl_Position = vp * vec4(p, 1.0); }",
                          "layout(location = 0) out vec4 c; void main() { c = vec4(0.7, 0.7, 0.7, 1.0); }");
    GLuint vao, vbo, ebo;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(merged->vertices().size() * sizeof(Vec3)), merged->vertices().data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(merged->triangles().size() * sizeof(uint32_t)),
                 merged->triangles().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    program.Use();
    Mat4 vp = cam.view().ViewProjection();
    glUniformMatrix4fv(program.Uniform("vp"), 1, GL_FALSE, vp.Data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Window::width(), Window::height());
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    auto draw = [&] {
        glClearColor(0.2f, 0.3f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, GLsizei(merged->triangles().size()), GL_UNSIGNED_INT, nullptr);
        Window::SwapBuffers();
    };
    draw();
    glFinish();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) draw();
    glFinish();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
    return frames / seconds;
}

void CityFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run through scripts/bench (xvfb-run)");
        return;
    }
    eng::Engine engine(Windowed());
    Window::SetVSync(false);
    // 0: "Simple" (no shadows), 1: "Fantastic" (soft sun shadows; the camera has no post effect).
    QualitySettings::SetQualityLevel(state.range(0) ? "Fantastic" : "Simple");
    std::vector<Mat4> placements = BuildCity();
    engine.RunFrames(3);  // wake, batch, upload
    double simplest = SimplestLoopFps(placements, *Camera::main(), 300);
    int frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.RunFrames(1);
        ++frames;
    }
    glFinish();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double fps = frames / seconds;
    int particles = 0;
    for (auto* p : engine.world().roots()) {
        if (auto* ps = p->gameObject().GetComponent<ParticleSystem>()) particles += ps->particleCount();
    }
    state.counters["fps"] = fps;
    state.counters["draw_calls"] = Renderer::lastFrameStats().drawCalls;
    state.counters["triangles"] = Renderer::lastFrameStats().triangles;
    state.counters["particles"] = particles;
    state.counters["simplest_loop_fps"] = simplest;
    state.counters["simplest_over_engine"] = simplest / fps;
    QualitySettings::SetQualityLevel("Fantastic");
}
BENCHMARK(CityFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
