// Quality levels by name and the application services that need no window.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/render/QualitySettings.h"

namespace {

using namespace eng;

// Checks that quality levels are chosen by name, and that link opening, the platform override and
// the frame rate setting work through static calls alone, with no engine or window created. The
// current level, the link opener and the override are state that outlives a test. The quality test
// therefore finishes on "Fantastic", and both Application tests finish with Reset(). Settings are
// read back through the same static classes that changed them, so each read has to come after the
// switch it checks.
TEST(QualitySettings, NamedLevelsIncludingWebVariantsAndUnknownNamesFail) {
    auto names = QualitySettings::names();
    const char* expected[] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
    // Must stop the test on failure: the loop below reads up to names[11].
    ASSERT_EQ(names.size(), 12u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(names[i], expected[i]);
        // The web names follow in the same order, so i = 2 pairs "Simple" at 2 with "WebGLSimple"
        // at 8.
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
        // rfind with position 0 can only match at the start, so this is a prefix test: "WebGLGood"
        // becomes "Good", and "Good" stays as it is.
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

TEST(Application, OnlyHttpAndHttpsLinksAreOpened) {
    std::vector<std::string> opened;
    // The lambda holds `opened` by reference, so it must not be called once this test has
    // returned.
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/brakk", true},
        {"HTTP://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"", false},
        {"https://example.com/a b", false},
        {"ftp://example.com", false},
    };
    for (const auto& c : cases) {
        // A new capture for each link: every refused one expects a count of exactly 1, not a
        // running total.
        LogCapture log;
        EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(log.Count("Refused"), c.opens ? 0 : 1) << c.url;
    }
    // Shows that refused links never reached the opener, and that accepted ones arrive unchanged,
    // capitals included.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/brakk", "HTTP://example.com"}));
    Application::Reset();
}

TEST(Application, PlatformOverrideFromTheGameDataGivesThePhoneExperience) {
    Application::Reset();
    EXPECT_TRUE(Application::isDesktop());
    EXPECT_FALSE(Application::isMobilePlatform());
    Application::SetPlatformOverride("Android");
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_FALSE(Application::isDesktop());
    Application::SetPlatformOverride("WebGL");
    EXPECT_TRUE(Application::isWebPlayer());
    Application::SetPlatformOverride("PC");
    EXPECT_TRUE(Application::isDesktop());
    EXPECT_EQ(Application::version(), BRAKK_VERSION);
    LocalDate d = Application::localDate();
    EXPECT_GE(d.year, 2024);
    EXPECT_GE(d.month, 1);
    EXPECT_LE(d.month, 12);
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), -1) << "0 and below mean the platform default";
    Application::Reset();
}

}  // namespace
