/*
 * Draws each camera's pass with OpenGL and owns the GL objects this needs. A frame runs
 * BeginFrame, a Draw for each camera, BeginOverlay and the overlay quads if there are some, then
 * EndFrame. Draw renders the shadow map, picks and clears a target, draws opaque and then blended
 * meshes, and lets RunPost put an effect camera's picture in its place. The last... members
 * remember GL state set while drawing meshes, so code that changes that state directly must reset
 * them. With multisampling, window cameras share scene_, which is resolved before the overlay goes
 * on top.
 */
#include "engine/render/GLRenderBackend.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/GLApi.h"
#include "engine/render/GLContext.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/QuadIndices.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"

namespace eng {

// Vertex arrays of one mesh in one GL context.
struct Mesh::GpuData {
    GLuint vao = 0, vbo = 0, ebo = 0;
    // The mesh version the buffers hold; Upload refills them when the mesh reports another.
    uint64_t version = 0;
    uint64_t generation = 0;
    GLsizei indexCount = 0;
    // A mesh can outlive the context its buffers were made in. The same numbers may name other
    // objects in a newer context, so the names are deleted only while their own generation is
    // current.
    ~GpuData() {
        if (vao && GLContext::available() && generation == GLContext::generation()) {
            glDeleteVertexArrays(1, &vao);
            glDeleteBuffers(1, &vbo);
            glDeleteBuffers(1, &ebo);
        }
    }
};

namespace {

constexpr int kShadowMapSize = ShadowState::kMapSize;

// The interleaved layout sent to the GPU, 36 bytes a vertex: position at 0, normal at 12, uv at
// 24, colour at 32. Upload describes it to GL with offsetof, so a field added here also needs an
// attribute there and an input in the shader.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};

// Clamps, then rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, and 1.7 becomes 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The inverse transpose keeps normals at right angles to their surface under uneven scale, where
// the model matrix itself would tilt them. The upper 3x3 is written column by column, the order
// glUniformMatrix3fv expects without transposing.
void NormalMatrix(const Mat4& model, float out[9]) {
    Mat4 n = model.Inverse().Transposed();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = n.m[c][r];
}

}  // namespace

GLRenderBackend::GLRenderBackend() {
    // Comes before the first GL object is made, because it raises the generation that mesh buffers
    // are stamped with and compared against.
    GLContext::Begin();
    try {
        // Builds the variant without shadows or fog at once, so surface_ points at a real program
        // before the first Draw chooses one.
        surface_ = &Surface(0, 0);
        post_ = std::make_unique<ShaderProgram>("Post", shaders::kPostVertex, shaders::kPostFragment);
        overlay_ = std::make_unique<ShaderProgram>("Overlay", shaders::kOverlayVertex, shaders::kOverlayFragment);
        shadowDepth_ = std::make_unique<ShaderProgram>("Shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    } catch (...) {
        // When a constructor throws, the destructor does not run, so GL has to be marked as
        // unavailable here.
        GLContext::End();
        throw;
    }
    glGenVertexArrays(1, &emptyVao_);
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a shadow sampler return the result of comparing a reference depth with the stored one
    // instead of the depth itself. LEQUAL means lit when the reference is no further from the
    // light than the stored surface.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    GLenum none = GL_NONE;
    // This framebuffer has a depth attachment and no colour, so colour drawing and reading are
    // both switched off for it.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glUniform calls act on the program in use, so each one is made current before its sampler is
    // tied to texture unit 0. The value stays with the program and need not be set again.
    post_->Use();
    glUniform1i(post_->Uniform("uScene"), 0);
    overlay_->Use();
    glUniform1i(overlay_->Uniform("uTexture"), 0);
    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glGenBuffers(1, &overlayEbo_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    // The element buffer binding is stored in the bound vertex array, so binding it here is enough
    // for later draws. The array buffer binding is not; each attribute pointer captures it when it
    // is set.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayEbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), (void*)offsetof(OverlayVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), (void*)offsetof(OverlayVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), (void*)offsetof(OverlayVertex, color));
    glBindVertexArray(0);
    // Triangles are clockwise seen from the front in the game's left-handed space, and the
    // projection maps it to GL's window space without a mirror.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // A window that multisamples by itself needs no stand-in, and could not take its resolve.
    GLint windowSamples = 0;
    // GL_SAMPLES describes the framebuffer bound now, which is the window since the shadow
    // framebuffer was unbound above.
    glGetIntegerv(GL_SAMPLES, &windowSamples);
    if (windowSamples <= 1) glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
}

GLRenderBackend::~GLRenderBackend() {
    // The post objects are made on first use by BindPostTarget, so they may not exist.
    if (postFramebuffer_) {
        glDeleteFramebuffers(1, &postFramebuffer_);
        glDeleteTextures(1, &postColor_);
        glDeleteRenderbuffers(1, &postDepth_);
    }
    scene_.Release();
    postScene_.Release();
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowMap_);
    // The programs are reset by hand because members are destroyed after this body, when End has
    // already marked GL as unavailable.
    shadowDepth_.reset();
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteBuffers(1, &overlayVbo_);
    glDeleteBuffers(1, &overlayEbo_);
    overlay_.reset();
    for (auto& row : surfaces_)
        for (auto& program : row) program.reset();
    post_.reset();
    GLContext::End();
}

void GLRenderBackend::BeginFrame(int width, int height, int samples) {
    stats_ = {};
    width_ = width;
    height_ = height;
    // Zero means no multisampling. A request for 8 with a limit of 4 gives 4, while a request for
    // 1 or an empty window gives 0.
    int wanted = samples > 1 && width > 0 && height > 0 ? std::min(samples, maxSamples_) : 0;
    if (wanted > 1 && !scene_.Bind(width, height, wanted)) {
        Log::Warning("[Renderer] No " + std::to_string(wanted) + "x multisampled frame buffer; drawing without");
        // With the limit at 0 later frames ask for nothing, so a failure is logged once and not
        // every frame.
        maxSamples_ = 0;
        wanted = 0;
    }
    samples_ = wanted > 1 ? wanted : 0;
    sceneDrawn_ = false;
    lastMaterial_ = nullptr;
    // -1 matches no real blend or cull value, so the first material of the frame sets both. The
    // winding has a known start instead: 0 goes with the GL_CW set below.
    lastBlend_ = lastCull_ = -1;
    lastMirrored_ = 0;
    glFrontFace(GL_CW);
}

// Makes sure the mesh has buffers in the current context and that they hold its current data.
// Objects are created once per context and the data is sent again only when the mesh version
// changes, so an unchanged mesh costs two comparisons. Anything that edits a mesh must therefore
// change its version to be seen.
void GLRenderBackend::Upload(Mesh& mesh) {
    // Data from an earlier context is simply replaced; its destructor sees the old generation and
    // leaves the names alone.
    if (!mesh.gpu || mesh.gpu->generation != GLContext::generation()) {
        mesh.gpu = std::make_shared<Mesh::GpuData>();
        mesh.gpu->generation = GLContext::generation();
        glGenVertexArrays(1, &mesh.gpu->vao);
        glGenBuffers(1, &mesh.gpu->vbo);
        glGenBuffers(1, &mesh.gpu->ebo);
        glBindVertexArray(mesh.gpu->vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.gpu->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.gpu->ebo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), (void*)offsetof(Vertex, color));
    }
    auto& gpu = *mesh.gpu;
    if (gpu.version == mesh.version()) return;
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& col = mesh.colors();
    std::vector<Vertex> data(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        Vertex& o = data[i];
        std::memcpy(o.position, &v[i], sizeof(o.position));
        // Normals, uvs and colours may be shorter than the vertex list. Missing ones become up,
        // zero and white, so the layout stays the same for every mesh.
        Vec3 normal = i < n.size() ? n[i] : Vec3::Up();
        std::memcpy(o.normal, &normal, sizeof(o.normal));
        Vec2 t = i < uv.size() ? uv[i] : Vec2{};
        o.uv[0] = t.x;
        o.uv[1] = t.y;
        Color c = i < col.size() ? col[i] : Color::White();
        o.color[0] = Byte(c.r);
        o.color[1] = Byte(c.g);
        o.color[2] = Byte(c.b);
        o.color[3] = Byte(c.a);
    }
    // Binding the vertex array brings back its element buffer, which is why only the array buffer
    // is bound by name. Without this line the index data would go to whichever vertex array was
    // bound last.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(Vertex)), data.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.triangles().size() * sizeof(uint32_t)),
                 mesh.triangles().data(), GL_DYNAMIC_DRAW);
    gpu.indexCount = GLsizei(mesh.triangles().size());
    gpu.version = mesh.version();
}

