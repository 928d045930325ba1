// Quality levels by name and what each level turns on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/QualitySettings.h"

namespace {

using namespace eng;

TEST(QualitySettings, NamedLevelsIncludingWebVariantsAndUnknownNamesFail) {
    auto names = QualitySettings::names();
    const char* expected[] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
    ASSERT_EQ(names.size(), 12u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(names[i], expected[i]);
        EXPECT_EQ(names[i + 6], std::string("WebGL") + expected[i]);
    }
    QualitySettings::SetQualityLevel("WebGLSimple");
    EXPECT_EQ(QualitySettings::current().name, "WebGLSimple");
    try {
        QualitySettings::SetQualityLevel("Ultra");
        FAIL() << "an unknown level was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unknown quality setting!");
    }
    EXPECT_EQ(QualitySettings::current().name, "WebGLSimple") << "a failed switch changes nothing";
    // Only the top level runs the post effect; the lowest draws neither shadows nor extra samples.
    for (const auto& level : QualitySettings::levels()) {
        std::string base = level.name.rfind("WebGL", 0) == 0 ? level.name.substr(5) : level.name;
        EXPECT_EQ(level.postEffects, base == "Fantastic") << level.name;
        if (base == "Fastest") {
            EXPECT_EQ(level.shadowDistance, 0) << level.name;
            EXPECT_EQ(level.antiAliasing, 0) << level.name;
        }
    }
    // The middle level the settings panel offers has sun shadows.
    QualitySettings::SetQualityLevel("Simple");
    EXPECT_GT(QualitySettings::shadowDistance(), 0);
    // Each level turns on at least what the one below it does.
    const auto& all = QualitySettings::levels();
    for (size_t i = 1; i < all.size(); ++i) {
        if (i == 6) continue;  // the web levels start again from the lowest
        const QualityLevel &below = all[i - 1], &level = all[i];
        EXPECT_GT(level.lodBias, below.lodBias) << level.name;
        EXPECT_GE(level.shadowDistance, below.shadowDistance) << level.name;
        EXPECT_GE(level.softShadows, below.softShadows) << level.name;
        EXPECT_GE(level.antiAliasing, below.antiAliasing) << level.name;
        EXPECT_GE(level.postEffects, below.postEffects) << level.name;
    }
    QualitySettings::SetQualityLevel("Fastest");
    float low = QualitySettings::lodBias();
    QualitySettings::SetQualityLevel("Fantastic");
    EXPECT_LT(low, QualitySettings::lodBias());
}

}  // namespace
