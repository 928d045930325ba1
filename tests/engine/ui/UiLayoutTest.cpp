#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

using namespace eng;

namespace brakk::test {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

class UiLayoutTest : public UiTest {};

// Screen rectangles of corner-anchored, centred and stretched elements at the reference resolution
// and at a wider one with twice the height.
TEST_F(UiLayoutTest, AnchoredRectanglesFollowTheScreenAtTwoResolutions) {
    canvas->matchWidthOrHeight = 1;  // follow the height
    RectTransform* bottomLeft = Element("BL", nullptr, {0, 0}, {0, 0}, {60, 40}, {100, 50});
    RectTransform* topRight = Element("TR", nullptr, {1, 1}, {1, 1}, {-10, -10}, {20, 20}, {1, 1});
    RectTransform* centre = Element("C", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    RectTransform* bar = Element("Bar", nullptr, {0, 1}, {1, 1}, {0, 0}, {-20, 30}, {0.5f, 1});
    ui->UpdateLayout();

    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    ExpectRect(bottomLeft->worldRect(), 10, 15, 100, 50);
    ExpectRect(topRight->worldRect(), 770, 570, 20, 20);
    ExpectRect(centre->worldRect(), 300, 250, 200, 100);
    ExpectRect(bar->worldRect(), 10, 570, 780, 30);

    Resize({1920, 1200});  // scale 2 by height; the canvas is 960 x 600 units
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    ExpectRect(bottomLeft->worldRect(), 20, 30, 200, 100);
    ExpectRect(topRight->worldRect(), 1860, 1140, 40, 40);
    ExpectRect(centre->worldRect(), 760, 500, 400, 200);
    ExpectRect(bar->worldRect(), 20, 1140, 1880, 60);
    // The anchored position is what was asked, whatever the parent's size.
    EXPECT_EQ(bottomLeft->anchoredPosition(), (Vec2{60, 40}));
    EXPECT_EQ(topRight->anchoredPosition(), (Vec2{-10, -10}));
}

TEST_F(UiLayoutTest, ScaleBlendsWidthAndHeightRatios) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    for (Case c : {Case{{1600, 600}, 0, 2}, Case{{1600, 600}, 1, 1}, Case{{1600, 600}, 0.5f, 1.41421f},
                   Case{{400, 300}, 0, 0.5f}}) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " m" << c.match;
    }
    canvas->scaleWithScreenSize = false;
    canvas->constantScaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(canvas->ScaleFor({1600, 600}), 1.5f);
}

