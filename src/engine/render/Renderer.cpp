/*
 * Holds the state other facilities share with the render system: overlay passes, one screenshot
 * request, the last frame's counts and whether pixels are drawn. Callers add passes and requests
 * at any point of a frame; the render system runs the passes, takes the request and stores the
 * counts as it renders.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {

struct Overlay {
    int id;
    int priority;
    Renderer::OverlayPass pass;
};

struct State {
    std::vector<Overlay> overlays;
    int nextId = 1;
    std::string screenshot;
    FrameStats stats;
    bool drawsPixels = false;
};

// Made on first use, so it is ready even for a call during static initialisation.
State& state() {
    static State s;
    return s;
}

}  // namespace

int Renderer::AddOverlayPass(OverlayPass pass, int priority) {
    auto& s = state();
    int id = s.nextId++;
    s.overlays.push_back({id, priority, std::move(pass)});
    // Passes of equal priority keep the order they were added in: priorities 0, 5, 0 run as first,
    // third, second.
    std::stable_sort(s.overlays.begin(), s.overlays.end(),
                     [](const Overlay& a, const Overlay& b) { return a.priority < b.priority; });
    return id;
}

void Renderer::RemoveOverlayPass(int id) {
    auto& o = state().overlays;
    o.erase(std::remove_if(o.begin(), o.end(), [id](const Overlay& x) { return x.id == id; }), o.end());
}

void Renderer::DrawOverlayQuads(const OverlayVertex* vertices, size_t count, Texture* texture) {
    // Does nothing while there is no render system.
    if (auto* rs = System<RenderSystem>()) rs->backend().DrawOverlayQuads(vertices, count, texture);
}

// One request is kept: a second path before the frame's end replaces the first, and an empty path
// counts as none.
void Renderer::CaptureScreenshot(const std::string& path) { state().screenshot = path; }
bool Renderer::drawsPixels() { return state().drawsPixels; }
const FrameStats& Renderer::lastFrameStats() { return state().stats; }

void Renderer::RunOverlayPasses(int width, int height) {
    auto passes = state().overlays;  // a pass may add or remove passes
    for (auto& o : passes) o.pass(width, height);
}

bool Renderer::TakeScreenshotRequest(std::string& path) {
    auto& s = state();
    if (s.screenshot.empty()) return false;
    path = std::move(s.screenshot);
    // A moved-from string has no promised content, so it is cleared to keep the request from being
    // taken twice.
    s.screenshot.clear();
    return true;
}

void Renderer::SetFrameStats(const FrameStats& stats) { state().stats = stats; }
void Renderer::SetDrawsPixels(bool on) { state().drawsPixels = on; }

}  // namespace eng
