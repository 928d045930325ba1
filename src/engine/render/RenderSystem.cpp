/*
 * Turns the registered cameras, lights and surfaces into a RenderPass for each enabled camera and
 * hands the passes, lowest camera depth first, to a GL or a null back end. Static mesh renderers
 * outside a LODGroup go to the batcher, the others to a list of their own. BuildPass culls and
 * sorts, marking hidden renderers with a fresh pass number, and CollectShadowCasters relies on the
 * same number for the sun's map. Render takes a frame from batch refresh to overlays, screenshot
 * and statistics, and leaves the swap to the next frame unless the pace is slow.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/app/Window.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostEffect.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererGroup.h"
#include "engine/time/Time.h"

namespace eng {

BRAKK_ENGINE_SYSTEM(RenderSystem, SystemOrder::Render);

namespace {

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    // The remaining pointers keep their order, and an item that is not listed changes nothing.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    // Registering twice leaves one entry, so a camera is not drawn twice, nor a particle system
    // simulated twice, in one frame.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Distance from p to the nearest point of the box (0 inside).
float DistanceToBounds(const Bounds& b, const Vec3& p) {
    // Clamping each coordinate into the box gives its nearest point: with x from 0 to 10, a p at x
    // = 14 gives 10, so 4 away if y and z lie inside.
    Vec3 lo = b.Min(), hi = b.Max();
    Vec3 q{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
    return Vec3::Distance(p, q);
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
    // The platform system, made first, has opened the window of a windowed run.
    windowed_ = !engine.config().headless;
    if (windowed_)
        backend_ = std::make_unique<GLRenderBackend>();
    else
        backend_ = std::make_unique<NullRenderBackend>();
    Renderer::SetDrawsPixels(windowed_);
}

RenderSystem::~RenderSystem() {
    // The batches let go of their meshes while the back end still exists; resetting the back end
    // first would turn that order round.
    batcher_.Clear();
    backend_.reset();
    Renderer::SetDrawsPixels(false);
}

void RenderSystem::AfterUpdate() {
    float dt = Time::deltaTime();
    // Works on a copy, so a system that registers or unregisters during Simulate does not disturb
    // the loop; one added meanwhile first runs next frame.
    auto systems = particles_;
    for (ParticleSystem* p : systems) p->Simulate(dt);
}

void RenderSystem::OnSceneLoaded(std::string_view) { batcher_.Refresh(); }

void RenderSystem::Register(MeshRenderer& r) {
    // Renderers under a LODGroup stay out of the batches even when static, since a merged mesh
    // could not hide one level by itself.
    if (r.isStatic && !r.gameObject().GetComponentInParent<LODGroup>()) {
        batcher_.Add(r);
        return;
    }
    if (r.registryIndex >= 0) return;
    r.registryIndex = int(renderers_.size());
    renderers_.push_back(&r);
}

void RenderSystem::Unregister(MeshRenderer& r) {
    // Asked of the batcher without looking at isStatic, because the flag or the parents may have
    // changed since Register chose a list.
    batcher_.Remove(r);
    if (r.registryIndex < 0) return;
    int i = r.registryIndex;
    // The last renderer fills the gap, so removal needs no search: taking index 1 out of five
    // moves the fifth there. registryIndex of r is cleared last, because r may itself be that last
    // renderer.
    renderers_[i] = renderers_.back();
    renderers_[i]->registryIndex = i;
    renderers_.pop_back();
    r.registryIndex = -1;
}

void RenderSystem::Register(Camera& c) { AddOnce(cameras_, &c); }
void RenderSystem::Unregister(Camera& c) { Erase(cameras_, &c); }
void RenderSystem::Register(Light& l) { AddOnce(lights_, &l); }
void RenderSystem::Unregister(Light& l) { Erase(lights_, &l); }
void RenderSystem::Register(LODGroup& g) { AddOnce(lodGroups_, &g); }
void RenderSystem::Unregister(LODGroup& g) { Erase(lodGroups_, &g); }
void RenderSystem::Register(ParticleSystem& p) { AddOnce(particles_, &p); }
void RenderSystem::Unregister(ParticleSystem& p) { Erase(particles_, &p); }
void RenderSystem::Register(RendererGroup& g) { AddOnce(rendererGroups_, &g); }
void RenderSystem::Unregister(RendererGroup& g) { Erase(rendererGroups_, &g); }

std::vector<Camera*> RenderSystem::cameras() const {
    std::vector<Camera*> list = cameras_;
    // Stable, so cameras of equal depth draw in the order they were registered.
    std::stable_sort(list.begin(), list.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return list;
}

Light* RenderSystem::sun() const {
    // The first registered directional light is the sun; further ones add neither light nor shadow
    // to a pass.
    for (Light* l : lights_)
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

int RenderSystem::screenWidth() const { return windowed_ ? Window::width() : engine_.config().width; }
int RenderSystem::screenHeight() const { return windowed_ ? Window::height() : engine_.config().height; }

// Marks hidden renderers first, then gathers surfaces, batches and particles, then shadow casters,
// and sorts at the end. The pass holds plain pointers to meshes and materials, so it is meant to
// be drawn at once, as Render does.
RenderPass RenderSystem::BuildPass(Camera& cam) {
    RenderPass pass;
    pass.view = cam.view();
    pass.clearFlags = cam.clearFlags;
    pass.background = cam.backgroundColor;
    pass.target = cam.targetTexture().get();
    if (auto* fx = cam.GetComponent<PostEffect>(); fx && fx->isActiveAndEnabled() && QualitySettings::current().postEffects) {
        pass.postEffect = true;
        pass.post = {fx->bloomThreshold, fx->bloomIntensity, fx->saturation, fx->contrast, fx->vignette};
    }
    if (Light* s = sun()) {
        pass.sun.enabled = true;
        pass.sun.direction = s->transform().forward();
        pass.sun.color = s->color;
        pass.sun.intensity = s->intensity;
    }
    const Frustum frustum = pass.view.frustum();
    const Vec3 eye = pass.view.position;
    const LayerMask mask = cam.mask();
    auto culledByDistance = [&](int layer, float distance) {
        // A limit of 0 or less means the layer has no distance limit.
        float limit = cam.LayerCullDistance(layer);
        return limit > 0 && distance > limit;
    };

    // Levels of detail not shown for this camera hide their renderers.
    uint64_t id = ++passCounter_;
    float bias = QualitySettings::lodBias();
    // Marks are compared with the current id, so those of earlier passes lapse without being
    // reset. The id starts at 1, which leaves 0 free to mean not hidden.
    for (LODGroup* g : lodGroups_) {
        int active = g->ActiveLevel(pass.view, bias);
        for (int i = 0; i < g->lodCount(); ++i)
            if (i != active)
                for (auto& r : g->levels[i].renderers)
                    if (MeshRenderer* mr = r.Get()) mr->lodHiddenPass = id;
        // Runs after the hiding loop, so a renderer listed in several levels stays visible when
        // one of them is active. A negative active level leaves the whole group hidden.
        if (active >= 0)
            for (auto& r : g->levels[active].renderers)
                if (MeshRenderer* mr = r.Get()) mr->lodHiddenPass = 0;
    }

    // A group wholly out of view has each of its renderers out of view, and from the light's
    // side too when its reach is out of the shadow map's box.
    for (RendererGroup* g : rendererGroups_) {
        // Reach() measures the group anew for each camera, in view or not, and
        // CollectShadowCasters later reads that result through reach().
        if (frustum.Intersects(g->Reach())) continue;
        for (const Ref<MeshRenderer>& r : g->members())
            if (MeshRenderer* mr = r.Get()) mr->outOfViewPass = id;
    }

    auto place = [&](DrawItem item, const Material& m) {
        if (m.transparent())
            pass.transparent.push_back(item);
        else
            pass.opaque.push_back(item);
    };
    for (MeshRenderer* r : renderers_) {
        // The two marks come first because they are plain comparisons, while the tests below need
        // the mesh, its bounds and a distance.
        if (r->lodHiddenPass == id || r->outOfViewPass == id) continue;
        int layer = r->gameObject().layer();
        if (!Layers::InMask(layer, mask)) continue;
        Mesh* mesh = r->mesh();
        if (!mesh || mesh->empty()) continue;
        Bounds b = r->bounds();
        if (!frustum.Intersects(b)) continue;
        float distance = Vec3::Distance(b.center, eye);
        if (culledByDistance(layer, distance)) continue;
        // A renderer without a material is drawn with the default one, so a DrawItem from here has
        // a material for the sorts to read.
        const Material* m = r->sharedMaterial() ? r->sharedMaterial().get() : Material::Default().get();
        place({mesh, m, r->transform().localToWorldMatrix(), distance}, *m);
    }
    for (const StaticBatcher::Batch* b : batcher_.batches()) {
        if (!Layers::InMask(b->layer, mask) || !frustum.Intersects(b->bounds)) continue;
        // A batch can be wide, so its nearest point decides the culling: with a limit of 100, a
        // box whose centre is 120 away but whose edge is 20 away is kept.
        float distance = DistanceToBounds(b->bounds, eye);
        if (culledByDistance(b->layer, distance)) continue;
        const Material* m = b->material ? b->material.get() : Material::Default().get();
        // The identity matrix fits because batch vertices are already in world space. Sorting goes
        // by the centre, as for single renderers.
        place({b->mesh.get(), m, Mat4::Identity(), Vec3::Distance(b->bounds.center, eye)}, *m);
    }
    for (ParticleSystem* p : particles_) {
        int layer = p->gameObject().layer();
        if (p->particleCount() == 0 || !Layers::InMask(layer, mask)) continue;
        float distance = Vec3::Distance(p->worldCentre(), eye);
        if (culledByDistance(layer, distance)) continue;
        // Quads are built for this camera's view, after the cheaper layer and distance tests; when
        // BuildQuads returns null the system is left out of the pass.
        if (Mesh* quads = p->BuildQuads(pass.view)) pass.particles.push_back({p->material().get(), quads, distance});
    }

    // Shadows need a sun that casts them, a quality level with a shadow distance above 0, and a
    // perspective camera; otherwise pass.shadow stays disabled.
    if (Light* s = sun(); s && s->shadows != LightShadows::None && QualitySettings::shadowDistance() > 0 &&
                          !cam.orthographic)
        CollectShadowCasters(pass, cam, *s, id);

    // Front to back: on a software rasteriser the depth test then skips most hidden fragments,
    // which costs far more than the material changes it brings.
    std::sort(pass.opaque.begin(), pass.opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    // The render queue outranks distance: queue 3000 at 5 m is drawn before queue 3001 at 50 m.
    // Within one queue the farther comes first, and the stable sorts keep ties in gathering order.
    auto backToFront = [](const auto& a, const auto& b) {
        if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
        return a.distance > b.distance;
    };
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(), backToFront);
    std::stable_sort(pass.particles.begin(), pass.particles.end(), backToFront);
    return pass;
}

// Call it only after BuildPass has marked the levels of detail and measured the groups under the
// same passId; both are relied on here.
void RenderSystem::CollectShadowCasters(RenderPass& pass, Camera& cam, Light& sun, uint64_t passId) {
    // The square the map covers reaches the shadow distance ahead of the camera with the camera
    // well inside it, since shadows fade out toward its edges; it moves in whole texels, so shadow
    // edges stay put while the camera moves.
    float radius = std::min(QualitySettings::shadowDistance(), cam.farClipPlane) / 1.5f;
    // The inverse turns world space into the light's space, where the map's sides lie along x and
    // y; centre is therefore a light-space point.
    Quat toLight = sun.transform().rotation().Inverse();
    Vec3 centre = toLight * (pass.view.position + pass.view.forward() * (0.5f * radius));
    // A shadow distance of 150 gives radius 100: the centre lies 50 ahead, the square can reach
    // 150 ahead and 50 behind, and a texel is 200 / 1024, about 0.195 m.
    float texel = 2.0f * radius / float(ShadowState::kMapSize);
    // With a texel of 0.2, x = 7.33 becomes floor(36.65) * 0.2 = 7.2, and stays there until the
    // camera has moved a whole texel.
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    // Deep enough for tall buildings between the sun and the square.
    float depth = radius + 300.0f;
    // Rotates first and shifts second, since centre is already in the light's space.
    Mat4 view = Mat4::Translate(-centre) * Mat4::Rotate(toLight);
    Mat4 projection = Mat4::OrthographicOffCenter(-radius, radius, -radius, radius, -depth, depth);
    ShadowState& shadow = pass.shadow;
    shadow.lightViewProjection = projection * view;
    shadow.soft = sun.shadows == LightShadows::Soft && QualitySettings::current().softShadows;
    shadow.strength = math::Clamp01(sun.shadowStrength);
    // Scales with the texel, as coarser maps need a larger offset: a bias of 0.05 gives 1.5
    // texels, and a negative bias counts as 0.
    shadow.normalOffset = texel * (1.0f + std::max(0.0f, sun.shadowBias) * 10.0f);

    const Frustum frustum = Frustum::FromMatrix(shadow.lightViewProjection);
    const LayerMask mask = cam.mask();
    for (RendererGroup* g : rendererGroups_) {
        // This frustum is the light's box, not the camera's view, so a surface behind the camera
        // can still throw its shadow into the picture.
        if (frustum.Intersects(g->reach())) continue;
        for (const Ref<MeshRenderer>& r : g->members())
            if (MeshRenderer* mr = r.Get()) mr->outOfShadowPass = passId;
    }
    for (MeshRenderer* r : renderers_) {
        if (r->lodHiddenPass == passId || r->outOfShadowPass == passId || !Layers::InMask(r->gameObject().layer(), mask))
            continue;
        Mesh* mesh = r->mesh();
        const Material* m = r->sharedMaterial().get();
        // Transparent surfaces cast nothing, nor do those without a material, although BuildPass
        // draws the latter with the default one.
        if (!mesh || mesh->empty() || !m || m->transparent()) continue;
        if (!frustum.Intersects(r->bounds())) continue;
        // Casters are not sorted, so their distance stays 0.
        shadow.casters.push_back({mesh, m, r->transform().localToWorldMatrix(), 0});
    }
    for (const StaticBatcher::Batch* b : batcher_.batches()) {
        if (!b->material || b->material->transparent() || !Layers::InMask(b->layer, mask)) continue;
        if (frustum.Intersects(b->bounds)) shadow.casters.push_back({b->mesh.get(), b->material.get(), Mat4::Identity(), 0});
    }
    // With nothing to cast, the pass goes out with shadows off.
    shadow.enabled = !shadow.casters.empty();
}

void RenderSystem::Present() {
    // The flag makes a second call harmless: each drawn frame is swapped once, and headless runs,
    // which never set it, do not touch the window.
    if (!presentPending_) return;
    presentPending_ = false;
    Window::SwapBuffers();
}

void RenderSystem::Render() {
    // The last frame reaches the screen only now: a software rasteriser has drawn it while this
    // frame's updates ran, where swapping at once would have held them up until it was done.
    Present();
    batcher_.Refresh();
    int w = screenWidth(), h = screenHeight();
    backend_->BeginFrame(w, h, QualitySettings::current().antiAliasing);
    auto list = cameras();
    bool any = false;
    for (Camera* cam : list) {
        if (!cam->isActiveAndEnabled()) continue;
        any = true;
        backend_->Draw(BuildPass(*cam));
    }
    // Without an enabled camera an empty pass still clears the whole window to black, so no old
    // picture stays under the overlays.
    if (!any) {
        RenderPass empty;
        empty.view.pixelRect = Rect(0, 0, float(w), float(h));
        empty.background = Color::Black();
        backend_->Draw(empty);
    }
    if (windowed_) {
        backend_->BeginOverlay();
        Renderer::RunOverlayPasses(w, h);
    }
    std::string shot;
    // Taken after the overlays and before EndFrame, so the picture includes the interface. The
    // request is used up even when saving fails; headless that is always so, and it ends in the
    // warning.
    if (Renderer::TakeScreenshotRequest(shot) && !backend_->SaveScreenshot(shot))
        Log::Warning("[Renderer] No screenshot written to \"" + shot + "\"" + (windowed_ ? "" : " (headless)"));
    backend_->EndFrame();
    // Copied only after EndFrame, so readers see the counts of a finished frame.
    stats_ = backend_->stats();
    Renderer::SetFrameStats(stats_);
    presentPending_ = windowed_;
    // At the slow pace of a pause or a window in the background there is nothing to overlap, and
    // the picture would come a whole long frame late.
    if (engine_.FrameBudget() >= 1.0 / Engine::kBackgroundFrameRate) Present();
}

}  // namespace eng