TEST_F(UiLayoutTest, NestedElementsAndTransformMovesStayInStep) {
    RectTransform* panel = Element("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 200});
    RectTransform* child = Element("Child", &panel->transform(), {0, 0}, {0, 0}, {10, 10}, {20, 20}, {0, 0});
    ui->UpdateLayout();
    ExpectRect(child->worldRect(), 400 + 100 - 100 + 10, 300 - 100 + 10, 20, 20);

    // Game code places elements by their transform too; the anchored position follows.
    child->transform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(child->anchoredPosition(), (Vec2{100, 100}));
    ui->UpdateLayout();
    ExpectRect(child->worldRect(), 500, 300, 20, 20);

    // A world (screen) position, as a stick knob is moved to a touch point.
    child->transform().SetPosition({450, 260, 0});
    ui->UpdateLayout();
    ExpectRect(child->worldRect(), 450, 260, 20, 20);

    // Scaling the parent scales what is below it.
    panel->transform().SetLocalScale({2, 2, 1});
    ui->UpdateLayout();
    EXPECT_NEAR(child->worldRect().width, 40, 1e-3f);
}

TEST_F(UiLayoutTest, ChangingAnchorsKeepsTheAnchoredPosition) {
    RectTransform* stick = Element("Stick", nullptr, {0, 0}, {0, 0}, {-120, 100}, {100, 100});
    ui->UpdateLayout();
    // A stick layout swap: to the bottom right corner, with its offset made negative.
    stick->SetAnchors({1, 0}, {1, 0});
    stick->SetAnchoredPosition({-120, 100});
    ui->UpdateLayout();
    ExpectRect(stick->worldRect(), 800 - 120 - 50, 50, 100, 100);
}

TEST_F(UiLayoutTest, DrawOrderIsTreeOrderAndAlphaMultipliesDown) {
    auto* back = Widget<Image>("Back", {0, 0}, {100, 100});
    auto* panel = Widget<Image>("Panel", {0, 0}, {50, 50});
    auto* inner = Widget<Image>("Inner", {0, 0}, {10, 10}, &panel->transform());
    auto* front = Widget<Image>("Front", {0, 0}, {20, 20});
    back->SetColor({1, 0, 0, 1});
    panel->SetColor({0, 1, 0, 0.5f});
    inner->SetColor({0, 0, 1, 1});
    front->SetColor({1, 1, 1, 1});
    panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;

    UiBatch batch;
    ui->BuildBatch(batch);
    ASSERT_EQ(batch.quadCount(), 4u);
    auto quadColor = [&](int i) { return batch.vertices[i * 4].color; };
    EXPECT_EQ(quadColor(0), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(quadColor(1).a, 0.25f);  // its own 0.5 times the group's 0.5
    EXPECT_FLOAT_EQ(quadColor(2).a, 0.5f);   // the child takes the group's alpha only
    EXPECT_EQ(quadColor(2).b, 1);
    EXPECT_EQ(quadColor(3), Color(1, 1, 1, 1));

    // Moving a sibling to the end draws it last.
    back->transform().SetAsLastSibling();
    ui->BuildBatch(batch);
    EXPECT_EQ(batch.vertices[12].color, Color(1, 0, 0, 1));

    // A group at alpha 0 hides its subtree while it stays active; a deactivated object draws nothing.
    panel->gameObject().GetComponent<CanvasGroup>()->alpha = 0;
    ui->BuildBatch(batch);
    EXPECT_EQ(batch.quadCount(), 2u);
    EXPECT_TRUE(inner->gameObject().activeInHierarchy());
    front->gameObject().SetActive(false);
    ui->BuildBatch(batch);
    EXPECT_EQ(batch.quadCount(), 1u);
    // A disabled canvas draws nothing at all.
    canvas->SetEnabled(false);
    ui->BuildBatch(batch);
    EXPECT_EQ(batch.quadCount(), 0u);
}

TEST_F(UiLayoutTest, HigherSortingOrderCanvasDrawsOnTop) {
    GameObject* overlay = GameObject::Create("Overlay");
    auto* top = overlay->AddComponent<Canvas>();
    top->sortingOrder = 5;
    auto* a = Widget<Image>("OnTop", {0, 0}, {10, 10}, &overlay->transform());
    a->SetColor(Color::Red());
    Widget<Image>("Below", {0, 0}, {10, 10});
    UiBatch batch;
    ui->BuildBatch(batch);
    ASSERT_EQ(batch.quadCount(), 2u);
    EXPECT_EQ(batch.vertices[4].color, Color::Red());
}

TEST_F(UiLayoutTest, ACanvasInsideACanvasIsAnOrdinaryElement) {
    RectTransform* panel = Element("Hud", nullptr, {0, 0}, {0, 0}, {100, 100}, {50, 50});
    auto* inner = panel->gameObject().AddComponent<Canvas>();
    inner->referenceResolution = {100, 100};
    panel->gameObject().AddComponent<Image>();
    ui->UpdateLayout();
    UiBatch batch;
    ui->BuildBatch(batch);
    EXPECT_EQ(batch.quadCount(), 1u);  // drawn once, by the outer canvas
    Rect r = panel->worldRect();
    EXPECT_NEAR(r.x, 75, 1e-3f);
    EXPECT_NEAR(r.width, 50, 1e-3f);
}

// Colours the vertices from bottom to top, the way the game's gradient component does.
class Gradient : public Component, public IMeshModifier {
public:
    Color bottom = Color::Black(), top = Color::White();
    void ModifyMesh(std::vector<UiVertex>& vertices) override {
        float lo = 1e9f, hi = -1e9f;
        for (const UiVertex& v : vertices) lo = std::min(lo, v.position.y), hi = std::max(hi, v.position.y);
        for (UiVertex& v : vertices) v.color = Color::Lerp(bottom, top, (v.position.y - lo) / (hi - lo));
    }
};

TEST_F(UiLayoutTest, MeshModifiersRewriteVerticesOnEveryRebuild) {
    auto* img = Widget<Image>("Fade", {0, 0}, {100, 50});
    auto* gradient = img->gameObject().AddComponent<Gradient>();
    UiBatch batch;
    ui->BuildBatch(batch);
    ASSERT_EQ(batch.quadCount(), 1u);
    EXPECT_EQ(batch.vertices[0].color, Color::Black());  // bottom left
    EXPECT_EQ(batch.vertices[1].color, Color::White());  // top left
    // The modifier's own state changing shows at the next build without marking anything.
    gradient->top = Color::Red();
    ui->BuildBatch(batch);
    EXPECT_EQ(batch.vertices[2].color, Color::Red());
    gradient->SetEnabled(false);
    ui->BuildBatch(batch);
    EXPECT_EQ(batch.vertices[0].color, Color::White());
}

// Interface objects come from scene files like any other: anchors, sprites by sheet and name, texts.
TEST_F(UiLayoutTest, AnInterfaceLoadsFromASceneFile) {
    ASSERT_TRUE(engine->scenes().LoadScene("UiFixture"));
    engine->RunFrames(1);
    ui->SetScreenSize({640, 480});
    ui->UpdateLayout();
    auto rectOf = [](const char* name) { return GameObject::Find(name)->GetComponent<RectTransform>()->worldRect(); };
    ExpectRect(rectOf("Panel"), 10, 480 - 10 - 150, 220, 150);
    ExpectRect(rectOf("Title"), 18, 480 - 10 - 8 - 40, 204, 40);
    ExpectRect(rectOf("BarFill"), 10, 10, 200, 24);
    auto* star = GameObject::Find("Star")->GetComponent<Image>();
    ASSERT_NE(star->sprite(), nullptr);
    EXPECT_EQ(star->sprite()->name, "Star");
    EXPECT_FALSE(star->sprite()->empty());
    auto* bar = GameObject::Find("BarFill")->GetComponent<Image>();
    EXPECT_EQ(bar->type(), ImageType::Filled);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    // Twice the reference size scales everything by two.
    ui->SetScreenSize({1280, 960});
    ui->UpdateLayout();
    ExpectRect(rectOf("Panel"), 20, 960 - 20 - 300, 440, 300);
}

// A missing sheet's image shows the stand-in; a text without its font draws nothing.
TEST_F(UiLayoutTest, MissingSheetsAndFontsAreNamed) {
    LogCapture capture;
    auto* img = Widget<Image>("Icon", {0, 0}, {10, 10});
    img->SetSprite("Sprites/NoSuchSheet", "Star");
    auto* text = Widget<Text>("Label", {0, 0}, {100, 20});
    text->SetFontPath("Fonts/NoSuchFont.ttf");
    text->SetText("Hello");
    UiBatch batch;
    ui->BuildBatch(batch);
    EXPECT_EQ(batch.quadCount(), 1u);
    ASSERT_EQ(batch.commands.size(), 1u);
    EXPECT_EQ(batch.commands[0].page, Sprite::Missing()->page);
    EXPECT_TRUE(capture.Contains("Sprite sheet not found: Sprites/NoSuchSheet"));
    EXPECT_TRUE(capture.Contains("Font not found: Fonts/NoSuchFont.ttf"));
    EXPECT_EQ(text->preferredWidth(), 0);
}

}  // namespace
}  // namespace brakk::test
