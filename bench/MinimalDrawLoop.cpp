/*
 * Replays one captured render pass with bare GL calls, so that its frame rate and processor time
 * can be measured. The constructor turns the pass's items into flat lists of draws and casters,
 * creates the framebuffers and sets the uniforms that stay constant. DrawFrame then walks those
 * lists through shadow, colour and post passes, and TimeFrames can time any such frame function.
 * Draws keep pointers to materials and particle meshes, so these must outlive the loop. GL calls
 * need a current context from construction to destruction.
 */
#include "MinimalDrawLoop.h"

#include <epoxy/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <functional>
#include <vector>

#include "engine/app/Window.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MultisampleTarget.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"

namespace brakk::bench {

using namespace eng;

// Uniform locations, looked up once.
struct MinimalDrawLoop::SurfaceUniforms {
    int model, normal, color, textureST, lit, vertexColors, fog, fogColor;
    explicit SurfaceUniforms(ShaderProgram& p)
        : model(p.Uniform("uModel")), normal(p.Uniform("uNormalMatrix")), color(p.Uniform("uColor")),
          textureST(p.Uniform("uTextureST")), lit(p.Uniform("uLit")), vertexColors(p.Uniform("uVertexColors")),
          fog(p.Uniform("uFog")), fogColor(p.Uniform("uFogColor")) {}
};

namespace {

// Acts on the program in use and the active texture unit, so the surface program and unit 0 must
// be selected first.
void SetMaterial(const Material& m, const MinimalDrawLoop::SurfaceUniforms& u) {
    if (m.blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    } else {
        glEnable(GL_BLEND);
        // With alpha 0.25, ordinary blending gives a quarter of the source plus three quarters of
        // the background; additive blending keeps the whole background and adds the quarter.
        glBlendFunc(GL_SRC_ALPHA, m.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still tested against depth but leave none behind, so they cannot
        // hide what is drawn after them.
        glDepthMask(GL_FALSE);
    }
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    // Without the white fallback, an untextured material would sample whatever the previous one
    // left bound.
    glBindTexture(GL_TEXTURE_2D, (m.mainTexture ? m.mainTexture.get() : Texture::White().get())->GLHandle());
    glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform4f(u.textureST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
    glUniform1f(u.lit, m.lit ? 1.0f : 0.0f);
    glUniform1f(u.vertexColors, m.vertexColors ? 1.0f : 0.0f);
    glUniform1f(u.fog, m.fog ? 1.0f : 0.0f);
    // Additive surfaces fade to black in fog, which adds nothing; fading to the fog colour would
    // brighten a background that already has it.
    Color fc = m.blend == BlendMode::Additive ? Color::Black() : RenderSettings::fogColor;
    glUniform3f(u.fogColor, fc.r, fc.g, fc.b);
}

}  // namespace

// User plus system time of the whole process, all threads together, so it can advance faster than
// the wall clock when a software rasteriser uses several threads.
double ProcessSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// Runs one untimed frame first, so one-off work stays out of the figures. The first glFinish
// drains that frame, the second waits for the timed ones. The count must be above zero because
// both results divide by it. For example, 100 frames taking 2 s of wall time and 3 s of processor
// time give 50 fps and 30 ms.
FrameRate TimeFrames(int frames, const std::function<void()>& frame) {
    frame();
    glFinish();
    auto start = std::chrono::steady_clock::now();
    double processStart = ProcessSeconds();
    for (int i = 0; i < frames; ++i) frame();
    glFinish();
    FrameRate rate;
    rate.fps = frames / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rate.cpuMs = (ProcessSeconds() - processStart) * 1000.0 / frames;
    return rate;
}

// A draw with its lookups and matrix work done ahead, leaving little but GL calls for the frame.
// The defaults for normal and mirrored suit particles, whose model is the identity.
struct MinimalDrawLoop::Draw {
    unsigned vao = 0;
    int indexCount = 0;
    const Material* material = nullptr;
    Mat4 model;
    float normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    bool mirrored = false;
    Mesh* particles = nullptr;  // quads sent again every frame
};

namespace {

MinimalDrawLoop::Draw MakeDraw(GLRenderBackend& backend, Mesh& mesh, const Material& material, const Mat4& model,
                               bool particles) {
    MinimalDrawLoop::Draw d;
    d.vao = backend.VertexArray(mesh, d.indexCount);
    d.material = &material;
    d.model = model;
    if (!particles) {
        // The inverse transpose keeps normals perpendicular under uneven scale: a model scaled by
        // 2 along x scales normals by 0.5 there. The 3 x 3 part is stored column by column, as GL
        // expects, so column 1, row 2 lands at index 5.
        Mat4 n = model.Inverse().Transposed();
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) d.normal[c * 3 + r] = n.m[c][r];
        // A mirroring model reverses the winding of its triangles, so DrawFrame must swap the
        // front face for it or culling would remove the wrong side.
        d.mirrored = MeshCombiner::Mirrors(model);
    } else {
        d.particles = &mesh;
    }
    return d;
}

}  // namespace

// The window size is read once here; the targets and the viewport keep it even if the window
// changes later.
MinimalDrawLoop::MinimalDrawLoop(GLRenderBackend& backend, const RenderPass& pass, int samples)
    : backend_(backend), pass_(pass), samples_(samples), width_(Window::width()), height_(Window::height()) {
    const int shadows = pass.shadow.enabled && pass.sun.enabled ? (pass.shadow.soft ? 2 : 1) : 0;
    // Moved up by one so that 0 is left to mean no fog. Both shader stages are built with the same
    // shadow and fog choice, fixed from here on.
    const int fogMode = RenderSettings::fog ? int(RenderSettings::fogMode) + 1 : 0;
    surface_ = std::make_unique<ShaderProgram>("Surface", shaders::SurfaceStage(shaders::kSurfaceVertex, shadows, fogMode),
                                               shaders::SurfaceStage(shaders::kSurfaceFragment, shadows, fogMode));
    shadowDepth_ = std::make_unique<ShaderProgram>("Shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    post_ = std::make_unique<ShaderProgram>("Post", shaders::kPostVertex, shaders::kPostFragment);
    uniforms_ = std::make_unique<SurfaceUniforms>(*surface_);

    // Opaque items go in first and blended ones after them, because blended surfaces need the
    // opaque depth and colour already in place.
    for (const DrawItem& item : pass.opaque) draws_.push_back(MakeDraw(backend, *item.mesh, *item.material, item.model, false));
    // One overload for each kind of blended item, so meshes and particles land in the same list in
    // the order they are visited.
    struct {
        GLRenderBackend& backend;
        std::vector<Draw>& draws;
        void operator()(const DrawItem& d) const { draws.push_back(MakeDraw(backend, *d.mesh, *d.material, d.model, false)); }
        void operator()(const ParticleDraw& d) const {
            draws.push_back(MakeDraw(backend, *d.quads, *d.material, Mat4::Identity(), true));
        }
    } collect{backend, draws_};
    ForEachBlended(pass, collect);
    if (pass.shadow.enabled)
        for (const DrawItem& item : pass.shadow.casters)
            casters_.push_back(MakeDraw(backend, *item.mesh, *item.material, item.model, false));
    // Casters add to the draw calls but not to the triangles; the post effect counts as one call.
    for (const Draw& d : draws_) triangles_ += d.indexCount / 3;
    drawCalls_ = int(draws_.size() + casters_.size()) + (pass.postEffect ? 1 : 0);

    const int shadowSize = ShadowState::kMapSize;
    glGenVertexArrays(1, &emptyVao_);
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Sampling now returns the result of a depth comparison instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so colour output is switched off; the setting belongs to the
    // framebuffer bound at this point.
    glDrawBuffers(1, &none);
    glGenTextures(1, &postColor_);
    glBindTexture(GL_TEXTURE_2D, postColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and with only level 0 present the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &postFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, postFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, postColor_, 0);
    glGenRenderbuffers(1, &postDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, postDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, postDepth_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // Uniforms that stay the same through the frames.
    ShaderProgram& surface = *surface_;
    // Uniforms are stored in the program in use, so each Use must come before the values meant for
    // it.
    surface.Use();
    Mat4 vp = pass.view.ViewProjection();
    glUniformMatrix4fv(surface.Uniform("uViewProjection"), 1, GL_FALSE, vp.Data());
    glUniform3f(surface.Uniform("uEye"), pass.view.position.x, pass.view.position.y, pass.view.position.z);
    Vec3 toSun = -pass.sun.direction.Normalized();
    float k = pass.sun.enabled ? pass.sun.intensity * 2.0f : 0.0f;
    glUniform3f(surface.Uniform("uToSun"), toSun.x, toSun.y, toSun.z);
    glUniform3f(surface.Uniform("uSunColor"), pass.sun.color.r * k, pass.sun.color.g * k, pass.sun.color.b * k);
    glUniform3f(surface.Uniform("uAmbient"), RenderSettings::ambientLight.r, RenderSettings::ambientLight.g,
                RenderSettings::ambientLight.b);
    glUniform3f(surface.Uniform("uFogParams"), RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                RenderSettings::fogDensity);
    // These units must match the ones DrawFrame binds: material textures on 0, the shadow map on
    // 1.
    glUniform1i(surface.Uniform("uTexture"), 0);
    glUniform1i(surface.Uniform("uShadowMap"), 1);
    glUniformMatrix4fv(surface.Uniform("uShadowMatrix"), 1, GL_FALSE, pass.shadow.lightViewProjection.Data());
    glUniform1f(surface.Uniform("uShadowStrength"), pass.shadow.strength);
    glUniform1f(surface.Uniform("uShadowOffset"), pass.shadow.normalOffset);
    glUniform2f(surface.Uniform("uShadowTexel"), 1.0f / shadowSize, 1.0f / shadowSize);
    shadowDepth_->Use();
    glUniformMatrix4fv(shadowDepth_->Uniform("uLightViewProjection"), 1, GL_FALSE, pass.shadow.lightViewProjection.Data());
    casterModel_ = shadowDepth_->Uniform("uModel");
    post_->Use();
    glUniform1i(post_->Uniform("uScene"), 0);
    glUniform2f(post_->Uniform("uTexel"), 1.0f / width_, 1.0f / height_);
    glUniform1f(post_->Uniform("uThreshold"), pass.post.bloomThreshold);
    glUniform1f(post_->Uniform("uBloom"), pass.post.bloomIntensity);
    glUniform1f(post_->Uniform("uSaturation"), pass.post.saturation);
    glUniform1f(post_->Uniform("uContrast"), pass.post.contrast);
    glUniform1f(post_->Uniform("uVignette"), pass.post.vignette);
}

// Vertex arrays of the draws come from the backend and are not deleted here; only the empty one is
// this object's own.
MinimalDrawLoop::~MinimalDrawLoop() {
    sampled_.Release();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteFramebuffers(1, &postFramebuffer_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteTextures(1, &postColor_);
    glDeleteRenderbuffers(1, &postDepth_);
    glDeleteVertexArrays(1, &emptyVao_);
    // The post pass leaves the depth test off, so it is turned on again for whoever draws next.
    glEnable(GL_DEPTH_TEST);
}

void MinimalDrawLoop::DrawFrame() {
    // The engine's frames may run between these and leave any state behind.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_SCISSOR_TEST);
    if (!casters_.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glViewport(0, 0, ShadowState::kMapSize, ShadowState::kMapSize);
        // Clearing depth obeys the depth mask, which a blended material in the previous frame may
        // have left off.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth slightly away from the light, more on steep slopes, so that
        // surfaces do not shadow themselves.
        glPolygonOffset(1.5f, 3.0f);
        shadowDepth_->Use();
        // Neither value matches 0 or 1, so the first caster sets both states; later ones only when
        // they differ.
        int cull = -1, mirrored = -1;
        for (const Draw& d : casters_) {
            if (int c = d.material->doubleSided ? 0 : 1; c != cull) (cull = c) ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
            if (int m = d.mirrored ? 1 : 0; m != mirrored) glFrontFace((mirrored = m) ? GL_CCW : GL_CW);
            glUniformMatrix4fv(casterModel_, 1, GL_FALSE, d.model.Data());
            glBindVertexArray(d.vao);
            glDrawElements(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_INT, nullptr);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        // The colour loop starts by assuming unmirrored winding, so the last caster's must not
        // linger.
        glFrontFace(GL_CW);
    }
    // If the multisampled target is not wanted or cannot be bound, the frame goes straight to the
    // post texture or the window.
    bool sampled = samples_ > 1 && sampled_.Bind(width_, height_, samples_);
    if (!sampled) glBindFramebuffer(GL_FRAMEBUFFER, pass_.postEffect ? postFramebuffer_ : 0);
    glViewport(0, 0, width_, height_);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(pass_.background.r, pass_.background.g, pass_.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    surface_->Use();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // Unit 0 has to be active again, or materials would replace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    const Material* current = nullptr;
    bool mirrored = false;
    for (const Draw& d : draws_) {
        if (d.material != current) SetMaterial(*(current = d.material), *uniforms_);
        if (d.mirrored != mirrored) glFrontFace((mirrored = d.mirrored) ? GL_CCW : GL_CW);
        glUniformMatrix4fv(uniforms_->model, 1, GL_FALSE, d.model.Data());
        glUniformMatrix3fv(uniforms_->normal, 1, GL_FALSE, d.normal);
        int count = d.indexCount;
        if (d.particles) {
            // Moving particles are new quads every frame.
            d.particles->SetColors(std::vector<Color>(d.particles->colors()));
            // Called again so the changed quads are sent; it may touch the GL bindings, so the
            // vertex array is bound afterwards.
            backend_.VertexArray(*d.particles, count);
        }
        glBindVertexArray(d.vao);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    }
    if (mirrored) glFrontFace(GL_CW);
    if (sampled) sampled_.ResolveInto(pass_.postEffect ? postFramebuffer_ : 0);
    if (pass_.postEffect) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        // A single triangle covers the screen, and with culling off its winding does not matter.
        glDisable(GL_CULL_FACE);
        post_->Use();
        glBindTexture(GL_TEXTURE_2D, postColor_);
        // The triangle reads no vertex attributes, yet a core profile still requires a bound
        // vertex array to draw.
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    Window::SwapBuffers();
}

}  // namespace brakk::bench
