// Draws a small scene in a real window (under xvfb-run: Mesa's software rasteriser) and checks
// the colours of the screenshot at places the camera projects known points to.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostEffect.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SceneManager.h"
#include "engine/scene/GameObject.h"
#include "support/Screenshot.h"

namespace {

using eng::Color;
using eng::Vec3;

// Screen points from the camera carry a depth; the picture reads x and y.
struct Picture : brakk::test::Screenshot {
    // Hides the base class's At, hence the qualified call; depth is dropped, so a result of
    // WorldToScreenPoint can be passed straight in.
    Color At(const Vec3& screen) const { return Screenshot::At({screen.x, screen.y}); }
};

// Gives each test its own engine with a real 320 x 240 window. The probe positions written as
// plain numbers in the tests depend on that size. The tests keep only raw pointers to the objects
// they create, which must not be used after TearDown has destroyed the engine.
class RenderScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here also skips the test body, but TearDown still runs, with `engine` null;
        // resetting an empty unique_ptr does nothing.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
        eng::EngineConfig c;
        c.headless = false;
        c.width = 320;
        c.height = 240;
        c.contentRoots = {BRAKK_TEST_FIXTURES, BRAKK_CONTENT_DIR};
        engine = std::make_unique<eng::Engine>(c);
    }
    void TearDown() override {
        engine.reset();
        // These settings are static and outlive the engine, so an ambient light set by one test
        // would otherwise carry over into the next.
        eng::RenderSettings::Reset();
    }
    // The braces fill the Screenshot base of Picture with the result. Tests change the scene and
    // call this with no RunFrames between, so they rely on it showing the scene as it is now.
    Picture Shoot() { return {brakk::test::Screenshot::Take(*engine)}; }
    std::unique_ptr<eng::Engine> engine;
};

// The default tolerance is four steps of an 8-bit channel, which absorbs rounding in the picture.
// Alpha is not compared.
void ExpectColor(const Color& got, const Color& want, const char* what, float tolerance = 4.0f / 255.0f) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

TEST_F(RenderScreenshotTest, FixtureSceneShowsSkyLightShadeFogAndBlending) {
    ASSERT_TRUE(engine->scenes().LoadScene("RenderFixture"));
    engine->RunFrames(1);
    eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    Picture pic = Shoot();
    // The size is asserted before any pixel is read, because the fixed probes below only make
    // sense in a picture of this size.
    ASSERT_EQ(pic.width, 320);
    ASSERT_EQ(pic.height, 240);

    const Color sky(0.3f, 0.5f, 0.8f);
    ExpectColor(pic.At({160, 230, 0}), sky, "sky");

    // The box is turned 45 degrees: its left face looks toward the sun, its right face is
    // edge-on to it and gets ambient light only.
    const float h = 0.70710678f;
    // Both points lie 1 unit from (-2.5, 1, 0) along a face's normal, (-h, 0, -h) or (h, 0, -h),
    // which puts them at x = -3.21 and x = -1.79 with z = -0.71.
    Vec3 litFace = cam->WorldToScreenPoint({-2.5f - h, 1, -h});
    Vec3 shadedFace = cam->WorldToScreenPoint({-2.5f + h, 1, -h});
    // The sun stands toward (-1, 1, -1) / sqrt(3), so its dot product with this face's normal is 2
    // x 0.7071 x 0.57735 = 0.816. With 0.2 ambient that makes 1.016, which the picture caps at 1.
    // For the other face the two terms cancel and only the 0.2 remains.
    ExpectColor(pic.At(litFace), Color(1, 1, 1), "lit face");
    ExpectColor(pic.At(shadedFace), Color(0.2f, 0.2f, 0.2f), "shaded face");

    // Near ground: green lit from above at 35 degrees, but only ambient light where the box stands
    // between it and the sun (full shadow strength); far ground: all fog.
    const float up = 0.57735f;  // the sun's height: dot(up, toward the sun)
    const Color grass(0.3f, 0.5f, 0.3f);
    // The ground's normal points straight up, so the factor is 0.2 + 0.577 = 0.777, giving about
    // (0.23, 0.39, 0.23).
    ExpectColor(pic.At(cam->WorldToScreenPoint({2, 0, -4})), grass * (0.2f + up), "near ground in the sun");
    // Going from this point toward the sun, 1.8 along each axis leads to (-1.8, 1.8, 0.2), which
    // is inside a box 2 units wide centred at (-2.5, 1, 0).
    ExpectColor(pic.At(cam->WorldToScreenPoint({0, 0, 2})), grass * 0.2f, "ground in the box's shadow");
    ExpectColor(pic.At(cam->WorldToScreenPoint({0, 0, 300})), Color(0.8f, 0.75f, 0.6f), "fog far away");

    // Half red over half sky: 0.5 x (1, 0, 0) + 0.5 x (0.3, 0.5, 0.8) = (0.65, 0.25, 0.4). This
    // holds only if the sky is drawn before the transparent surface.
    ExpectColor(pic.At(cam->WorldToScreenPoint({2, 3.5f, 0})), Color(0.65f, 0.25f, 0.4f), "half-transparent red");
    // Adding leaves the sky's red 0.3 and blue 0.8 untouched and lifts only green, from 0.5 to the
    // limit of 1.
    ExpectColor(pic.At(cam->WorldToScreenPoint({4.5f, 3.5f, 0})), Color(0.3f, 1.0f, 0.8f), "additive green");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "every call of the frame was valid";
}

