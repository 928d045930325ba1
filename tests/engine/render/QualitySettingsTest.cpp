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
    // Only the top level runs the post effect, and detail reaches further as quality rises.
    for (const auto& level : QualitySettings::levels())
        EXPECT_EQ(level.postEffects, level.name == "Fantastic" || level.name == "WebGLFantastic") << level.name;
    // Sun shadows from "Good" up (a software rasteriser pays dearly for them), soft at the top only.
    for (const auto& level : QualitySettings::levels()) {
        std::string base = level.name.rfind("WebGL", 0) == 0 ? level.name.substr(5) : level.name;
        bool shadowed = base == "Good" || base == "Beautiful" || base == "Fantastic";
        EXPECT_EQ(level.shadowDistance > 0, shadowed) << level.name;
        EXPECT_EQ(level.softShadows, base == "Fantastic") << level.name;
    }
    QualitySettings::SetQualityLevel("Fastest");
    float low = QualitySettings::lodBias();
    QualitySettings::SetQualityLevel("Fantastic");
    EXPECT_LT(low, QualitySettings::lodBias());
}

}  // namespace
