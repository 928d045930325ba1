// Fades run in real time each time they are switched on, and a fade-in can take itself away.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"
#include "ui/FadeOverlay.h"

namespace brakk::test {
namespace {

// Fade() builds a switched-off object with an image and its overlay, and a test starts the fade by
// switching it on. Frames stand for real time at 60 a second.
class FadeOverlayTest : public EngineTest {
protected:
    FadeOverlay* Fade(float from, float to, bool deactivate) {
        eng::GameObject* g = eng::GameObject::Create("Fade");
        image = g->AddComponent<eng::Image>();
        auto* f = g->AddComponent<FadeOverlay>();
        f->from = from;
        f->to = to;
        f->duration = 0.5f;
        f->deactivateWhenDone = deactivate;
        // Switched off once the fields are set, so that the test's SetActive(true) is a real
        // switch-on that finds them filled in.
        g->SetActive(false);
        return f;
    }
    eng::Image* image = nullptr;
};

TEST_F(FadeOverlayTest, FadesOverItsDurationEvenWhileTimeStands) {
    FadeOverlay* fade = Fade(0, 1, false);
    fade->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
    eng::Time::SetTimeScale(0);
    // 15 frames are 0.25 s, half of the 0.5 s duration, hence alpha 0.5; 30 more go well past the
    // end.
    engine->RunFrames(15);
    EXPECT_NEAR(image->alpha(), 0.5f, 0.01f);
    engine->RunFrames(30);
    EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
    EXPECT_TRUE(fade->gameObject().activeSelf());

    fade->gameObject().SetActive(false);
    fade->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(image->alpha(), 0.0f) << "starts over when switched on again";
}

TEST_F(FadeOverlayTest, AFadeInThatEndsSwitchesItselfOff) {
    FadeOverlay* fade = Fade(1, 0, true);
    fade->gameObject().SetActive(true);
    // 20 frames are 0.33 s, still fading; 35 are 0.58 s, past the end.
    engine->RunFrames(20);
    EXPECT_TRUE(fade->gameObject().activeSelf());
    engine->RunFrames(15);
    EXPECT_FALSE(fade->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
}

}  // namespace
}  // namespace brakk::test
