/*
 * Checks what images turn into: the quads and pages that BuildBatch writes for filled, sliced and
 * simple images, and the sprites, generated shapes and log messages behind them. Tests of the
 * drawn result set up an Image, rebuild the batch after changing it and measure the vertices, four
 * to a quad. The others read the atlas, a copied component or the pixel buffers directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/Log.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeGenerator.h"
#include "engine/ui/SpriteAtlas.h"
#include "UiFixture.h"

using namespace eng;

namespace brakk::test {
namespace {

// Area covered by the batch's quads (each quad as two triangles 0-1-2 and 0-2-3).
float Area(const UiBatch& b) {
    // Half the absolute cross product of two edges, so the winding of a quad does not matter. If
    // two corners coincide, the quad still adds the triangle that is left.
    auto tri = [](Vec2 a, Vec2 c, Vec2 d) {
        return std::fabs((c.x - a.x) * (d.y - a.y) - (d.x - a.x) * (c.y - a.y)) * 0.5f;
    };
    float sum = 0;
    // Written as i + 3 < size() because size() - 3 would wrap around for an empty batch, which has
    // to give 0 here. Overlapping quads would be counted twice, so the sum is the covered area
    // only while the pieces stay apart.
    for (size_t i = 0; i + 3 < b.vertices.size(); i += 4) {
        const auto& v = b.vertices;
        sum += tri(v[i].position, v[i + 1].position, v[i + 2].position) +
               tri(v[i].position, v[i + 2].position, v[i + 3].position);
    }
    return sum;
}

class UiImageTest : public UiTest {
protected:
    std::shared_ptr<SpriteAtlas> Sheet() {
        auto atlas = SpriteAtlas::Create("Test");
        // The tests below rely on these numbers: the border of 6 gives the width of a sliced
        // corner, and 40 x 20 gives both the 2:1 aspect and the native size.
        atlas->Add("Box", shapes::RoundedRect(40, 20, 6), {6, 6, 6, 6});
        atlas->Add("Dot", shapes::Circle(16));
        return atlas;
    }
};

TEST_F(UiImageTest, FillAmountsCoverThatShareOfTheRectangle) {
    auto* img = Widget<Image>("Bar", {0, 0}, {200, 100});
    img->SetType(ImageType::Filled);
    // One batch serves all the cases, so the areas match only if BuildBatch replaces the earlier
    // contents. Appending would make the second case 5000 + 12000 instead of 12000.
    UiBatch batch;
    struct Case {
        FillMethod method;
        int origin;
        float amount;
    };
    // The full box is 200 x 100 = 20000, so 0.25 must cover 5000 and 0.625 must cover 12500. An
    // eighth is 2500, the triangle between the centre, the middle of an edge and a corner next to
    // it: 100 x 50 / 2. The last case expects 0, which an empty batch meets.
    for (Case c : {Case{FillMethod::Horizontal, 0, 0.25f}, Case{FillMethod::Horizontal, 1, 0.6f},
                   Case{FillMethod::Vertical, 0, 0.5f}, Case{FillMethod::Vertical, 1, 1}, Case{FillMethod::Radial360, 0, 0.125f},
                   Case{FillMethod::Radial360, 2, 0.5f}, Case{FillMethod::Radial360, 3, 0.625f}, Case{FillMethod::Radial360, 1, 1},
                   Case{FillMethod::Horizontal, 0, 0}}) {
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillAmount(c.amount);
        ui->BuildBatch(batch);
        // Radial fills in steps of an eighth cover that share of the area at any aspect.
        EXPECT_NEAR(Area(batch), 20000 * c.amount, 1) << static_cast<int>(c.method) << " " << c.origin << " " << c.amount;
    }

    // Where the fill sits: from the right, the filled part touches the right edge.
    img->SetFillMethod(FillMethod::Horizontal);
    img->SetFillOrigin(Image::Right);
    img->SetFillAmount(0.25f);
    ui->BuildBatch(batch);
    // The box spans x from 300 to 500 around the screen's centre at 400. A quarter of its width is
    // 50, so the fill starts at 450. Vertices 0 and 2 are opposite corners of the quad, bottom
    // left and top right.
    EXPECT_NEAR(batch.vertices[0].position.x, 450, 1e-3f);
    EXPECT_NEAR(batch.vertices[2].position.x, 500, 1e-3f);
    img->SetFillAmount(7);  // clamped
    EXPECT_EQ(img->fillAmount(), 1);
}

TEST_F(UiImageTest, RadialFillRunsClockwiseFromItsOrigin) {
    auto* img = Widget<Image>("Timer", {0, 0}, {100, 100});
    img->SetType(ImageType::Filled);
    img->SetFillMethod(FillMethod::Radial360);
    img->SetFillOrigin(2);  // top
    img->SetFillAmount(0.25f);
    UiBatch batch;
    ui->BuildBatch(batch);
    // A clockwise quarter from the top covers the top right quarter only.
    for (const UiVertex& v : batch.vertices) {
        // The box is centred on 400, 300 and y grows upwards, so these two bounds together
        // describe its top right quarter.
        EXPECT_GE(v.position.x, 400 - 1e-3f);
        EXPECT_GE(v.position.y, 300 - 1e-3f);
    }
    // From the same origin the quarter now falls on the left of the centre line, so the bound on x
    // turns round.
    img->SetFillClockwise(false);
    ui->BuildBatch(batch);
    for (const UiVertex& v : batch.vertices) EXPECT_LE(v.position.x, 400 + 1e-3f);
}

TEST_F(UiImageTest, SlicedKeepsBordersAndPreserveAspectFits) {
    auto atlas = Sheet();
    auto* img = Widget<Image>("Panel", {0, 0}, {200, 100});
    img->SetSprite(atlas->Get("Box"));
    img->SetType(ImageType::Sliced);
    UiBatch batch;
    ui->BuildBatch(batch);
    // Fatal, because vertex 4 * 4 + 2 = 18 is read below and a shorter batch would put that index
    // out of range.
    ASSERT_EQ(batch.quadCount(), 9u);
    // The corner keeps its 6 pixels; the middle stretches.
    EXPECT_NEAR(batch.vertices[2].position.x - batch.vertices[0].position.x, 6, 1e-3f);
    // Quad 4 of the nine is the centre of the 3 x 3 grid, and its width is what the two borders
    // leave: 200 - 6 - 6 = 188.
    EXPECT_NEAR(batch.vertices[4 * 4 + 2].position.x - batch.vertices[4 * 4].position.x, 188, 1e-3f);
    EXPECT_EQ(batch.commands[0].page, &atlas->page());

    img->SetType(ImageType::Simple);
    img->SetPreserveAspect(true);  // a 2:1 sprite in a 200 x 100 box: exact
    // In the square box the width is the limit: 200 / 40 = 5, so the height becomes 20 x 5 = 100
    // out of the 200 available.
    img->rectTransform().SetSizeDelta({200, 200});
    ui->BuildBatch(batch);
    ASSERT_EQ(batch.quadCount(), 1u);
    EXPECT_NEAR(batch.vertices[2].position.y - batch.vertices[0].position.y, 100, 1e-3f);

    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform().sizeDelta(), (Vec2{40, 20}));
}

// Pools and lists copy live elements: a sprite set from code must survive the copy.
TEST_F(UiImageTest, CopiesOfAnImageKeepItsSpriteAndLook) {
    auto atlas = Sheet();
    auto* img = Widget<Image>("Icon", {0, 0}, {50, 50});
    img->SetSprite(atlas->Get("Dot"));
    img->SetType(ImageType::Filled);
    img->SetFillAmount(0.3f);
    img->SetColor(Color::Red());
    GameObject* copy = Instantiate(img->gameObject(), &canvas->transform());
    auto* copied = copy->GetComponent<Image>();
    ASSERT_NE(copied->sprite(), nullptr);
    // Compares pointers, not names: the copy has to share the atlas's own sprite instead of
    // holding a duplicate.
    EXPECT_EQ(copied->sprite().get(), atlas->Find("Dot").get());
    EXPECT_EQ(copied->type(), ImageType::Filled);
    EXPECT_FLOAT_EQ(copied->fillAmount(), 0.3f);
    EXPECT_EQ(copied->color(), Color::Red());
    EXPECT_EQ(copy->GetComponent<RectTransform>()->sizeDelta(), (Vec2{50, 50}));
}

TEST_F(UiImageTest, MissingSpritesShowTheStandInAndAreNamedOnce) {
    LogCapture capture;
    // Once-only messages are remembered in Log itself, so an earlier report of the same text could
    // otherwise leave the count below at 0.
    Log::ForgetOnceMessages();
    auto atlas = Sheet();
    EXPECT_EQ(atlas->Find("Nope"), nullptr);
    SpritePtr s = atlas->Get("Nope");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s, Sprite::Missing());
    ASSERT_FALSE(s->empty());
    // Repeats the failed lookup, so one message per call would bring the count to 2.
    atlas->Get("Nope");
    EXPECT_EQ(capture.Count("'Nope'"), 1);
    // It is loud: a magenta frame.
    Color edge = s->page->pixels().Get(s->pixels.x + 2, s->pixels.y + 32);
    EXPECT_GT(edge.r, 0.9f);
    EXPECT_LT(edge.g, 0.1f);
    EXPECT_GT(edge.b, 0.9f);

    // Named from data: a sprite the sheet lacks, and a sheet that does not exist.
    auto* lacking = Widget<Image>("Lacking", {0, 0}, {50, 50});
    lacking->SetSprite(atlas->name(), "Nope");
    auto* sheetless = Widget<Image>("Sheetless", {0, 0}, {50, 50});
    sheetless->SetSprite("", "Nope");
    UiBatch batch;
    ui->BuildBatch(batch);
    EXPECT_EQ(batch.quadCount(), 2u);
    // Without this an empty command list would let the loop pass with nothing checked. The number
    // of commands is left open, since two quads on the same page may share one.
    ASSERT_FALSE(batch.commands.empty());
    for (const auto& command : batch.commands) EXPECT_EQ(command.page, s->page);
}

TEST_F(UiImageTest, SheetsBuildFromGeneratedShapesAndReportBadEntries) {
    LogCapture capture;
    auto atlas = SpriteAtlas::FromJson("Sheet", R"({ "sprites": [
        { "name": "SoundOn", "shape": "Icon", "icon": "Speaker", "size": [32, 32] },
        { "name": "Panel", "shape": "RoundedRect", "size": [48, 32], "radius": 8, "border": 8, "color": [1, 0, 0, 1] },
        { "name": "Knob", "shape": "Circle", "size": 24 },
        { "name": "Ring", "shape": "Ring", "size": 24, "thickness": 3 },
        { "name": "Up", "shape": "Arrow", "size": [16, 16], "direction": "Up" },
        { "name": "Huge", "shape": "Circle", "size": [99999, 2] },
        { "name": "Odd", "shape": "Icon", "icon": "Teapot", "size": 16 },
        { "shape": "Circle", "size": 8 },
        { "name": "Pic", "image": "Textures/NoSuchPicture" }
    ] })");
    // The other four entries are left out: the oversized circle, the unknown icon, the one without
    // a name and the picture that cannot be found. They account for the four messages, and the
    // good entries keep their order from the text.
    EXPECT_EQ(atlas->names(), (std::vector<std::string>{"SoundOn", "Panel", "Knob", "Ring", "Up"}));
    EXPECT_EQ(capture.Count("[SpriteAtlas]"), 4);
    SpritePtr panel = atlas->Find("Panel");
    ASSERT_NE(panel, nullptr);
    // The single number 8 in the sheet is applied to all four sides.
    EXPECT_EQ(panel->border, (Vec4{8, 8, 8, 8}));
    // The panel's middle is red and opaque, its rounded corner clear.
    const PixelBuffer& px = atlas->page().pixels();
    // The sprite is 48 x 32, so 24, 16 is its middle. Pixels are read from the shared page, which
    // is why the sprite's own corner is added.
    Color mid = px.Get(panel->pixels.x + 24, panel->pixels.y + 16);
    EXPECT_EQ(mid, Color(1, 0, 0, 1));
    EXPECT_EQ(px.Get(panel->pixels.x, panel->pixels.y).a, 0);
    // No two sprites overlap on the page.
    for (size_t i = 0; i < atlas->size(); ++i)
        for (size_t j = i + 1; j < atlas->size(); ++j) {
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis, so touching edges pass. Starting j at i + 1 compares each pair once.
            PixelRect a = atlas->At(i)->pixels, b = atlas->At(j)->pixels;
            bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << atlas->names()[i] << " / " << atlas->names()[j];
        }

    // Text that does not parse still yields an atlas, empty rather than null, and the message
    // names the sheet.
    EXPECT_EQ(SpriteAtlas::FromJson("Broken", "{ nope")->size(), 0u);
    EXPECT_TRUE(capture.Contains("'Broken' is not a sprite sheet"));
}

TEST_F(UiImageTest, ArrowsAndIconsAreDrawnWhereTheyPoint) {
    PixelBuffer up = shapes::Arrow(20, 20, ArrowDirection::Up);
    // Rows are stored top first: the tip is at the top, the base full width at the bottom.
    EXPECT_EQ(up.Get(1, 0).a, 0);
    EXPECT_GT(up.Get(10, 1).a, 0.5f);
    EXPECT_GT(up.Get(1, 19).a, 0.5f);
    PixelBuffer right = shapes::Arrow(20, 20, ArrowDirection::Right);
    // Pointing right, the tip is in the last columns: filled at half height and clear near the top
    // row.
    EXPECT_GT(right.Get(18, 10).a, 0.5f);
    EXPECT_EQ(right.Get(18, 1).a, 0);
    for (std::string_view name : shapes::IconNames()) {
        auto icon = shapes::Icon(name, 32);
        ASSERT_TRUE(icon) << name;
        int covered = 0;
        // The bytes are RGBA, so alpha sits at index 3 and every fourth byte after it. Of the 1024
        // pixels, more than 32 and fewer than 768 must be covered, so neither a nearly blank
        // picture nor a solid block passes.
        for (size_t i = 3; i < icon->rgba().size(); i += 4) covered += icon->rgba()[i] > 128;
        EXPECT_GT(covered, 32) << name;
        EXPECT_LT(covered, 32 * 32 * 3 / 4) << name;
    }
    EXPECT_FALSE(shapes::Icon("Teapot", 16));
}

}  // namespace
}  // namespace brakk::test
