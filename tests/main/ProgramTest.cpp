// The game program as a player meets it from a terminal: help and version without starting the
// game, unknown options refused, and a machine without a display told so instead of a game
// running unseen, with the log kept in the player's data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "main/ProgramRun.h"

namespace brakk::test {
namespace {

namespace fs = std::filesystem;

TEST(Program, HelpAndVersionAnswerAndExitWithoutStartingTheGame) {
    struct Case {
        const char* option;
        std::string out;
    } cases[] = {
        {"--help", "Usage: brakk [--help | --version]\n"},
        {"-h", "Usage: brakk [--help | --version]\n"},
        {"--version", std::string("brakk ") + BRAKK_VERSION + "\n"},
        {"-V", std::string("brakk ") + BRAKK_VERSION + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // No display: a game that started anyway would fail with exit code 1.
        ProgramResult r = RunProgram({c.option}, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

TEST(Program, UnknownOptionsGiveTheUsageOnStandardErrorAndExitTwo) {
    const std::vector<std::string> cases[] = {{"--fullscreen"}, {"-x"}, {"--help", "extra"}, {"level1"}};
    for (const auto& args : cases) {
        SCOPED_TRACE(args.back());
        ProgramResult r = RunProgram(args, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("unknown option '" + args.back() + "'"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Usage: brakk"), std::string::npos) << r.err;
    }
}

TEST(Program, WithoutADisplayItSaysSoExitsOneAndKeepsTheLog) {
    const fs::path data = fs::temp_directory_path() / ("brakk-data-" + std::to_string(getpid()));
    fs::remove_all(data);
    ProgramResult r = RunProgram({}, {{"DISPLAY", std::nullopt},
                                      {"WAYLAND_DISPLAY", std::nullopt},
                                      {"SDL_VIDEODRIVER", std::nullopt},
                                      {"XDG_DATA_HOME", data.string()}});
    ASSERT_TRUE(r.exitCode.has_value()) << "still running unseen at the time limit";
    EXPECT_EQ(*r.exitCode, 1);
    EXPECT_NE(r.err.find("no display found"), std::string::npos) << r.err;
    std::ifstream log(data / "brakk" / "brakk.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("error: Cannot open a window: no display found"), std::string::npos) << text.str();
    fs::remove_all(data);
}

}  // namespace
}  // namespace brakk::test
