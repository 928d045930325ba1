// The log file: every line of a run with its level, the file started afresh each run, its folder
// made, and an unwritable place refused with one warning while the log goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = fs::temp_directory_path() / ("brakk-log-" + std::to_string(getpid())); }
    void TearDown() override {
        eng::Log::SetFile({});
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(LogFileTest, KeepsEveryLineOfThisRunWithItsLevel) {
    const fs::path file = dir_ / "nested" / "brakk.log";
    eng::LogCapture terminal;  // stands for standard error, which gets the lines as before
    ASSERT_TRUE(eng::Log::SetFile(file));
    eng::Log::Info("[Test] first run");
    ASSERT_TRUE(eng::Log::SetFile(file)) << "the next run";
    eng::Log::Info("[Test] started");
    eng::Log::Warning("[Test] something odd");
    eng::Log::Error("[Test] it broke");
    EXPECT_EQ(Read(file), "info: [Test] started\nwarning: [Test] something odd\nerror: [Test] it broke\n")
        << "written before the run ends, without the earlier run";
    EXPECT_EQ(terminal.Count("[Test]"), 4);
    eng::Log::SetFile({});
    eng::Log::Info("[Test] after closing");
    EXPECT_EQ(Read(file).find("after closing"), std::string::npos);
}

TEST_F(LogFileTest, AnUnwritablePlaceIsRefusedWithOneWarning) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "plain-file") << "x";
    eng::LogCapture log;
    EXPECT_FALSE(eng::Log::SetFile(dir_ / "plain-file" / "brakk.log"));
    EXPECT_EQ(log.Count("Cannot write the log file"), 1);
    eng::Log::Info("[Test] still logged");
    EXPECT_TRUE(log.Contains("still logged"));
}

}  // namespace