TEST_F(RenderScreenshotTest, CameraViewportAndDepthOrderCompose) {
    // A second camera of higher depth draws into the right half over the first.
    auto* a = eng::GameObject::Create("A")->AddComponent<eng::Camera>();
    // No geometry is needed: each camera's clear colour marks the area it covers.
    a->clearFlags = eng::ClearFlags::SolidColor;
    a->backgroundColor = Color(1, 0, 0);
    auto* b = eng::GameObject::Create("B")->AddComponent<eng::Camera>();
    b->clearFlags = eng::ClearFlags::SolidColor;
    b->backgroundColor = Color(0, 0, 1);
    b->depth = 1;
    // The rectangle is in fractions of the window: x from 0.5 with width 0.5 is pixels 160 to 319,
    // so the probe at 280 is inside and the one at 40 is outside.
    b->rect = {0.5f, 0, 0.5f, 1};
    engine->RunFrames(1);
    Picture pic = Shoot();
    ExpectColor(pic.At({40, 120, 0}), Color(1, 0, 0), "left: first camera");
    ExpectColor(pic.At({280, 120, 0}), Color(0, 0, 1), "right: second camera");
    // The order has to be worked out again from the current depths for each picture; an order kept
    // from the first one would leave the right half blue.
    b->depth = -1;  // now drawn first, then covered by the full-screen first camera
    Picture again = Shoot();
    ExpectColor(again.At({280, 120, 0}), Color(1, 0, 0), "right after reordering");
}

}  // namespace

namespace {

TEST_F(RenderScreenshotTest, DynamicMeshShowsWhatCodeWroteThisFrame) {
    auto* cam = eng::GameObject::Create("Cam")->AddComponent<eng::Camera>();
    cam->clearFlags = eng::ClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 0);
    cam->transform().SetPosition({0, 0, -10});
    auto* g = eng::GameObject::Create("Skid");
    auto* filter = g->AddComponent<eng::MeshFilter>();
    auto* r = g->AddComponent<eng::MeshRenderer>();
    // The scene has no light, so the material is unlit and takes its colour from the vertices; the
    // picture then shows exactly the values passed to SetColors.
    r->material().lit = false;
    r->material().vertexColors = true;
    // Rewrites the renderer's own mesh in place. Clear comes first so that nothing of the former
    // shape is left when the new arrays go in. The two triangles share the diagonal 0-2 and are
    // wound the same way, so both face the camera.
    auto strip = [&](float x0, float x1, Color c) {
        eng::Mesh& m = filter->mesh();
        m.Clear();
        m.SetVertices({{x0, -1, 0}, {x0, 1, 0}, {x1, 1, 0}, {x1, -1, 0}});
        m.SetColors({c, c, c, c});
        m.SetTriangles({0, 1, 2, 0, 2, 3});
    };
    strip(-4, -2, Color(1, 1, 0));
    Picture first = Shoot();
    // The probes are the middles of the two strips, x from -4 to -2 and from 2 to 4. The camera
    // does not move, so one projection serves both pictures.
    Vec3 left = cam->WorldToScreenPoint({-3, 0, 0}), right = cam->WorldToScreenPoint({3, 0, 0});
    ExpectColor(first.At(left), Color(1, 1, 0), "first shape");
    // Only the contents change, while the mesh object and its vertex count stay the same, so the
    // new data must reach the graphics card without either of those as a hint.
    strip(2, 4, Color(0, 1, 1));
    Picture second = Shoot();
    ExpectColor(second.At(left), Color(0, 0, 0), "old shape gone");
    ExpectColor(second.At(right), Color(0, 1, 1), "new shape and colours");
}

