// The interface's tweens: what a tween shows at chosen real times for each play style, curve and
// delay, how the time scale holds the ones that do not ignore it, the control operations, the
// blink, the gradient and the kinds that drive the element's rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/TweenBlink.h"
#include "ui/TweenGraphic.h"
#include "ui/TweenPose.h"
#include "ui/TweenTransform.h"
#include "ui/UIGradient.h"
#include "engine/scene/World.h"

namespace brakk::test {
namespace {

// Puts tweens on freshly made objects, runs frames of a fixed length and compares what is then
// shown with values worked out beforehand. Element leaves the image of the latest element in a
// shared field, which the alpha and blink tests read, so a later call replaces it. Settings are
// usually made between AddComponent and the first frame, so the tween has them from its start.
// Sample sets a tween to a given progress without any frames.
class TweenTest : public EngineTest {
protected:
    void TearDown() override {
        // The time scale is global, so a test that stops early would otherwise hand its own to the
        // next one.
        eng::Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    eng::GameObject* Element(const char* name = "Element") {
        eng::GameObject* g = eng::GameObject::Create(name);
        g->AddComponent<eng::RectTransform>();
        image = g->AddComponent<eng::Image>();
        return g;
    }
    // Frames of the fixed 1/60 s until the given real time since the tween was made.
    void RunFor(float seconds) { engine->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    eng::Image* image = nullptr;
};

TEST_F(TweenTest, AnAlphaTweenShowsAtEachTimeWhatItsStyleAndCurveSay) {
    // Flat at the start and with a slope of 2 at the end, this curve is the square of the
    // progress. Half way it gives 0.25, so a fade from 1 to 0 still shows 0.75.
    eng::AnimationCurve easeIn({{0, 0, 0, 0}, {1, 1, 2, 2}});
    // An alpha tween left at its defaults fades from 1 to 0 in one second, so the expected alpha
    // is 1 minus the curve's value. Loop at 1.25 s is 0.25 into its second pass and shows 0.75;
    // PingPong at 1.25 s is on its way back at 0.75 and shows 0.25, and at 2.3 s it is going
    // forward again at 0.3 and shows 0.7.
    const struct {
        const char* what;
        Tweener::Style style;
        float delay;
        eng::AnimationCurve curve;
        float at;
        float alpha;
        bool enabledAfter;
    } cases[] = {
        {"before the delay is over", Tweener::Style::Once, 0.5f, eng::AnimationCurve::Linear(0, 0, 1, 1), 0.4f, 1, true},
        {"half way through the pass", Tweener::Style::Once, 0.5f, eng::AnimationCurve::Linear(0, 0, 1, 1), 1.0f, 0.5f, true},
        {"a Once tween ends and switches off", Tweener::Style::Once, 0.5f, eng::AnimationCurve::Linear(0, 0, 1, 1), 1.6f, 0, false},
        {"a Loop tween starts over", Tweener::Style::Loop, 0, eng::AnimationCurve::Linear(0, 0, 1, 1), 1.25f, 0.75f, true},
        {"a PingPong tween comes back", Tweener::Style::PingPong, 0, eng::AnimationCurve::Linear(0, 0, 1, 1), 1.25f, 0.25f, true},
        {"a PingPong tween turns again at the start", Tweener::Style::PingPong, 0, eng::AnimationCurve::Linear(0, 0, 1, 1), 2.3f, 0.7f, true},
        {"an easing curve holds back the middle", Tweener::Style::Once, 0, easeIn, 0.5f, 0.75f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::GameObject* g = Element();
        auto* tween = g->AddComponent<TweenAlpha>();
        tween->playStyle = c.style;
        tween->startDelay = c.delay;
        tween->animationCurve = c.curve;
        RunFor(c.at);
        // A frame moves this fade by about 0.017, so the tolerance is a little over two frames.
        EXPECT_NEAR(image->alpha(), c.alpha, 0.04f);
        EXPECT_EQ(tween->enabled(), c.enabledAfter);
        eng::DestroyImmediate(g);
    }
}

TEST_F(TweenTest, OnlyTweensThatIgnoreTheTimeScaleRunWhileTheGameIsPausedOrSlowed) {
    for (float scale : {0.0f, 0.5f})
        for (bool ignore : {true, false}) {
            SCOPED_TRACE("time scale " + std::to_string(scale) + (ignore ? ", ignoring it" : ", following it"));
            eng::GameObject* g = Element();
            auto* tween = g->AddComponent<TweenAlpha>();
            tween->ignoreTimescale = ignore;
            eng::Time::SetTimeScale(scale);
            RunFor(0.5f);
            // A tween that follows the time scale does not run at half speed at 0.5 but stands
            // still: its alpha stays at 1, not 0.75.
            EXPECT_NEAR(image->alpha(), ignore ? 0.5f : 1.0f, 0.04f);
            eng::Time::SetTimeScale(1);
            eng::DestroyImmediate(g);
        }
}

TEST_F(TweenTest, ALongFrameMovesATweenByAFifthOfASecondAtMost) {
    eng::GameObject* g = Element();
    g->AddComponent<TweenAlpha>();
    // Gets the tween going, so that the difference measured below comes from the long frame alone.
    engine->RunFrames(1);
    float before = image->alpha();
    // A whole second would finish the fade if it were taken in full.
    engine->Frame(1.0f);
    EXPECT_NEAR(before - image->alpha(), 0.2f, 0.02f);
}

TEST_F(TweenTest, ADurationOfZeroSnapsToTheEndAndReversedToTheStart) {
    eng::GameObject* g = Element();
    auto* tween = g->AddComponent<TweenAlpha>();
    tween->duration = 0;
    engine->RunFrames(2);
    EXPECT_FLOAT_EQ(image->alpha(), 0);
    tween->PlayReverse();
    engine->RunFrames(2);
    EXPECT_FLOAT_EQ(image->alpha(), 1);
}

TEST_F(TweenTest, PlayReverseShrinksAScaledElementBackToTheStart) {
    eng::GameObject* g = Element();
    auto* tween = g->AddComponent<TweenScale>();
    tween->to = {2, 2, 2};
    // Longer than the one-second pass, so the tween has ended and switched itself off.
    RunFor(1.2f);
    ASSERT_FLOAT_EQ(g->transform().localScale().x, 2);
    // Switched back on where it ended, it plays backwards from there.
    tween->resetAndPlayOnEnable = false;
    tween->SetEnabled(true);
    tween->PlayReverse();
    RunFor(0.5f);
    EXPECT_NEAR(g->transform().localScale().x, 1.5f, 0.05f);
    // With the 0.5 s before it this makes 1.1 s, enough for the whole way back from 2 to 1.
    RunFor(0.6f);
    EXPECT_NEAR(g->transform().localScale().x, 1, 0.02f);
}

TEST_F(TweenTest, SwitchingATweenOffAndOnPlaysItFromTheStart) {
    eng::GameObject* g = Element();
    auto* tween = g->AddComponent<TweenAlpha>();
    RunFor(0.75f);
    tween->SetEnabled(false);
    RunFor(0.5f);
    EXPECT_NEAR(image->alpha(), 0.25f, 0.04f) << "a disabled tween holds";
    tween->SetEnabled(true);
    // No frame has run since SetEnabled, so enabling itself must write the start value.
    EXPECT_FLOAT_EQ(image->alpha(), 1) << "enabling restarts it";
    // Progress 0.4 of a fade from 1 to 0 shows 0.6, and the frames after it must not move it.
    tween->Sample(0.4f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(image->alpha(), 0.6f) << "a sample stops it there";
}

TEST_F(TweenTest, AnAlphaTweenFadesTheTextsAndImagesBelowItsElementToo) {
    eng::GameObject* g = Element();
    eng::GameObject* child = eng::GameObject::Create("Label", &g->transform());
    auto* label = child->AddComponent<eng::Text>();
    auto* tween = g->AddComponent<TweenAlpha>();
    RunFor(0.5f);
    EXPECT_NEAR(label->alpha(), 0.5f, 0.04f);
    EXPECT_EQ(tween->type, "Image");
}

TEST_F(TweenTest, ABlinkWithACountOfTwoShowsOnOffOnOffAndThenStays) {
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivating when done" : "left on");
        eng::GameObject* g = Element();
        auto* blink = g->AddComponent<TweenBlink>();
        blink->from = 0.2f;
        blink->to = 0.2f;
        blink->count = 2;
        blink->deactivateWhenDone = deactivate;
        // The count ends the blink even though the style would loop.
        blink->playStyle = Tweener::Style::Loop;
        std::vector<bool> shown;
        for (int i = 0; i < 6; ++i) {
            // Sampled in the middle of each 0.2 s phase.
            RunFor(i == 0 ? 0.1f : 0.2f);
            shown.push_back(image->enabled());
        }
        EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, !deactivate, !deactivate}));
        eng::DestroyImmediate(g);
    }
}

TEST_F(TweenTest, AGradientRunsFromBottomToTopAndTakesAnAlphaTweensOpacity) {
    eng::GameObject* g = Element();
    auto* gradient = g->AddComponent<UIGradient>();
    gradient->bottomColor = {1, 0, 0, 1};
    gradient->topColor = {0, 0, 1, 1};
    auto* fade = g->AddComponent<TweenAlpha>();
    fade->Sample(0.5f);
    // The heights are 0, 10, 10 and 5. The colour goes by height alone: red at 0, blue at 10 and
    // an even mix at 5, with the tween's 0.5 as the alpha.
    std::vector<eng::UiVertex> quad = {{{0, 0}, {}, {}}, {{0, 10}, {}, {}}, {{10, 10}, {}, {}}, {{10, 5}, {}, {}}};
    gradient->ModifyMesh(quad);
    EXPECT_EQ(quad[0].color, (eng::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(quad[2].color, (eng::Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(quad[3].color, (eng::Color{0.5f, 0, 0.5f, 0.5f}));
    // Lowest and highest are the same here, so there is no height to divide by when placing a
    // vertex between the colours.
    std::vector<eng::UiVertex> flat = {{{0, 3}, {}, {}}, {{10, 3}, {}, {}}};
    gradient->ModifyMesh(flat);
    EXPECT_EQ(flat[0].color, (eng::Color{0.5f, 0, 0.5f, 0.5f})) << "one height takes the middle colour";
}

TEST_F(TweenTest, RectangleTweensMoveAndSizeTheElement) {
    eng::GameObject* g = Element();
    auto* rect = g->GetComponent<eng::RectTransform>();
    rect->SetAnchoredPosition({10, 20});
    auto* move = g->AddComponent<TweenPosition>();
    move->from = {0, -100, 0};
    move->to = {0, 0, 0};
    // From and to are now offsets from where the element stood, so y runs from 20 - 100 = -80 to
    // 20 and is at -30 half way, while x stays at 10.
    move->relativeToObject = true;
    auto* width = g->AddComponent<TweenWidth>();
    width->from = 0;
    width->to = 300;
    RunFor(0.5f);
    EXPECT_NEAR(rect->anchoredPosition().y, -30, 2);
    EXPECT_NEAR(rect->anchoredPosition().x, 10, 0.01f);
    // Half of 300. The tolerance of 5 is what the width gains in one frame.
    EXPECT_NEAR(rect->size().x, 150, 5);
    EXPECT_NEAR(rect->size().y, 100, 0.01f) << "the height is left alone";
    RunFor(0.6f);
    EXPECT_NEAR(rect->anchoredPosition().y, 20, 0.01f);
    move->SetEnabled(true);
    RunFor(1.1f);
    EXPECT_NEAR(rect->anchoredPosition().y, 20, 0.01f) << "a replay starts from the same place";
}

TEST_F(TweenTest, AFieldOfViewTweenWithoutACameraSaysSoOnce) {
    std::vector<std::string> lines;
    auto old = eng::Log::SetSink([&](eng::LogLevel, std::string_view m) { lines.emplace_back(m); });
    eng::GameObject* lens = eng::GameObject::Create("Lens");
    lens->AddComponent<TweenFOV>();
    // Some 18 frames, over which the message must not be repeated.
    RunFor(0.3f);
    // The sink writes into a local vector, so the old one goes back before the ASSERT below can
    // leave the test.
    eng::Log::SetSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Lens is missing a Camera, Tween requires Camera component to do it's job.");

    eng::GameObject* camera = eng::GameObject::Create("Camera");
    auto* cam = camera->AddComponent<eng::Camera>();
    auto* zoom = camera->AddComponent<TweenFOV>();
    zoom->from = 40;
    zoom->to = 80;
    RunFor(0.5f);
    // Half way from 40 to 80; a frame moves it by about 0.67, so the tolerance is some two frames.
    EXPECT_NEAR(cam->fieldOfView, 60, 1.5f);
}

}  // namespace
}  // namespace brakk::test
