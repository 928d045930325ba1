/*
 * Pins down ReadTextFile against real files: an empty file gives an empty string, while a missing
 * path or a folder gives nullopt.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/TextFile.h"

namespace {

namespace fs = std::filesystem;

TEST(TextFile, ReadsWholeFilesAndRefusesWhatIsNoFile) {
    fs::path dir = fs::temp_directory_path() / ("brakk_textfile_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "empty.txt").close();
    // Binary mode writes the CR LF pair untouched, so the comparison shows that reading keeps both
    // bytes.
    std::ofstream(dir / "two.txt", std::ios::binary) << "a\r\nb";
    EXPECT_EQ(eng::ReadTextFile(dir / "empty.txt"), std::string());
    EXPECT_EQ(eng::ReadTextFile(dir / "two.txt"), std::string("a\r\nb"));
    EXPECT_EQ(eng::ReadTextFile(dir / "missing.txt"), std::nullopt);
    EXPECT_EQ(eng::ReadTextFile(dir), std::nullopt);
    fs::remove_all(dir);
}

}  // namespace