TEST_F(RenderScreenshotTest, CameraIntoRenderTextureFeedsAMaterial) {
    auto* mapCam = eng::GameObject::Create("MapCamera")->AddComponent<eng::Camera>();
    mapCam->clearFlags = eng::ClearFlags::SolidColor;
    mapCam->backgroundColor = Color(1, 0.5f, 0);
    mapCam->SetTargetTexture(std::make_shared<eng::RenderTexture>(64, 64));
    // The lower depth makes this camera draw before the one that shows its texture.
    mapCam->depth = -1;
    auto* cam = eng::GameObject::Create("Cam")->AddComponent<eng::Camera>();
    cam->clearFlags = eng::ClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 0);
    cam->transform().SetPosition({0, 0, -3});
    auto* screen = eng::GameObject::Create("Screen");
    screen->AddComponent<eng::MeshFilter>()->SetMesh(eng::Primitives::Shared(eng::PrimitiveType::Quad));
    auto* r = screen->AddComponent<eng::MeshRenderer>();
    r->material().lit = false;
    // The material refers to the texture the map camera draws into, not to a copy, so later frames
    // of that camera show up without further calls.
    r->material().mainTexture = mapCam->targetTexture()->texture();
    engine->RunFrames(1);
    Picture pic = Shoot();
    // The colour is stored in one picture and sampled into another before it is read, so a little
    // more rounding is allowed than usual.
    ExpectColor(pic.At(cam->WorldToScreenPoint({0, 0, 0})), Color(1, 0.5f, 0), "the map camera's picture", 6.0f / 255);
    ExpectColor(pic.At({5, 5, 0}), Color(0, 0, 0), "around it");
}

TEST_F(RenderScreenshotTest, PostEffectRunsOnlyAtTheTopQualityLevel) {
    auto* cam = eng::GameObject::Create("Cam")->AddComponent<eng::Camera>();
    cam->clearFlags = eng::ClearFlags::SolidColor;
    cam->backgroundColor = Color(0.5f, 0.5f, 0.5f);
    cam->gameObject().AddComponent<eng::PostEffect>();
    // The effect component is present and enabled here, so only the level can be what keeps it
    // from running.
    eng::QualitySettings::SetQualityLevel("Good");
    Picture plain = Shoot();
    eng::QualitySettings::SetQualityLevel("Fantastic");
    Picture graded = Shoot();
    ExpectColor(plain.At({2, 2, 0}), Color(0.5f, 0.5f, 0.5f), "no effect below the top level");
    // The probe is 2 pixels from the corner. A drop from 0.5 to below 0.45 is about 13 steps of
    // 255, well beyond the tolerance used for unchanged colours.
    EXPECT_LT(graded.At({2, 2, 0}).r, 0.45f) << "the vignette darkens the corners";
    // The level is still "Fantastic", so this isolates the component's own switch: the effect
    // needs both.
    cam->gameObject().GetComponent<eng::PostEffect>()->SetEnabled(false);
    Picture off = Shoot();
    ExpectColor(off.At({2, 2, 0}), Color(0.5f, 0.5f, 0.5f), "effect component switched off");
}

