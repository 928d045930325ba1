// The interface fixture scene in a real window (under xvfb-run: Mesa's software rasteriser): every
// widget over a jointed figure walking in front of the camera, checked at known pixels.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SceneManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace eng;

namespace {

// A decoded screenshot with four bytes per pixel, top row first. The pixels stay empty when the
// file cannot be loaded, and At does no bounds check, so coordinates must lie inside the picture.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // y counts from the bottom, as screen points do.
    Color At(int x, int y) const {
        // Turns y over to match the stored rows: in a picture 480 high, y = 5 reads row 474. The
        // cast comes before the multiplication so that the index is computed as size_t.
        const uint8_t* p = &rgba[(size_t(height - 1 - y) * width + x) * 4];
        return Color::FromBytes(p[0], p[1], p[2]);
    }
    Color At(Vec2 p) const { return At(int(p.x), int(p.y)); }
};

// The default tolerance is five steps of an 8-bit channel. Alpha is not compared, as Picture::At
// does not pass it on.
void ExpectColor(const Color& got, const Color& want, const char* what, float tolerance = 5.0f / 255.0f) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

class UiScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp with engine still null. The test body does not run then, and
        // resetting a null pointer in TearDown does nothing.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
        EngineConfig c;
        c.headless = false;
        c.width = 640;
        c.height = 480;
        c.contentRoots = {BRAKK_TEST_FIXTURES, BRAKK_BUILD_CONTENT_DIR, BRAKK_CONTENT_DIR};
        engine = std::make_unique<Engine>(c);
    }
    void TearDown() override { engine.reset(); }
    Picture Shoot(const std::string& name) {
        // The process id keeps test processes running side by side from overwriting each other's
        // pictures.
        auto path = (std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()) + ".png")).string();
        // The request has to come before the frame that fulfils it, and the file can only be read
        // after that frame. Each shot therefore also moves the scene on by one frame.
        Renderer::CaptureScreenshot(path);
        engine->RunFrames(1);
        Picture pic;
        int n = 0;
        // Asking for 4 channels makes stb_image deliver RGBA whatever the file holds, which the
        // size passed to assign depends on. The file's own channel count goes to n and is not
        // used.
        uint8_t* data = stbi_load(path.c_str(), &pic.width, &pic.height, &n, 4);
        if (data) {
            pic.rgba.assign(data, data + size_t(pic.width) * pic.height * 4);
            stbi_image_free(data);
        }
        // Kept when asked for, to look at.
        if (!std::getenv("BRAKK_KEEP_SCREENSHOTS")) std::filesystem::remove(path);
        return pic;
    }
    // Neither this nor Area checks the result of Find, so the name must exist in the loaded scene.
    // The rectangle comes from the layout, so run a frame after loading before asking for it.
    Vec2 Centre(const char* name) { return GameObject::Find(name)->GetComponent<RectTransform>()->worldRect().Center(); }
    Rect Area(const char* name) { return GameObject::Find(name)->GetComponent<RectTransform>()->worldRect(); }
    std::unique_ptr<Engine> engine;
};

