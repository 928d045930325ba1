// Where the content is found: an installed or moved build reads it beside its executable, a
// build tree from the folders it was built with.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/ContentRoots.h"

namespace {

namespace fs = std::filesystem;

class ContentRootsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        base_ = fs::temp_directory_path() / ("brakk-roots-" + std::to_string(getpid()));
        fs::create_directories(base_ / "bin");
    }
    void TearDown() override { fs::remove_all(base_); }
    fs::path base_;
};

// One folder tree grows step by step, so the order of the steps matters: each expectation depends
// on the folders made before it.
TEST_F(ContentRootsTest, ContentBesideTheExecutableComesBeforeTheBuildFolders) {
    const std::vector<std::string> build = {BRAKK_BUILD_CONTENT_DIR, BRAKK_CONTENT_DIR};
    EXPECT_EQ(eng::ContentRootsFor(base_ / "bin"), build) << "nothing beside it";
    fs::create_directories(base_ / "bin" / "content");
    EXPECT_EQ(eng::ContentRootsFor(base_ / "bin"), build) << "a folder without scenes is no content";
    fs::create_directories(base_ / "bin" / "content" / "Scenes");
    // Content that is found replaces the build folders instead of being put in front of them.
    EXPECT_EQ(eng::ContentRootsFor(base_ / "bin"), std::vector<std::string>{(base_ / "bin" / "content").string()})
        << "a moved build with its content in one folder";
    // The content folder in bin is still there, so this also shows that the installed layout,
    // reached from bin's parent, wins over it.
    fs::create_directories(base_ / "share" / "brakk" / "content" / "Scenes");
    EXPECT_EQ(eng::ContentRootsFor(base_ / "bin"),
              std::vector<std::string>{(base_ / "share" / "brakk" / "content").string()})
        << "the installed layout";
    EXPECT_EQ(eng::ContentRootsFor({}), build) << "an executable whose folder is unknown";
}

}  // namespace