TEST_F(RenderScreenshotTest, ShaderThatFailsToCompileReportsTheCompilersMessage) {
    try {
        // The vertex stage is valid and the fragment stage uses an undeclared name, so the error
        // has to come from the second compile. Compiling needs a live GL context, which the
        // fixture's window provides.
        eng::ShaderProgram broken("Broken", "void main() { gl_Position = vec4(0.0); }",
                                  "out vec4 c; void main() { c = undefinedThing; }");
        FAIL() << "a broken shader compiled";
    } catch (const std::runtime_error& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("\"Broken\" (fragment) failed to compile: "), std::string::npos) << message;
        // The wording of compiler messages differs between drivers, so only the offending
        // identifier is looked for.
        EXPECT_NE(message.find("undefinedThing"), std::string::npos) << "the compiler's own words: " << message;
    }
}

}  // namespace

namespace {

TEST_F(RenderScreenshotTest, OverlayPassDrawsTexturedQuadsOverTheCamerasInWindowPixels) {
    auto* cam = eng::GameObject::Create("Cam")->AddComponent<eng::Camera>();
    cam->clearFlags = eng::ClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 1);
    // 2 x 1 picture, top row first as the interface toolkit keeps it: red | green.
    const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255};
    auto picture = eng::Texture::FromRGBA(2, 1, px);
    // With point sampling each half of the quad takes a single texel: x = 20 gives u = (20 - 10) /
    // 80 = 0.125, the red one, and x = 80 gives 0.875, the green one.
    picture->filter = eng::FilterMode::Point;
    int calls = 0;
    // The pass captures `calls` and `picture` by reference, so it must be removed before this
    // function returns; the engine lives on until TearDown.
    int id = eng::Renderer::AddOverlayPass([&](int w, int h) {
        ++calls;
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 240);
        const eng::OverlayVertex quad[] = {
            {{10, 10}, {0, 0}, Color::White()}, {{10, 50}, {0, 1}, Color::White()},
            {{90, 50}, {1, 1}, Color::White()}, {{90, 10}, {1, 0}, Color::White()},
            // Half-transparent white without a texture, over the blue.
            {{200, 200}, {0, 0}, Color(1, 1, 1, 0.5f)}, {{200, 230}, {0, 1}, Color(1, 1, 1, 0.5f)},
            {{230, 230}, {1, 1}, Color(1, 1, 1, 0.5f)}, {{230, 200}, {1, 0}, Color(1, 1, 1, 0.5f)},
        };
        // The count is in vertices, four to a quad, listed in order around its edge. White vertex
        // colours leave the texture's colours unchanged.
        eng::Renderer::DrawOverlayQuads(quad, 4, picture.get());
        eng::Renderer::DrawOverlayQuads(quad + 4, 4, nullptr);
    });
    Picture pic = Shoot();
    eng::Renderer::RemoveOverlayPass(id);
    // The size checks sit inside the callback and would pass unnoticed if it were never called.
    EXPECT_GE(calls, 1);
    ExpectColor(pic.At({20, 30, 0}), Color(1, 0, 0), "left half of the picture");
    ExpectColor(pic.At({80, 30, 0}), Color(0, 1, 0), "right half of the picture");
    // Half white over blue (0, 0, 1): red and green become 0.5 x 1 + 0.5 x 0 = 0.5, and blue stays
    // 0.5 + 0.5 = 1.
    ExpectColor(pic.At({215, 215, 0}), Color(0.5f, 0.5f, 1), "blended");
    ExpectColor(pic.At({150, 120, 0}), Color(0, 0, 1), "untouched");
}

}  // namespace

