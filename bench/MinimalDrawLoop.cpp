#include "MinimalDrawLoop.h"

#include <epoxy/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <vector>

#include "engine/app/Window.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MultisampleTarget.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"

namespace brakk::bench {

namespace {

using namespace eng;

struct Draw {
    unsigned vao = 0;
    int indexCount = 0;
    const Material* material = nullptr;
    Mat4 model;
    float normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    bool mirrored = false;
    Mesh* particles = nullptr;  // quads sent again every frame
};

// Uniform locations, looked up once.
struct SurfaceUniforms {
    int model, normal, color, textureST, lit, vertexColors, fog, fogColor;
    explicit SurfaceUniforms(ShaderProgram& p)
        : model(p.Uniform("uModel")), normal(p.Uniform("uNormalMatrix")), color(p.Uniform("uColor")),
          textureST(p.Uniform("uTextureST")), lit(p.Uniform("uLit")), vertexColors(p.Uniform("uVertexColors")),
          fog(p.Uniform("uFog")), fogColor(p.Uniform("uFogColor")) {}
};

Draw MakeDraw(GLRenderBackend& backend, Mesh& mesh, const Material& material, const Mat4& model, bool particles) {
    Draw d;
    d.vao = backend.VertexArray(mesh, d.indexCount);
    d.material = &material;
    d.model = model;
    if (!particles) {
        Mat4 n = model.Inverse().Transposed();
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) d.normal[c * 3 + r] = n.m[c][r];
        d.mirrored = MeshCombiner::Mirrors(model);
    } else {
        d.particles = &mesh;
    }
    return d;
}

void SetMaterial(const Material& m, const SurfaceUniforms& u) {
    if (m.blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, m.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, (m.mainTexture ? m.mainTexture.get() : Texture::White().get())->GLHandle());
    glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform4f(u.textureST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
    glUniform1f(u.lit, m.lit ? 1.0f : 0.0f);
    glUniform1f(u.vertexColors, m.vertexColors ? 1.0f : 0.0f);
    glUniform1f(u.fog, m.fog ? 1.0f : 0.0f);
    Color fc = m.blend == BlendMode::Additive ? Color::Black() : RenderSettings::fogColor;
    glUniform3f(u.fogColor, fc.r, fc.g, fc.b);
}

}  // namespace

double ProcessSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

MinimalLoopResult RunMinimalLoop(GLRenderBackend& backend, const RenderPass& pass, int samples, int frames) {
    const int shadows = pass.shadow.enabled && pass.sun.enabled ? (pass.shadow.soft ? 2 : 1) : 0;
    const int fogMode = RenderSettings::fog ? int(RenderSettings::fogMode) + 1 : 0;
    ShaderProgram surface("Surface", shaders::SurfaceStage(shaders::kSurfaceVertex, shadows, fogMode),
                          shaders::SurfaceStage(shaders::kSurfaceFragment, shadows, fogMode));
    ShaderProgram shadowDepth("Shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    ShaderProgram post("Post", shaders::kPostVertex, shaders::kPostFragment);
    const SurfaceUniforms u(surface);
    MinimalLoopResult result;

    std::vector<Draw> draws, casters;
    for (const DrawItem& item : pass.opaque) draws.push_back(MakeDraw(backend, *item.mesh, *item.material, item.model, false));
    struct {
        GLRenderBackend& backend;
        std::vector<Draw>& draws;
        void operator()(const DrawItem& d) const { draws.push_back(MakeDraw(backend, *d.mesh, *d.material, d.model, false)); }
        void operator()(const ParticleDraw& d) const {
            draws.push_back(MakeDraw(backend, *d.quads, *d.material, Mat4::Identity(), true));
        }
    } collect{backend, draws};
    ForEachBlended(pass, collect);
    if (pass.shadow.enabled)
        for (const DrawItem& item : pass.shadow.casters)
            casters.push_back(MakeDraw(backend, *item.mesh, *item.material, item.model, false));
    for (const Draw& d : draws) result.triangles += d.indexCount / 3;
    result.drawCalls = int(draws.size() + casters.size()) + (pass.postEffect ? 1 : 0);

    const int w = Window::width(), h = Window::height();
    const int shadowSize = ShadowState::kMapSize;
    GLuint shadowMap = 0, shadowFramebuffer = 0, postColor = 0, postDepth = 0, postFramebuffer = 0, emptyVao = 0;
    glGenVertexArrays(1, &emptyVao);
    glGenTextures(1, &shadowMap);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glGenTextures(1, &postColor);
    glBindTexture(GL_TEXTURE_2D, postColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &postFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, postFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, postColor, 0);
    glGenRenderbuffers(1, &postDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, postDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, postDepth);
    MultisampleTarget sampled;

    // Everything that stays the same through the frames.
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
    glUniform1i(surface.Uniform("uTexture"), 0);
    glUniform1i(surface.Uniform("uShadowMap"), 1);
    glUniformMatrix4fv(surface.Uniform("uShadowMatrix"), 1, GL_FALSE, pass.shadow.lightViewProjection.Data());
    glUniform1f(surface.Uniform("uShadowStrength"), pass.shadow.strength);
    glUniform1f(surface.Uniform("uShadowOffset"), pass.shadow.normalOffset);
    glUniform2f(surface.Uniform("uShadowTexel"), 1.0f / shadowSize, 1.0f / shadowSize);
    shadowDepth.Use();
    glUniformMatrix4fv(shadowDepth.Uniform("uLightViewProjection"), 1, GL_FALSE, pass.shadow.lightViewProjection.Data());
    const int casterModel = shadowDepth.Uniform("uModel");
    post.Use();
    glUniform1i(post.Uniform("uScene"), 0);
    glUniform2f(post.Uniform("uTexel"), 1.0f / w, 1.0f / h);
    glUniform1f(post.Uniform("uThreshold"), pass.post.bloomThreshold);
    glUniform1f(post.Uniform("uBloom"), pass.post.bloomIntensity);
    glUniform1f(post.Uniform("uSaturation"), pass.post.saturation);
    glUniform1f(post.Uniform("uContrast"), pass.post.contrast);
    glUniform1f(post.Uniform("uVignette"), pass.post.vignette);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_SCISSOR_TEST);

    auto bindScene = [&] {
        if (samples > 1 && sampled.Bind(w, h, samples)) return;
        glBindFramebuffer(GL_FRAMEBUFFER, pass.postEffect ? postFramebuffer : 0);
    };
    auto frame = [&] {
        if (!casters.empty()) {
            glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
            glViewport(0, 0, shadowSize, shadowSize);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 3.0f);
            shadowDepth.Use();
            for (const Draw& d : casters) {
                glUniformMatrix4fv(casterModel, 1, GL_FALSE, d.model.Data());
                glBindVertexArray(d.vao);
                glDrawElements(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_INT, nullptr);
            }
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        bindScene();
        glViewport(0, 0, w, h);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        surface.Use();
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        glActiveTexture(GL_TEXTURE0);
        const Material* current = nullptr;
        bool mirrored = false;
        for (const Draw& d : draws) {
            if (d.material != current) SetMaterial(*(current = d.material), u);
            if (d.mirrored != mirrored) glFrontFace((mirrored = d.mirrored) ? GL_CCW : GL_CW);
            glUniformMatrix4fv(u.model, 1, GL_FALSE, d.model.Data());
            glUniformMatrix3fv(u.normal, 1, GL_FALSE, d.normal);
            int count = d.indexCount;
            if (d.particles) {
                // Moving particles are new quads every frame.
                d.particles->SetColors(std::vector<Color>(d.particles->colors()));
                backend.VertexArray(*d.particles, count);
            }
            glBindVertexArray(d.vao);
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        }
        if (mirrored) glFrontFace(GL_CW);
        if (samples > 1) sampled.ResolveInto(pass.postEffect ? postFramebuffer : 0);
        if (pass.postEffect) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            post.Use();
            glBindTexture(GL_TEXTURE_2D, postColor);
            glBindVertexArray(emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        Window::SwapBuffers();
    };

    frame();
    glFinish();
    auto start = std::chrono::steady_clock::now();
    double processStart = ProcessSeconds();
    for (int i = 0; i < frames; ++i) frame();
    glFinish();
    result.fps = frames / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.cpuMs = (ProcessSeconds() - processStart) * 1000.0 / frames;

    sampled.Release();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteFramebuffers(1, &postFramebuffer);
    glDeleteTextures(1, &shadowMap);
    glDeleteTextures(1, &postColor);
    glDeleteRenderbuffers(1, &postDepth);
    glDeleteVertexArrays(1, &emptyVao);
    glEnable(GL_DEPTH_TEST);
    return result;
}

}  // namespace brakk::bench
