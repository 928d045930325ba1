#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "UiFixture.h"

using namespace eng;

namespace brakk::test {
namespace {

class UiTextTest : public UiTest {
protected:
    Font& font() {
        FontPtr f = Font::Default();
        EXPECT_NE(f, nullptr);
        return *f;
    }
    TextLayoutResult Lay(std::string_view text, float width, bool wrap = true, float size = 20) {
        TextSettings s;
        s.fontSize = size;
        s.wrap = wrap;
        s.extents = {width, 1000};
        return TextLayout::Layout(font(), text, s);
    }
    // The text of each laid-out line (code points back to UTF-8).
    std::vector<std::string> Lines(std::string_view text, const TextLayoutResult& r) {
        std::vector<char32_t> cps = utf8::Decode(text);
        std::vector<std::string> out;
        for (const TextLine& l : r.lines) {
            std::string s;
            int last = -1;
            for (int i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i) {
                int idx = r.glyphs[i].index;
                // Spaces inside a line are not glyphs; put them back from the source.
                for (int k = last + 1; last >= 0 && k < idx; ++k) utf8::Append(s, cps[k]);
                utf8::Append(s, cps[idx]);
                last = idx;
            }
            out.push_back(s);
        }
        return out;
    }
};

TEST(Utf8Test, BrokenInputBecomesReplacementCharactersWithoutOverrun) {
    struct Case {
        std::string bytes;
        std::u32string expect;
    };
    const Case cases[] = {
        {"A\xC3\xA9", U"A\u00E9"},                 // two-byte
        {"\xE2\x82\xAC", U"\u20AC"},               // three-byte
        {"\xF0\x9F\x98\x80", U"\U0001F600"},       // four-byte
        {"\xC3", U"\uFFFD"},                       // truncated at the end
        {"\xE2\x82" "A", U"\uFFFDA"},              // truncated before a plain byte
        {"\x80\xBF", U"\uFFFD\uFFFD"},             // stray continuation bytes
        {"\xC0\xAF", U"\uFFFD"},                   // overlong slash
        {"\xED\xA0\x80", U"\uFFFD"},               // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"},           // past U+10FFFF
        {"\xFF", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got = utf8::Decode(c.bytes);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.expect) << c.bytes;
    }
}

TEST_F(UiTextTest, MeasuresWithKerningAndLineMetrics) {
    Font& f = font();
    TextLayoutResult one = Lay("Hello", 1000);
    ASSERT_EQ(one.lines.size(), 1u);
    float sum = 0;
    int prev = -1;
    for (char c : std::string("Hello")) {
        int g = f.GlyphIndex(c);
        sum += f.Advance(g, 20) + (prev >= 0 ? f.Kerning(prev, g, 20) : 0);
        prev = g;
    }
    EXPECT_NEAR(one.width, sum, 1e-3f);
    EXPECT_NEAR(one.height, f.Ascent(20) - f.Descent(20), 1e-3f);
    // Twice the size, twice the width.
    EXPECT_NEAR(Lay("Hello", 1000, true, 40).width, 2 * one.width, 1e-2f);

    TextLayoutResult two = Lay("Hello\nWorld", 1000);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_NEAR(two.lines[0].baseline - two.lines[1].baseline, f.LineHeight(20), 1e-3f);
    TextSettings spaced;
    spaced.fontSize = 20;
    spaced.lineSpacing = 1.5f;
    TextLayoutResult wide = TextLayout::Layout(f, "Hello\r\nWorld", spaced);
    ASSERT_EQ(wide.lines.size(), 2u);  // CR LF is one break
    EXPECT_NEAR(wide.lines[0].baseline - wide.lines[1].baseline, 1.5f * f.LineHeight(20), 1e-3f);
}

TEST_F(UiTextTest, WrapsAtSpacesAndBreaksWordsLongerThanTheLine) {
    float w = Lay("quick brown", 1000).width;  // two words fit in exactly this width
    std::string text = "quick brown fox jumps";
    TextLayoutResult r = Lay(text, w + 1);
    EXPECT_EQ(Lines(text, r), (std::vector<std::string>{"quick brown", "fox jumps"}));
    for (const TextLine& l : r.lines) EXPECT_LE(l.width, w + 1);
    EXPECT_NEAR(r.preferredWidth, Lay(text, 1000).width, 1e-3f);

    // A word wider than the line is broken between letters.
    std::string longWord = "abcdefghijklmnop";
    float letters = Lay("abcdefgh", 1000).width;
    TextLayoutResult broken = Lay(longWord, letters + 0.5f);
    EXPECT_EQ(Lines(longWord, broken), (std::vector<std::string>{"abcdefgh", "ijklmnop"}));

    // Without wrapping the line runs on.
    EXPECT_EQ(Lay(text, w + 1, false).lines.size(), 1u);
    // An empty text has no lines and no size.
    EXPECT_TRUE(Lay("", 100).lines.empty());
    EXPECT_EQ(Lay("", 100).height, 0);
}

TEST_F(UiTextTest, AlignsLinesAndTruncatesOrFitsToTheRectangle) {
    Font& f = font();
    TextSettings s;
    s.fontSize = 20;
    s.extents = {300, 100};
    s.alignment = TextAnchor::MiddleRight;
    TextLayoutResult r = TextLayout::Layout(f, "Hi", s);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NEAR(r.glyphs[0].pen.x + r.width, 300, 1e-3f);
    EXPECT_NEAR(-r.lines[0].baseline - f.Ascent(20), (100 - r.height) / 2, 1e-3f);
    s.alignment = TextAnchor::LowerCenter;
    r = TextLayout::Layout(f, "Hi", s);
    EXPECT_NEAR(r.glyphs[0].pen.x, (300 - r.width) / 2, 1e-3f);
    EXPECT_NEAR(r.lines[0].baseline + f.Descent(20), -100, 1e-3f);

    // Truncation keeps the lines that fit whole.
    s.alignment = TextAnchor::UpperLeft;
    s.truncate = true;
    s.extents = {300, f.LineHeight(20) * 2.5f};
    EXPECT_EQ(TextLayout::Layout(f, "1\n2\n3\n4\n5", s).lines.size(), 2u);

    // Best fit: the largest whole size that fits, within its limits.
    s.truncate = false;
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 60;
    s.wrap = false;
    s.extents = {200, 200};
    r = TextLayout::Layout(f, "SCORE 12345", s);
    EXPECT_LE(r.width, 200);
    s.fontSize = r.fontSize + 1;
    s.bestFit = false;
    EXPECT_GT(TextLayout::Layout(f, "SCORE 12345", s).width, 200);
    s.bestFit = true;
    s.extents = {1, 1};
    EXPECT_EQ(TextLayout::Layout(f, "SCORE", s).fontSize, 8);  // nothing fits: the smallest
}

TEST_F(UiTextTest, MissingGlyphsDrawTheReplacementAndAreNamedOnce) {
    LogCapture capture;
    Log::ForgetOnceMessages();
    Font& f = font();
    int replacement = f.GlyphIndex(0xFFFD);
    EXPECT_EQ(f.GlyphIndex(0x10FFFD), replacement);  // a private-use code point DejaVu lacks
    EXPECT_EQ(f.GlyphIndex(0x10FFFD), replacement);
    EXPECT_EQ(capture.Count("U+10FFFD"), 1);

    auto* text = Widget<Text>("Label", {0, 0}, {400, 100});
    text->SetText("A\xF4\x8F\xBF\xBD" "B\xFF");
    UiBatch batch;
    ui->BuildBatch(batch);
    EXPECT_EQ(batch.quadCount(), 4u);  // A, replacement, B, replacement
}

TEST_F(UiTextTest, TextOfAnyLengthLaysOutAndGrowsTheGlyphPage) {
    std::string huge;
    for (int i = 0; i < 20000; ++i) huge += static_cast<char>(' ' + (i * 7919) % 95);
    huge += "\xE2\x82";  // ends inside a sequence
    auto* text = Widget<Text>("Wall", {0, 0}, {780, 580});
    text->SetFontSize(6);
    text->SetText(huge);
    UiBatch batch;
    ui->BuildBatch(batch);
    EXPECT_GT(batch.quadCount(), 10000u);
    // Sizes past the largest glyph picture are drawn scaled from it.
    text->SetText("W");
    text->SetFontSize(5000);
    ui->BuildBatch(batch);
    EXPECT_EQ(batch.quadCount(), 1u);
}

// Glyphs of other texts that make the glyph page grow must not leave earlier texts pointing at the
// wrong place of the bigger page.
TEST_F(UiTextTest, TextsFollowTheirGlyphsWhenThePageGrows) {
    auto* text = Widget<Text>("Label", {0, 0}, {100, 40});
    text->SetText("A");
    text->SetFontSize(16);
    UiBatch batch;
    ui->BuildBatch(batch);
    Font* f = text->font();
    int before = f->page().width();
    for (char32_t c = 0x41; f->page().width() == before && c < 0x41 + 400; ++c) f->Rasterize(f->GlyphIndex(c), 200);
    ASSERT_GT(f->page().width(), before);
    ui->BuildBatch(batch);
    ASSERT_EQ(batch.quadCount(), 1u);
    const GlyphImage& a = f->Rasterize(f->GlyphIndex('A'), 16);
    float u0, v0, u1, v1;
    f->page().Uv(a.at, u0, v0, u1, v1);
    EXPECT_NEAR(batch.vertices[0].uv.y, v0, 1e-6f);  // bottom left
    EXPECT_NEAR(batch.vertices[2].uv.x, u1, 1e-6f);  // top right
}

TEST_F(UiTextTest, TextQuadsSitInTheRectangleAndFollowColourAndOutline) {
    auto* text = Widget<Text>("Score", {0, 0}, {200, 50});
    text->SetText("88");
    text->SetFontSize(30);
    text->SetColor(Color::Yellow());
    text->SetAlignment(TextAnchor::MiddleCenter);
    UiBatch batch;
    ui->BuildBatch(batch);
    ASSERT_EQ(batch.quadCount(), 2u);
    for (const UiVertex& v : batch.vertices) {
        EXPECT_GT(v.position.x, 300);
        EXPECT_LT(v.position.x, 500);
        EXPECT_GT(v.position.y, 275);
        EXPECT_LT(v.position.y, 325);
        EXPECT_EQ(v.color, Color::Yellow());
    }
    ASSERT_EQ(batch.commands.size(), 1u);
    EXPECT_EQ(batch.commands[0].page, &text->font()->page());

    auto* outline = text->gameObject().AddComponent<Outline>();
    outline->effectColor = Color::Black();
    ui->BuildBatch(batch);
    ASSERT_EQ(batch.quadCount(), 10u);  // four outline copies under the two glyphs
    EXPECT_EQ(batch.vertices[0].color, Color::Black());
    EXPECT_EQ(batch.vertices.back().color, Color::Yellow());

    // At twice the resolution the glyphs cover twice the pixels, from a picture made at that size.
    auto quadWidth = [&] { return batch.vertices.back().position.x - batch.vertices[batch.vertices.size() - 3].position.x; };
    float small = quadWidth();
    Resize({1600, 1200});
    ui->BuildBatch(batch);
    EXPECT_NEAR(quadWidth(), 2 * small, 1.5f);
    EXPECT_NEAR(text->rectTransform().worldRect().width, 400, 1e-3f);
}

}  // namespace
}  // namespace brakk::test
