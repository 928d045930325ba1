// The application services that need no window: links, platform, version, date, frame rate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;

TEST(Application, OnlyHttpAndHttpsLinksAreOpened) {
    std::vector<std::string> opened;
    // The opener stands in for the system's and records what gets through. It refers to a local
    // vector, so it must not be called after this test returns.
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme is matched without regard to case, and an accepted link is passed on unchanged. A
    // space is enough to refuse an https link.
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
        // A fresh capture for each case keeps one refusal from being counted in the next.
        LogCapture log;
        EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(log.Count("Refused"), c.opens ? 0 : 1) << c.url;
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/brakk", "HTTP://example.com"}));
    Application::Reset();
}

TEST(Application, PlatformOverrideFromTheGameDataGivesThePhoneExperience) {
    // The application state is static and shared between tests, so this one starts from a known
    // state.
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
    // Months count from 1 here, unlike the zero-based month of the C library's tm.
    EXPECT_GE(d.month, 1);
    EXPECT_LE(d.month, 12);
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), -1) << "0 and below mean the platform default";
    Application::Reset();
}

TEST(Application, ANewEngineIsANewRunOfTheApplication) {
    {
        // The inner block destroys this engine before the second is made. The override, the frame
        // rate and the quit request are static, so without a reset the second run would begin as a
        // phone that is already quitting.
        Engine first(brakk::test::HeadlessConfig());
        Application::SetPlatformOverride("Android");
        Application::SetTargetFrameRate(30);
        Application::Quit();
    }
    Engine second(brakk::test::HeadlessConfig());
    EXPECT_TRUE(Application::isDesktop());
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Application::quitRequested());
}

}  // namespace
