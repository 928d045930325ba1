// Every sound recipe shipped in content/Audio loads and is heard without clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

// Subfolders are searched too, and the first recipe that fails to load ends the test, since there
// are no samples to measure.
TEST(AudioContent, EveryRecipeLoadsAndIsHeardWithoutClipping) {
    const std::filesystem::path root = std::filesystem::path(BRAKK_CONTENT_DIR) / "Audio";
    LogCapture log;
    int recipes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".synth") continue;
        ++recipes;
        auto clip = AudioClip::LoadFile(entry.path());
        ASSERT_TRUE(clip) << entry.path();
        double sum = 0;
        int peak = 0;
        for (int16_t s : clip->samples()) {
            sum += double(s) * s;
            peak = std::max(peak, std::abs(int(s)));
        }
        // Dividing by 32767 puts full scale at 1, so the 0.02 floor is about 655 in sample units.
        const double rms = std::sqrt(sum / clip->samples().size()) / 32767.0;
        EXPECT_GT(rms, 0.02) << entry.path();
        EXPECT_LT(peak, 32767) << entry.path() << " clips";
    }
    // Without this, a folder holding no recipes would pass with nothing checked.
    EXPECT_GT(recipes, 0);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace eng
