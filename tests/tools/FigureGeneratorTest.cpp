// The figure generator: what it writes is what is committed, and its poses keep the boots on the
// ground whatever the proportions.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <fstream>
#include <sstream>
#include <string>

#include "brakk-figure/FigureClips.h"
#include "brakk-figure/FigureFiles.h"

namespace brakk::test {
namespace {

// Both tests run the generator in memory. The first takes each document and picture it produces
// and compares it with the file of the same path under BRAKK_CONTENT_DIR: documents as exact text,
// pictures as decoded pixels. The second builds the clips for two sets of proportions and measures
// the lowest point of the body at every key of four clips.
const char* const kRegenerate = "regenerate them: build/tools/brakk-figure content";

TEST(FigureGenerator, TheCommittedFilesAreWhatTheGeneratorWrites) {
    tools::FigureFiles files = tools::GenerateBrakkFigure();
    for (const auto& [path, document] : files.documents) {
        SCOPED_TRACE(path);
        // Binary mode hands over the bytes as they lie on disk, so a changed line ending counts as
        // a difference too.
        std::ifstream in(std::string(BRAKK_CONTENT_DIR) + "/" + path, std::ios::binary);
        // A file that can't be opened ends the whole test here, while differing text further down
        // lets the remaining files be compared.
        ASSERT_TRUE(in) << kRegenerate;
        std::stringstream committed;
        committed << in.rdbuf();
        EXPECT_TRUE(committed.str() == tools::DocumentText(document)) << kRegenerate;
    }
    for (const auto& [path, picture] : files.pictures) {
        SCOPED_TRACE(path);
        int w = 0, h = 0, n = 0;
        // The 4 asks for RGBA whatever channels the file holds, so n plays no part in the
        // comparison.
        uint8_t* pixels = stbi_load((std::string(BRAKK_CONTENT_DIR) + "/" + path).c_str(), &w, &h, &n, 4);
        ASSERT_NE(pixels, nullptr) << kRegenerate;
        // The sizes are compared first because std::equal walks the length of picture.rgba and
        // would run past the end of a smaller decoded image.
        bool same = w == picture.width && h == picture.height &&
                    std::equal(picture.rgba.begin(), picture.rgba.end(), pixels);
        stbi_image_free(pixels);
        EXPECT_TRUE(same) << kRegenerate;
    }
}

// A stockier, shorter-legged soldier stands and runs on the same clips with his feet down.
TEST(FigureGenerator, PlantedPosesTouchTheGroundForOtherProportions) {
    tools::FigureBuild stocky;
    stocky.thigh = 0.36f;
    stocky.shin = 0.34f;
    stocky.bulk = 1.2f;
    for (const tools::FigureBuild& build : {tools::FigureBuild{}, stocky}) {
        SCOPED_TRACE(build.thigh);
        for (const tools::Clip& clip : tools::BuildClips(build, tools::Motion{})) {
            if (clip.name != "Idle" && clip.name != "Run" && clip.name != "StrafeLeft" && clip.name != "CrouchWalk")
                continue;
            // Starts above the 0.06 a key may reach, so a clip without keys fails the check after
            // the loop.
            float lowestKey = 1;
            for (const auto& [time, pose] : clip.keys) {
                float low = tools::LowestPoint(build, pose);
                EXPECT_GE(low, -0.001f) << clip.name << " at " << time;
                EXPECT_LE(low, 0.06f) << clip.name << " at " << time;
                lowestKey = std::min(lowestKey, low);
            }
            // The bounds on each key alone would pass a clip that hovers at 0.03 throughout; this
            // asks that at least one key comes within 0.005 of the ground.
            EXPECT_NEAR(lowestKey, 0, 0.005f) << clip.name << ": some key stands on the ground";
        }
    }
}

}  // namespace
}  // namespace brakk::test