// Returns the surface program for a shadow kind (0 none, 1 hard, 2 soft) and a fog kind (0 off,
// otherwise the fog mode plus one), building it on first request. Its texture units are fixed
// then: 0 for the material, 1 for the shadow map.
ShaderProgram& GLRenderBackend::Surface(int shadows, int fogMode) {
    auto& slot = surfaces_[shadows][fogMode];
    if (!slot) {
        slot = std::make_unique<ShaderProgram>("Surface", shaders::SurfaceStage(shaders::kSurfaceVertex, shadows, fogMode),
                                              shaders::SurfaceStage(shaders::kSurfaceFragment, shadows, fogMode));
        slot->Use();
        glUniform1i(slot->Uniform("uTexture"), 0);
        glUniform1i(slot->Uniform("uShadowMap"), 1);
    }
    return *slot;
}

// The returned name still belongs to the mesh's GPU data, so callers must not delete it or keep it
// beyond the context.
unsigned GLRenderBackend::VertexArray(Mesh& mesh, int& indexCount) {
    Upload(mesh);
    indexCount = mesh.gpu->indexCount;
    return mesh.gpu->vao;
}

void GLRenderBackend::ApplyMaterial(const Material& m) {
    // Compares addresses, not contents. A material changed between two draws in a row of the same
    // pass keeps its old values until lastMaterial_ is cleared, as Draw does for every camera.
    if (&m == lastMaterial_) return;
    lastMaterial_ = &m;
    int blend = int(m.blend);
    if (blend != lastBlend_) {
        lastBlend_ = blend;
        if (m.blend == BlendMode::Opaque) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        } else {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, m.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            // Blended surfaces still test depth but do not write it, so they are hidden by solid
            // things without hiding what is drawn after them.
            glDepthMask(GL_FALSE);
        }
    }
    int cull = m.doubleSided ? 0 : 1;
    if (cull != lastCull_) {
        lastCull_ = cull;
        if (cull)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
    glActiveTexture(GL_TEXTURE0);
    // Without a texture the white one is bound, so the shader can sample in every case and the
    // material colour comes through unchanged.
    Texture* tex = m.mainTexture ? m.mainTexture.get() : Texture::White().get();
    glBindTexture(GL_TEXTURE_2D, tex->GLHandle());
    glUniform4f(surface_->Uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform4f(surface_->Uniform("uTextureST"), m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                m.mainTextureOffset.y);
    glUniform1f(surface_->Uniform("uLit"), m.lit ? 1.0f : 0.0f);
    glUniform1f(surface_->Uniform("uVertexColors"), m.vertexColors ? 1.0f : 0.0f);
    glUniform1f(surface_->Uniform("uFog"), m.fog ? 1.0f : 0.0f);
    glUniform1f(surface_->Uniform("uSelfLit"), m.blend == BlendMode::Opaque ? RenderSettings::selfIllumination : 0.0f);
    // Added light fades to nothing in fog rather than to the fog colour.
    Color fc = m.blend == BlendMode::Additive ? Color::Black() : RenderSettings::fogColor;
    glUniform3f(surface_->Uniform("uFogColor"), fc.r, fc.g, fc.b);
}

// Draws one mesh with the surface program Draw has made current. ApplyMaterial and the winding
// check skip GL calls when nothing changed, so runs of draws with the same material are cheap.
// identityModel promises that model is the identity and saves the matrix inverse and the mirror
// test.
void GLRenderBackend::DrawMesh(Mesh& mesh, const Material& material, const Mat4& model, bool identityModel) {
    if (mesh.empty()) return;
    Upload(mesh);
    ApplyMaterial(material);
    glUniformMatrix4fv(surface_->Uniform("uModel"), 1, GL_FALSE, model.Data());
    float normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (!identityModel) NormalMatrix(model, normal);
    // A mirroring scale turns the winding round on screen.
    bool mirrored = !identityModel && MeshCombiner::Mirrors(model);
    if (int(mirrored) != lastMirrored_) {
        lastMirrored_ = int(mirrored);
        // Without the swap, back-face culling would remove the front of a mirrored mesh and show
        // its inside.
        glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
    glUniformMatrix3fv(surface_->Uniform("uNormalMatrix"), 1, GL_FALSE, normal);
    glBindVertexArray(mesh.gpu->vao);
    glDrawElements(GL_TRIANGLES, mesh.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += mesh.gpu->indexCount / 3;
}

void GLRenderBackend::DrawItems(const std::vector<DrawItem>& items) {
    for (const auto& item : items)
        if (item.mesh && item.material) DrawMesh(*item.mesh, *item.material, item.model, false);
}

// Prepares the off-screen picture an effect camera draws into and leaves it bound. On false, Draw
// sends the camera straight to its target without the effect.
bool GLRenderBackend::BindPostTarget(int width, int height) {
    if (!postFramebuffer_) {
        glGenFramebuffers(1, &postFramebuffer_);
        glGenTextures(1, &postColor_);
        glGenRenderbuffers(1, &postDepth_);
    }
    // Storage is rebuilt only when the size changes. Effect cameras of different sizes share this
    // one buffer, so each switch between them allocates again.
    if (width != postWidth_ || height != postHeight_) {
        postWidth_ = width;
        postHeight_ = height;
        glBindTexture(GL_TEXTURE_2D, postColor_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, postDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, postFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, postColor_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, postDepth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, postFramebuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    // Multisampled, the camera draws into a twin of the picture that RunPost resolves first.
    postSampled_ = samples_ && postScene_.Bind(width, height, samples_);
    // Without the multisampled twin the plain framebuffer must be current, and the attempt to bind
    // the twin may have changed the binding.
    if (!postSampled_) glBindFramebuffer(GL_FRAMEBUFFER, postFramebuffer_);
    return true;
}

void GLRenderBackend::BindWindowTarget() {
    // The flag tells ResolveScene that scene_ holds a picture; a frame that never gets here has
    // nothing to copy to the window.
    if (samples_ && scene_.Bind(width_, height_, samples_)) {
        sceneDrawn_ = true;
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GLRenderBackend::ResolveScene() {
    if (!sceneDrawn_) return;
    // Cleared before the copy, so the call in EndFrame does nothing when BeginOverlay has already
    // resolved.
    sceneDrawn_ = false;
    // A scissor rectangle also clips framebuffer copies, so one left on by a camera would cut the
    // picture.
    glDisable(GL_SCISSOR_TEST);
    scene_.ResolveInto(0);
}

void GLRenderBackend::DrawShadowMap(const ShadowState& shadow) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // glClear obeys the depth mask, and a blended material may have left it off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Faces turned to the sun cast, as they show to the camera: a closed shape casts with half its
    // faces (a software rasteriser pays for every face that covers the map), a double-sided
    // surface with both. Pushed back a little against shadow acne.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    shadowDepth_->Use();
    glUniformMatrix4fv(shadowDepth_->Uniform("uLightViewProjection"), 1, GL_FALSE, shadow.lightViewProjection.Data());
    // Local copies of the state, starting at a value that matches nothing, so the first caster
    // sets both culling and winding.
    int cull = -1, mirrored = -1;
    for (const DrawItem& item : shadow.casters) {
        if (!item.mesh || item.mesh->empty()) continue;
        Upload(*item.mesh);
        // A caster without a material counts as single-sided.
        if (int c = item.material && item.material->doubleSided ? 0 : 1; c != cull) {
            cull = c;
            if (cull)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        if (int m = MeshCombiner::Mirrors(item.model) ? 1 : 0; m != mirrored) {
            mirrored = m;
            glFrontFace(mirrored ? GL_CCW : GL_CW);
        }
        glUniformMatrix4fv(shadowDepth_->Uniform("uModel"), 1, GL_FALSE, item.model.Data());
        glBindVertexArray(item.mesh->gpu->vao);
        glDrawElements(GL_TRIANGLES, item.mesh->gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glFrontFace(GL_CW);
    // Matches the GL_CW just restored. Culling and blending were changed behind the caches, so
    // those go back to unknown and the next material sets them again.
    lastMirrored_ = 0;
    lastCull_ = lastBlend_ = -1;
    lastMaterial_ = nullptr;
}

// Renders one camera from start to finish. The shadow map comes first because it binds its own
// framebuffer and viewport, which the target set up afterwards replaces. State left by an earlier
// camera is not relied on: depth writes, blending and material are set anew before the clear.
void GLRenderBackend::Draw(const RenderPass& pass) {
    ++stats_.cameras;
    if (pass.shadow.enabled) DrawShadowMap(pass.shadow);
    Rect r = pass.view.pixelRect;
    // At least one pixel each way, so the post buffer has a valid size and RunPost can divide by
    // it.
    int x = int(r.x), y = int(r.y), w = std::max(1, int(r.width)), h = std::max(1, int(r.height));
    bool post = pass.postEffect && BindPostTarget(w, h);
    if (post) {
        // The camera draws at the origin of the post buffer, then the pass puts it in place.
        glViewport(0, 0, w, h);
        glDisable(GL_SCISSOR_TEST);
    } else {
        if (!pass.target || !pass.target->Bind()) BindWindowTarget();
        glViewport(x, y, w, h);
        // glClear ignores the viewport but obeys the scissor, so this keeps a camera's clear
        // inside its own rectangle and spares the cameras beside it.
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
    }
    glDepthMask(GL_TRUE);
    lastBlend_ = -1;
    lastMaterial_ = nullptr;
    GLbitfield clear = 0;
    // With an effect both colour and depth are cleared whatever the flags say, since the post
    // buffer may still hold another camera's picture.
    if (pass.clearFlags == ClearFlags::Skybox || pass.clearFlags == ClearFlags::SolidColor || post) {
        clear |= GL_COLOR_BUFFER_BIT;
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
    }
    if (pass.clearFlags != ClearFlags::Nothing || post) clear |= GL_DEPTH_BUFFER_BIT;
    if (clear) glClear(clear);

    // Shadows need both the map and the sun; with either off the variant is 0. Soft shadows with
    // the first fog mode (value 0) give Surface(2, 1).
    int shadows = !pass.shadow.enabled || !pass.sun.enabled ? 0 : pass.shadow.soft ? 2 : 1;
    surface_ = &Surface(shadows, RenderSettings::fog ? int(RenderSettings::fogMode) + 1 : 0);
    surface_->Use();
    Mat4 vp = pass.view.ViewProjection();
    glUniformMatrix4fv(surface_->Uniform("uViewProjection"), 1, GL_FALSE, vp.Data());
    glUniform3f(surface_->Uniform("uEye"), pass.view.position.x, pass.view.position.y, pass.view.position.z);
    // The direction is the way the light travels, and the shader wants the way towards it.
    Vec3 toSun = -pass.sun.direction.Normalized();
    // Sun intensity 0.5 gives the light's plain colour on a face turned to it.
    float k = pass.sun.enabled ? pass.sun.intensity * 2.0f : 0.0f;
    glUniform3f(surface_->Uniform("uToSun"), toSun.x, toSun.y, toSun.z);
    glUniform3f(surface_->Uniform("uSunColor"), pass.sun.color.r * k, pass.sun.color.g * k, pass.sun.color.b * k);
    Color amb = RenderSettings::ambientLight;
    glUniform3f(surface_->Uniform("uAmbient"), amb.r, amb.g, amb.b);
    float fogParams[3] = {RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fogDensity};
    glUniform3fv(surface_->Uniform("uFogParams"), 1, fogParams);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // Back to unit 0, so later texture binds do not replace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    if (shadows) {
        glUniformMatrix4fv(surface_->Uniform("uShadowMatrix"), 1, GL_FALSE, pass.shadow.lightViewProjection.Data());
        glUniform1f(surface_->Uniform("uShadowStrength"), pass.shadow.strength);
        glUniform1f(surface_->Uniform("uShadowOffset"), pass.shadow.normalOffset);
        glUniform2f(surface_->Uniform("uShadowTexel"), 1.0f / kShadowMapSize, 1.0f / kShadowMapSize);
    }

    DrawItems(pass.opaque);
    // One callable with an overload for each kind of blended draw, so ForEachBlended can hand over
    // particles and meshes in a single sequence. Particle quads are drawn with the identity
    // matrix, so their vertices must already be in world space.
    struct {
        GLRenderBackend& self;
        void operator()(const ParticleDraw& d) const {
            if (d.quads && d.material) self.DrawMesh(*d.quads, *d.material, Mat4::Identity(), true);
        }
        void operator()(const DrawItem& d) const {
            if (d.mesh && d.material) self.DrawMesh(*d.mesh, *d.material, d.model, false);
        }
    } drawBlended{*this};
    ForEachBlended(pass, drawBlended);
    // The last blended material leaves depth writes off.
    glDepthMask(GL_TRUE);
    if (post) RunPost(pass, x, y, w, h);
    glDisable(GL_SCISSOR_TEST);
}

void GLRenderBackend::RunPost(const RenderPass& pass, int x, int y, int w, int h) {
    // The effect samples postColor_, but a multisampled camera drew into the twin, so its picture
    // has to be copied across first. The target is bound afterwards because the copy works on
    // framebuffer bindings.
    if (postSampled_) postScene_.ResolveInto(postFramebuffer_);
    if (!pass.target || !pass.target->Bind()) BindWindowTarget();
    glViewport(x, y, w, h);
    // With the depth test off, depth is neither compared nor written, so the pass covers its
    // rectangle whatever was drawn there before.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    lastBlend_ = lastCull_ = -1;
    lastMaterial_ = nullptr;
    post_->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, postColor_);
    glUniform2f(post_->Uniform("uTexel"), 1.0f / w, 1.0f / h);
    glUniform1f(post_->Uniform("uThreshold"), pass.post.bloomThreshold);
    glUniform1f(post_->Uniform("uBloom"), pass.post.bloomIntensity);
    glUniform1f(post_->Uniform("uSaturation"), pass.post.saturation);
    glUniform1f(post_->Uniform("uContrast"), pass.post.contrast);
    glUniform1f(post_->Uniform("uVignette"), pass.post.vignette);
    // The core profile refuses to draw without a vertex array, even when no attributes are read,
    // so an empty one is bound.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glEnable(GL_DEPTH_TEST);
}

void GLRenderBackend::BeginOverlay() {
    // The overlay goes straight to the window, so the cameras' picture must be there first or the
    // later copy would cover it.
    ResolveScene();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    lastMaterial_ = nullptr;
    lastBlend_ = lastCull_ = -1;
}

void GLRenderBackend::DrawOverlayQuads(const OverlayVertex* vertices, size_t count, Texture* texture) {
    // Four vertices make a quad and leftovers are dropped: 10 vertices give 2 quads, 12 indices
    // and 4 triangles.
    size_t quads = count / 4;
    if (quads == 0) return;
    // Without a depth test, quads drawn later cover earlier ones, so the order of calls is the
    // stacking order. EndFrame turns the test on again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    lastMaterial_ = nullptr;
    lastBlend_ = lastCull_ = -1;
    overlay_->Use();
    glUniform2f(overlay_->Uniform("uScreen"), float(std::max(1, width_)), float(std::max(1, height_)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, (texture ? texture : Texture::White().get())->GLHandle());
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads * 4 * sizeof(OverlayVertex)), vertices, GL_STREAM_DRAW);
    if (quads > overlayQuadCapacity_) {
        // Doubling: a count that creeps up by one a frame does not rebuild the list every frame.
        overlayQuadCapacity_ = std::max(quads, overlayQuadCapacity_ * 2);
        std::vector<uint32_t> indices = QuadIndices(overlayQuadCapacity_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayEbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
    }
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += int(quads * 2);
}

void GLRenderBackend::EndFrame() {
    // Covers frames without an overlay, where nothing has copied the multisampled picture to the
    // window yet.
    ResolveScene();
    glBindVertexArray(0);
    // Whatever an overlay left behind, the next frame starts from known state.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);
    // The rasteriser starts on the frame now, not when the window swaps.
    glFlush();
}

// Reads the window's back buffer as RGBA with the top row first. The picture is there only once
// the scene has been resolved, and its contents are undefined after a swap, so call this between
// EndFrame and the swap.
std::vector<uint8_t> GLRenderBackend::ReadPixels(int& width, int& height) {
    width = width_;
    height = height_;
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    // A window with no width or height gives an empty result, which SaveScreenshot reports as
    // failure.
    if (pixels.empty()) return pixels;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first.
    size_t row = size_t(width) * 4;
    std::vector<uint8_t> line(row);
    // Swaps rows from both ends towards the middle: with height 5, rows 0 and 4, then 1 and 3,
    // while row 2 stays.
    for (int yy = 0; yy < height / 2; ++yy) {
        uint8_t* a = &pixels[yy * row];
        uint8_t* b = &pixels[(height - 1 - yy) * row];
        std::memcpy(line.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, line.data(), row);
    }
    // Blending leaves odd alpha values in the window, which would make parts of a saved picture
    // see-through.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

bool GLRenderBackend::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    auto pixels = ReadPixels(w, h);
    if (pixels.empty()) return false;
    // The stride is w * 4 because ReadPixels packs its rows without gaps.
    return stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4) != 0;
}

}  // namespace eng
