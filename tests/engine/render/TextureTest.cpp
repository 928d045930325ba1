// Pictures from files, the magenta fallback and the textures painted in code.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/render/MaterialDesc.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureGenerator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;

// The process id in the name keeps two test runs on the same machine from writing over each
// other's files. Nothing is created here; the caller writes the file and removes it.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name)).string();
}

TEST(Texture, PngLoadsWithTheTopRowAtTheTopOfUvSpace) {
    // 2 x 2: red, green on top; blue, white below.
    const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::string path = TempPath("tex.png");
    // The last argument is the length of a row in bytes: 2 pixels of 4 channels make 8.
    ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 2, 4, px, 8));
    // With the cache emptied, the load has to read the file just written.
    Texture::ClearCache();
    TexturePtr t = Texture::Load(path);
    // Removed before the first assertion, so that a failing check leaves no file behind. The pixel
    // checks further down therefore also need the texture to keep its own pixels once loaded.
    std::filesystem::remove(path);
    ASSERT_FALSE(t->isFallback());
    EXPECT_EQ(t->width(), 2);
    // The file stores its top row first, while GetPixel counts y from the bottom. The first four
    // bytes of px, red, are therefore found at (0, 1), and the third pixel, blue, at (0, 0).
    EXPECT_EQ(t->GetPixel(0, 1), Color(1, 0, 0, 1)) << "top-left is v = 1";
    EXPECT_EQ(t->GetPixel(1, 1), Color(0, 1, 0, 1));
    EXPECT_EQ(t->GetPixel(0, 0), Color(0, 0, 1, 1)) << "bottom-left is v = 0";
}

TEST(Texture, MissingOrBrokenFilesGiveMagentaAndOneLogLineEach) {
    Texture::ClearCache();
    std::string broken = TempPath("broken.png");
    { std::FILE* f = std::fopen(broken.c_str(), "wb"); std::fputs("not a picture", f); std::fclose(f); }
    LogCapture log;
    // Two ways to fail: a path with no file behind it, and a file that exists but cannot be
    // decoded. Both have to end in the same fallback.
    for (const std::string& path : {std::string("/nonexistent/Skybox9_Texture.png"), broken}) {
        TexturePtr a = Texture::Load(path);
        TexturePtr b = Texture::Load(path);
        EXPECT_TRUE(a->isFallback()) << path;
        // The second request returns the same pointer, so a failed load is remembered under its
        // path; that is also what keeps the log at one line.
        EXPECT_EQ(a, b);
        EXPECT_EQ(a->GetPixel(3, 3), Color(1, 0, 1, 1));
        EXPECT_EQ(log.Count(path), 1) << "named once, however often it is asked for";
    }
    std::filesystem::remove(broken);
}

TEST(Texture, PaintedTexturesAreRepeatableAndVaried) {
    struct Case {
        const char* name;
        TexturePtr (*make)();
    };
    const Case cases[] = {
        {"noise", [] { return TextureGenerator::Noise(64, 4, 3); }},
        {"asphalt", [] { return TextureGenerator::Asphalt(64, 3); }},
        {"camouflage", [] { return TextureGenerator::Camouflage(64, Color::Red(), Color::Green(), Color::Blue(), Color::Black(), 3); }},
        {"windows", [] { return TextureGenerator::Windows(64, 4, 4, Color::Grey(), Color::Blue(), Color::Yellow(), 3); }},
    };
    for (const auto& c : cases) {
        TexturePtr a = c.make(), b = c.make();
        EXPECT_EQ(a->pixels(), b->pixels()) << c.name << ": same arguments, same picture";
        // A set of packed colours keeps one entry per distinct colour, so its size tells how
        // varied the picture is. Every third pixel in both directions gives 22 x 22 samples of the
        // 64 x 64 picture.
        std::set<uint32_t> colours;
        for (int y = 0; y < 64; y += 3)
            for (int x = 0; x < 64; x += 3) colours.insert(a->GetPixel(x, y).ToRGBA8());
        EXPECT_GT(colours.size(), 3u) << c.name << ": not a flat colour";
    }
    // Some windows are lit, most are not.
    TexturePtr w = TextureGenerator::Windows(256, 16, 16, Color::Grey(), Color::Blue(), Color(1, 1, 0), 9);
    int lit = 0;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            // 256 pixels over 16 windows make cells of 16 pixels, and adding 8 lands in the middle
            // of a cell, away from its borders. Row 2, column 3 is read at (56, 40).
            Color p = w->GetPixel(c * 16 + 8, r * 16 + 8);
            // Matches the yellow passed as the lit colour, (1, 1, 0), with some room for shading;
            // the blue passed beside it has no red and fails.
            lit += p.r > 0.9f && p.g > 0.9f && p.b < 0.1f ? 1 : 0;
        }
    // There are 256 windows and the division is between integers, so 26 to 127 lit ones pass.
    EXPECT_GT(lit, 256 / 10);
    EXPECT_LT(lit, 256 / 2);
}

class MaterialDescTest : public brakk::test::EngineTest {};

