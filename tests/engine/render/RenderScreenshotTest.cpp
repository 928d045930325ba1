// Draws a small scene in a real window (under xvfb-run: Mesa's software rasteriser) and checks
// the colours of the screenshot at places the camera projects known points to.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SceneManager.h"
#include "engine/scene/GameObject.h"

namespace {

using eng::Color;
using eng::Vec3;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // y counts from the bottom, as screen points do.
    Color At(const Vec3& screen) const {
        int x = int(screen.x), y = height - 1 - int(screen.y);
        const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
        return Color::FromBytes(p[0], p[1], p[2]);
    }
};

class RenderScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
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
        eng::RenderSettings::Reset();
    }
    Picture Shoot() {
        auto path = (std::filesystem::temp_directory_path() /
                     ("brakk_render_" + std::to_string(::getpid()) + ".png")).string();
        eng::Renderer::CaptureScreenshot(path);
        engine->RunFrames(1);
        Picture pic;
        int n = 0;
        uint8_t* data = stbi_load(path.c_str(), &pic.width, &pic.height, &n, 4);
        if (data) {
            pic.rgba.assign(data, data + size_t(pic.width) * pic.height * 4);
            stbi_image_free(data);
        }
        std::filesystem::remove(path);
        return pic;
    }
    std::unique_ptr<eng::Engine> engine;
};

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
    ASSERT_EQ(pic.width, 320);
    ASSERT_EQ(pic.height, 240);

    const Color sky(0.3f, 0.5f, 0.8f);
    ExpectColor(pic.At({160, 230, 0}), sky, "sky");

    // The box is turned 45 degrees: its left face looks toward the sun, its right face is
    // edge-on to it and gets ambient light only.
    const float h = 0.70710678f;
    Vec3 litFace = cam->WorldToScreenPoint({-2.5f - h, 1, -h});
    Vec3 shadedFace = cam->WorldToScreenPoint({-2.5f + h, 1, -h});
    ExpectColor(pic.At(litFace), Color(1, 1, 1), "lit face");
    ExpectColor(pic.At(shadedFace), Color(0.2f, 0.2f, 0.2f), "shaded face");

    // Near ground: green lit from above at 35 degrees; far ground: all fog.
    const float up = 0.57735f;  // the sun's height: dot(up, toward the sun)
    ExpectColor(pic.At(cam->WorldToScreenPoint({0, 0, 2})), Color(0.3f, 0.5f, 0.3f) * (0.2f + up), "near ground");
    ExpectColor(pic.At(cam->WorldToScreenPoint({0, 0, 300})), Color(0.8f, 0.75f, 0.6f), "fog far away");

    ExpectColor(pic.At(cam->WorldToScreenPoint({2, 3.5f, 0})), Color(0.65f, 0.25f, 0.4f), "half-transparent red");
    ExpectColor(pic.At(cam->WorldToScreenPoint({4.5f, 3.5f, 0})), Color(0.3f, 1.0f, 0.8f), "additive green");
}

TEST_F(RenderScreenshotTest, CameraViewportAndDepthOrderCompose) {
    // A second camera of higher depth draws into the right half over the first.
    auto* a = eng::GameObject::Create("A")->AddComponent<eng::Camera>();
    a->clearFlags = eng::ClearFlags::SolidColor;
    a->backgroundColor = Color(1, 0, 0);
    auto* b = eng::GameObject::Create("B")->AddComponent<eng::Camera>();
    b->clearFlags = eng::ClearFlags::SolidColor;
    b->backgroundColor = Color(0, 0, 1);
    b->depth = 1;
    b->rect = {0.5f, 0, 0.5f, 1};
    engine->RunFrames(1);
    Picture pic = Shoot();
    ExpectColor(pic.At({40, 120, 0}), Color(1, 0, 0), "left: first camera");
    ExpectColor(pic.At({280, 120, 0}), Color(0, 0, 1), "right: second camera");
    b->depth = -1;  // now drawn first, then covered by the full-screen first camera
    Picture again = Shoot();
    ExpectColor(again.At({280, 120, 0}), Color(1, 0, 0), "right after reordering");
}

}  // namespace