TEST_F(UiScreenshotTest, FixtureShowsEveryWidgetOverTheWalkingFigure) {
    ASSERT_TRUE(engine->scenes().LoadScene("UiFixture"));
    // The map shows what a second camera sees.
    auto map = std::make_shared<RenderTexture>(64, 48);
    // The camera draws into this texture and the Map image shows it, so the one colour checked at
    // the centre of Map covers both steps.
    GameObject::Find("MapCamera")->GetComponent<Camera>()->SetTargetTexture(map);
    GameObject::Find("Map")->GetComponent<RawImage>()->SetTexture(map->texture());
    GameObject::Find("Figure")->GetComponent<Animator>()->SetBool("Walk", true);
    engine->RunFrames(2);
    Picture first = Shoot("brakk_ui_a");
    // Fatal, so that no pixel is read from a picture without the expected width.
    ASSERT_EQ(first.width, 640);

    const Color background{0.1f, 0.15f, 0.3f};
    ExpectColor(first.At(320, 5), background, "background at the bottom edge");
    ExpectColor(first.At(Centre("Plain")), {0.2f, 0.8f, 0.3f}, "plain image");
    // Halfway from the background to white is 0.55, 0.575, 0.65.
    ExpectColor(first.At(Centre("Faded")), Color::Lerp(background, Color::White(), 0.5f), "half-alpha group", 8.0f / 255);
    ExpectColor(first.At(Centre("Star")), {1, 0.92f, 0.016f}, "star icon centre");
    Rect star = Area("Star");
    ExpectColor(first.At(int(star.x + 2), int(star.y + 2)), background, "star icon's clear corner");

    Rect bar = Area("HealthBack");
    // A quarter and three quarters along the bar are both well away from the end of the fill in
    // the middle.
    ExpectColor(first.At(int(bar.x + bar.width * 0.25f), int(bar.Center().y)), {0.9f, 0.1f, 0.1f}, "filled half");
    ExpectColor(first.At(int(bar.x + bar.width * 0.75f), int(bar.Center().y)), {0.15f, 0.15f, 0.15f}, "empty half");

    // Three quarters clockwise from the top: the top left quarter stays empty.
    Rect timer = Area("Timer");
    // Going 15 percent of the size from the centre on both axes lands inside a single quarter,
    // clear of the lines between them. Adding to y goes up, so the first sample is top left and
    // the second bottom right.
    Vec2 tc = timer.Center();
    ExpectColor(first.At(int(tc.x - timer.width * 0.15f), int(tc.y + timer.height * 0.15f)), background, "radial gap");
    ExpectColor(first.At(int(tc.x + timer.width * 0.15f), int(tc.y - timer.height * 0.15f)), {0.2f, 0.9f, 0.9f},
                "radial filled");

    ExpectColor(first.At(Centre("Map")), {1, 0.5f, 0}, "map camera's picture");
    // The panel is sliced: a dark outline at its edge, its fill inside.
    Rect panel = Area("Panel");
    ExpectColor(first.At(int(panel.Center().x), int(panel.y + 1)), {0.055f, 0.06f, 0.065f}, "panel outline", 12.0f / 255);

    // The title is white text with a black outline: both show up inside its rectangle.
    Rect title = Area("Title");
    int white = 0, black = 0;
    for (int y = int(title.y); y < int(title.YMax()); ++y)
        for (int x = int(title.x); x < int(title.XMax()); ++x) {
            Color c = first.At(x, y);
            // Each condition adds 0 or 1, so the sums count pixels; greys between the two limits
            // count for neither.
            white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
            black += c.r < 0.08f && c.g < 0.08f && c.b < 0.08f;
        }
    EXPECT_GT(white, 150);
    EXPECT_GT(black, 150);

    // The figure stands in the middle of the picture and walks.
    Picture later;
    engine->RunFrames(20);
    // The two pictures are 21 frames apart: the 20 above and the one Shoot runs.
    later = Shoot("brakk_ui_b");
    int differing = 0, figure = 0;
    for (int y = 120; y < 400; ++y)
        for (int x = 240; x < 400; ++x) {
            Color a = first.At(x, y), b = later.At(x, y);
            figure += std::fabs(a.b - background.b) > 0.05f || std::fabs(a.r - background.r) > 0.05f;
            // The three channel differences are added before the comparison, so a pixel counts
            // once, when their sum passes 0.1.
            differing += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f;
        }
    EXPECT_GT(figure, 2000);
    EXPECT_GT(differing, 200);
}

TEST_F(UiScreenshotTest, PressedButtonShowsItsPressedColour) {
    ASSERT_TRUE(engine->scenes().LoadScene("UiFixture"));
    auto* button = GameObject::Find("PlayButton")->GetComponent<Button>();
    button->pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    engine->RunFrames(1);
    Vec2 c = Centre("PlayButton") + Vec2{-50, 0};  // beside the label
    Color before = Shoot("brakk_ui_c").At(c);
    ExpectColor(before, {0.95f, 0.6f, 0.1f}, "button at rest");
    PointerEventData e;
    // The handlers are called directly, so no pointer position or hit test takes part.
    button->OnPointerEnter(e);
    button->OnPointerDown(e);
    engine->RunFrames(1);
    // The pressed colour multiplies the resting one: 0.95, 0.6, 0.1 times 0.5 gives 0.475, 0.3,
    // 0.05.
    ExpectColor(Shoot("brakk_ui_d").At(c), {0.475f, 0.3f, 0.05f}, "button pressed");
}

}  // namespace