TEST_F(MaterialDescTest, EqualDescriptionsShareOneMaterialAndUnknownTexturesFallBack) {
    MaterialDesc a;
    a.color = Color(0.5f, 0.5f, 0.5f);
    a.texture = "Generated/Asphalt";
    MaterialDesc b = a;
    // The results are compared as pointers: equal fields must give the very same material, and one
    // differing field, the texture scale below, must give another.
    EXPECT_EQ(a.Resolve(), b.Resolve());
    b.textureScale = {4, 4};
    EXPECT_NE(a.Resolve(), b.Resolve());
    EXPECT_FALSE(a.Resolve()->mainTexture->isFallback());
    LogCapture log;
    MaterialDesc missing;
    missing.texture = "Textures/World/SkyboxNone_Texture";
    EXPECT_TRUE(missing.Resolve()->mainTexture->isFallback());
    // Counts log lines that contain this part of the texture's name, so the message has to say
    // which picture was missing.
    EXPECT_EQ(log.Count("SkyboxNone_Texture"), 1);
}

TEST_F(MaterialDescTest, FindTextureSaysNoneForMissingPicturesAndKnowsRegisteredOnes) {
    LogCapture log;
    // Unlike Resolve, which puts the magenta texture in place of a missing picture, this lookup
    // returns null and leaves the choice to the caller.
    EXPECT_EQ(FindTexture("Textures/World/SkyboxNowhere_Texture"), nullptr);
    EXPECT_EQ(log.lines().size(), 0u) << "asking is not an error";
    TexturePtr sky = TextureGenerator::Noise(16, 2, 5);
    RegisterTexture("Textures/World/SkyboxTest_Texture", sky);
    EXPECT_EQ(FindTexture("Textures/World/SkyboxTest_Texture"), sky);
    MaterialDesc d;
    d.texture = "Textures/World/SkyboxTest_Texture";
    // Resolve has to find registered textures too, and hand on the registered object itself rather
    // than a copy.
    EXPECT_EQ(d.Resolve()->mainTexture, sky);
}

// A real picture sits beside the content folder, named by "../" (which would count from the
// working folder, here the content folder), by an absolute path and by a path that climbs out
// of a subfolder: none of them is read.
TEST(MaterialFile, PicturesOutsideTheContentFoldersAreNeverRead) {
    namespace fs = std::filesystem;
    const fs::path top = fs::temp_directory_path() / ("brakk_outside_" + std::to_string(::getpid()));
    const fs::path content = top / "content";
    fs::create_directories(content / "Materials");
    // A valid green pixel: if one of the paths were followed, the load would succeed and the
    // fallback checks below would fail.
    const uint8_t green[] = {0, 255, 0, 255};
    const std::string outside = (top / "Outside.png").string();
    ASSERT_TRUE(stbi_write_png(outside.c_str(), 1, 1, 4, green, 4));
    struct Case {
        std::string material, texture;
    };
    // From the content folder the first and third names both lead to Outside in the folder above.
    // "Materials/../../Outside" goes into Materials, back to content, then up to top; it carries
    // no extension, unlike the other two.
    const Case cases[] = {
        {"Materials/UpAndOut", "../Outside.png"},
        {"Materials/Absolute", outside},
        {"Materials/ClimbsOut", "Materials/../../Outside"},
    };
    for (const Case& c : cases)
        std::ofstream(content / (c.material + ".json")) << R"({ "color": [1, 1, 1], "texture": ")" << c.texture << R"(" })";
    // Kept so that the process can step out of the temporary tree before it is deleted, and so
    // that later tests start from the folder they expect.
    const fs::path workingFolder = fs::current_path();
    fs::current_path(content);
    {
        // The engine lives in this inner block, so it is gone before the working folder changes
        // back and its content root is deleted.
        eng::EngineConfig config = brakk::test::HeadlessConfig();
        config.contentRoots = {content.string()};
        Engine engine(config);
        Texture::ClearCache();
        LogCapture log;
        for (const Case& c : cases) {
            MaterialPtr m = MaterialDesc::LoadFile(c.material);
            ASSERT_NE(m, nullptr) << c.material;
            ASSERT_NE(m->mainTexture, nullptr) << c.material;
            EXPECT_TRUE(m->mainTexture->isFallback()) << c.material << " read " << c.texture;
            // The log line must name the material that asked for the picture, which is what
            // someone has to edit.
            EXPECT_EQ(log.Count(c.material), 1) << c.material;
        }
        EXPECT_EQ(log.lines().size(), std::size(cases)) << "one line per material, nothing else";
        // The same names written inline on a renderer, or on an interface picture.
        for (const Case& c : cases) {
            MaterialDesc look;
            look.texture = c.texture;
            EXPECT_TRUE(look.Resolve()->mainTexture->isFallback()) << c.texture;
            auto* g = GameObject::Create("Picture");
            auto* raw = g->AddComponent<RawImage>();
            raw->SetTexturePath(c.texture);
            ASSERT_NE(raw->texture(), nullptr) << c.texture;
            EXPECT_TRUE(raw->texture()->isFallback()) << c.texture;
        }
    }
    fs::current_path(workingFolder);
    fs::remove_all(top);
}

}  // namespace
