// The loading screen as drawn in a window (under xvfb-run): the bar fills from the left inside its
// frame, over the screen's dark background.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/StartUpFixture.h"
#include "support/Screenshot.h"
#include "support/SystemLibraryAllocations.h"

namespace brakk::test {
namespace {

void ExpectColor(const eng::Color& got, const eng::Color& want, const char* what) {
    const float tolerance = 6.0f / 255.0f;
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

class LoadingScreenshotTest : public StartUpTest {};

TEST_F(LoadingScreenshotTest, TheBarFillsFromTheLeftInsideItsFrame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    // The GL driver sets up the interface's shaders and glyph pages on their first draw; what the
    // game itself allocates here is leak-checked by the headless tests of the same scenes.
    SystemLibraryAllocations systemLibrary;
    engine = std::make_unique<eng::Engine>(WindowedConfig());
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    eng::Image* bar = nullptr;
    ASSERT_TRUE(engine->RunUntil([&] {
        eng::GameObject* g = eng::GameObject::Find("LoadingScreen/PreloaderPanel/BarFrame/BarFill");
        bar = g ? g->GetComponent<eng::Image>() : nullptr;
        return bar && bar->fillAmount() > 0.4f;
    }, 400));
    ASSERT_LT(bar->fillAmount(), 0.9f);
    eng::Rect r = bar->rectTransform().worldRect();
    Screenshot shot = Screenshot::Take(*engine);
    ASSERT_EQ(shot.width, 640);

    ExpectColor(shot.At({r.x + r.width * 0.1f, r.y + r.height * 0.5f}), {0.96f, 0.55f, 0.1f}, "filled part");
    ExpectColor(shot.At({r.x + r.width * 0.97f, r.y + r.height * 0.5f}), {0.2f, 0.21f, 0.24f}, "empty part");
    ExpectColor(shot.At({4, 4}), {0.05f, 0.055f, 0.07f}, "background");
}

}  // namespace
}  // namespace brakk::test