namespace {

TEST_F(RenderScreenshotTest, SunShadowsFollowStrengthQualityLevelAndTheLightsSetting) {
    eng::RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f);
    auto* cam = eng::GameObject::Create("Cam")->AddComponent<eng::Camera>();
    cam->transform().SetPosition({0, 6, -12});
    cam->transform().SetEulerAngles({30, 0, 0});
    auto* sun = eng::GameObject::Create("SunLight")->AddComponent<eng::Light>();
    sun->transform().SetEulerAngles({90, 0, 0});  // straight down
    sun->intensity = 0.25f;                         // adds 0.5 on a face turned to it
    sun->shadowStrength = 0.5f;
    auto box = [](const char* name, Vec3 at, Vec3 size) {
        auto* g = eng::GameObject::Create(name);
        g->transform().SetPosition(at);
        g->transform().SetLocalScale(size);
        g->AddComponent<eng::MeshFilter>()->SetMesh(eng::Primitives::Shared(eng::PrimitiveType::Box));
        g->AddComponent<eng::MeshRenderer>();
        return g;
    };
    // Centred at y = -0.5 and 1 high, so its top face is at y = 0, the height of the probes below.
    box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    // Spans x from -1 to 1 and y from 2 to 4, so a vertical sun shades the origin but not x = 4.
    // The camera still sees the origin: its line of sight is at y = 0.5 when it passes z = -1,
    // below the box.
    box("Floating", {0, 3, 0}, {2, 2, 2});
    engine->RunFrames(1);
    const Vec3 under = cam->WorldToScreenPoint({0, 0, 0}), beside = cam->WorldToScreenPoint({4, 0, 0});
    const Color white(1, 1, 1);  // renderers given no look
    // Hard at "Simple", soft at "Fantastic": the same shade away from the shadow's edge.
    for (const char* level : {"Simple", "Fantastic"}) {
        eng::QualitySettings::SetQualityLevel(level);
        Picture half = Shoot();
        ExpectColor(half.At(beside), white * 0.7f, level);
        // Strength 0.5 takes away half of the sun's 0.5 and none of the ambient light: 0.2 + 0.25
        // = 0.45, against 0.7 in the open.
        ExpectColor(half.At(under), white * (0.2f + 0.5f * 0.5f), level);
    }
    eng::QualitySettings::SetQualityLevel("Fastest");
    ExpectColor(Shoot().At(under), white * 0.7f, "no shadows at this quality");
    // Shadows must be on at the chosen level again, or the light's own setting could not be told
    // apart from the level's.
    eng::QualitySettings::SetQualityLevel("Fantastic");
    sun->shadows = eng::LightShadows::None;
    ExpectColor(Shoot().At(under), white * 0.7f, "a light that casts none");
}

// Sun straight down: a one-sided surface casts from the side it shows, a double-sided one from
// both, and a mirrored box (its faces wound the other way) like any box.
TEST_F(RenderScreenshotTest, SurfacesCastShadowsFromTheSidesTheyShow) {
    eng::RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f);
    auto* cam = eng::GameObject::Create("Cam")->AddComponent<eng::Camera>();
    cam->transform().SetPosition({0, 8, -14});
    cam->transform().SetEulerAngles({35, 0, 0});
    auto* sun = eng::GameObject::Create("SunLight")->AddComponent<eng::Light>();
    sun->transform().SetEulerAngles({90, 0, 0});
    sun->intensity = 0.25f;
    // At full strength a shadow leaves only the ambient 0.2, far from the 0.7 of open ground, so
    // each case below has a clear answer.
    sun->shadowStrength = 1;
    auto shape = [](eng::PrimitiveType type, Vec3 at, Vec3 angles, Vec3 scale, bool doubleSided) {
        auto* g = eng::GameObject::Create("Caster");
        g->transform().SetPosition(at);
        g->transform().SetEulerAngles(angles);
        g->transform().SetLocalScale(scale);
        g->AddComponent<eng::MeshFilter>()->SetMesh(eng::Primitives::Shared(type));
        g->AddComponent<eng::MeshRenderer>()->material().doubleSided = doubleSided;
    };
    shape(eng::PrimitiveType::Box, {0, -0.5f, 0}, {0, 0, 0}, {40, 1, 40}, false);
    struct Case {
        const char* what;
        eng::PrimitiveType type;
        Vec3 at, angles, scale;
        bool doubleSided, casts;
    };
    const Case cases[] = {
        {"a plane facing the sun", eng::PrimitiveType::Plane, {-5, 3, 0}, {0, 0, 0}, {0.2f, 1, 0.2f}, false, true},
        {"a plane facing away", eng::PrimitiveType::Plane, {0, 3, 0}, {180, 0, 0}, {0.2f, 1, 0.2f}, false, false},
        {"a double-sided plane facing away", eng::PrimitiveType::Plane, {5, 3, 0}, {180, 0, 0}, {0.2f, 1, 0.2f}, true, true},
        {"a mirrored box", eng::PrimitiveType::Box, {0, 3, 5}, {0, 0, 0}, {-2, 2, 2}, false, true},
    };
    // All shapes stand in one scene and are judged from one picture, so they are spaced apart in x
    // or z to keep each shadow clear of the other probes.
    for (const Case& c : cases) shape(c.type, c.at, c.angles, c.scale, c.doubleSided);
    eng::QualitySettings::SetQualityLevel("Simple");
    Picture pic = Shoot();
    for (const Case& c : cases) {
        // With the sun vertical, the shadow falls directly below its caster: the shape at (5, 3,
        // 0) is probed at (5, 0, 0).
        Color ground = pic.At(cam->WorldToScreenPoint({c.at.x, 0, c.at.z}));
        ExpectColor(ground, Color(1, 1, 1) * (c.casts ? 0.2f : 0.7f), c.what);
    }
}

}  // namespace

namespace {

// A white triangle on black: drawn with one sample per pixel, every pixel is one or the other;
// multisampled, the pixels its slanted edges cross take shades between. The camera's picture
// goes straight to the window, or through a post effect set to change nothing.
TEST_F(RenderScreenshotTest, MultisamplingShadesSlantedEdgesAtLevelsThatAskForIt) {
    auto* cam = eng::GameObject::Create("Cam")->AddComponent<eng::Camera>();
    cam->clearFlags = eng::ClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 0);
    cam->transform().SetPosition({0, 0, -10});
    auto* post = cam->gameObject().AddComponent<eng::PostEffect>();
    post->bloomIntensity = post->vignette = 0;
    post->saturation = post->contrast = 1;
    auto* g = eng::GameObject::Create("Triangle");
    eng::Mesh& m = g->AddComponent<eng::MeshFilter>()->mesh();
    // No edge is horizontal or vertical, so each one cuts through pixels at changing positions.
    // The origin is inside: at y = 0 the triangle runs from about x = -1.6 to 1.86.
    m.SetVertices({{-3, -2, 0}, {0.5f, 3, 0}, {3, -2.5f, 0}});
    m.SetTriangles({0, 1, 2});
    auto* r = g->AddComponent<eng::MeshRenderer>();
    r->material().lit = false;
    r->material().doubleSided = true;
    // Steps through the RGBA bytes a pixel at a time and reads red only, which is enough for a
    // picture of greys. The limits 40 and 215 leave out values that are merely rounded away from
    // black or white.
    auto betweenShades = [](const Picture& pic) {
        int count = 0;
        for (size_t i = 0; i < pic.rgba.size(); i += 4) count += pic.rgba[i] > 40 && pic.rgba[i] < 215 ? 1 : 0;
        return count;
    };
    struct Case {
        const char* level;
        bool postEffect;
        bool soft;
    };
    for (const Case& c : {Case{"Fastest", false, false}, Case{"Fantastic", false, true}, Case{"Fantastic", true, true}}) {
        eng::QualitySettings::SetQualityLevel(c.level);
        // Guards the premise of the case: if a level's sample count were changed, the test stops
        // here and not at a puzzling pixel count.
        ASSERT_EQ(eng::QualitySettings::current().antiAliasing > 1, c.soft) << c.level;
        post->SetEnabled(c.postEffect);
        Picture pic = Shoot();
        ASSERT_EQ(pic.width, 320);
        ExpectColor(pic.At(cam->WorldToScreenPoint({0, 0, 0})), Color(1, 1, 1), "inside");
        // For a 60 degree view a unit covers about 21 pixels at this distance, so the three edges
        // cross roughly 340 rows or columns; 200 leaves room for crossings whose shade is too
        // close to black or white to count.
        if (c.soft)
            EXPECT_GT(betweenShades(pic), 200) << c.level << (c.postEffect ? " through the post effect" : "");
        else
            EXPECT_EQ(betweenShades(pic), 0) << c.level;
        // Asked in each round, so an invalid call is reported with the level that made it.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.level;
    }
}

}  // namespace
