// brakk-data check: the shipped data passes, and each kind of content fault is reported.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ContentCheck.h"

namespace brakk {
namespace {

namespace fs = std::filesystem;

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

TEST(ContentCheck, ShippedContentHasNoErrors) {
    ContentReport report = CheckContent(BRAKK_CONTENT_DIR);
    EXPECT_TRUE(report.errors.empty()) << Joined(report.errors);
}

// A copy of the shipped data files and tables, to spoil one thing at a time.
class SpoiltContent : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brakk-check-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* sub : {"Data", "Localization"})
            fs::copy(fs::path(BRAKK_CONTENT_DIR) / sub, dir / sub, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(dir / file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << text;
    }
    void Append(const std::string& file, const std::string& text) {
        std::ofstream(dir / file, std::ios::binary | std::ios::app) << text;
    }

    fs::path dir;
};

TEST_F(SpoiltContent, GlobalsFaults) {
    const struct {
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"SFXVolume 1.0", "SFXVolume 1", "Data/Globals.txt: SFXVolume is INT, should be FLOAT"},
        {"Cash 0\n", "", "Data/Globals.txt: Cash is missing (INT)"},
        {"BoughtShopItems []", "BoughtShopItems [ShopItem1, 2]", "Data/Globals.txt: BoughtShopItems[1] is INT, should be STRING"},
        {"#Medal10:0", "#Medal11:0", "Data/Globals.txt: MedalProgression.Medal10 must be an INT"},
        {"SaveList [VersionNumber, ", "SaveList [", "Data/Globals.txt: SaveList must hold VersionNumber"},
        {"SaveList [", "SaveList [Lives, ", "Data/Globals.txt: SaveList names Lives, which Globals lacks"},
        {"VersionNumber 0.1.0", "VersionNumber 1.2", "Data/Globals.txt: VersionNumber is FLOAT, should be STRING"},
        {"Scene Menu", "Scene [Menu", "Data/Globals.txt:5: Did not read ]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        TearDown();
        SetUp();
        Edit("Data/Globals.txt", c.from, c.to);
        ContentReport report = CheckContent(dir);
        EXPECT_NE(Joined(report.errors).find(c.error), std::string::npos) << Joined(report.errors);
    }
}

TEST_F(SpoiltContent, SharedFaults) {
    Edit("Data/Shared.txt", "MusicPauseVolume 0.2\n", "");
    Edit("Data/Shared.txt", "MusicVolume 0.6", "MusicVolume 1\nMusicVolumes 0.5");
    Append("Data/Shared.txt",
           "TestShopItems_Begin\n"
           "ShopItem1 [#CashPrice:2.5]\n"
           "ShopItem2 [#CashPrice:100, #Price:100]\n"
           "ShopItem3 100\n"
           "TestShopItems_End\n");
    ContentReport report = CheckContent(dir);
    std::string errors = Joined(report.errors), warnings = Joined(report.warnings);
    EXPECT_NE(errors.find("Data/Shared.txt: Misc.MusicPauseVolume is missing"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Data/Shared.txt: Misc.MusicVolume: Got uninitialized float"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Data/Shared.txt: TestShopItems.ShopItem1.CashPrice: Got uninitialized int"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("Data/Shared.txt: TestShopItems.ShopItem3 is INT; a record is written [#key:value, ...]"),
              std::string::npos)
        << errors;
    EXPECT_EQ(report.errors.size(), 4u) << errors;
    EXPECT_NE(warnings.find("Data/Shared.txt: Misc.MusicVolumes: names no field"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("Data/Shared.txt: TestShopItems.ShopItem2.Price: names no field"), std::string::npos)
        << warnings;
}

TEST_F(SpoiltContent, MissingSectionIsAWarning) {
    ContentReport report = CheckContent(dir);
    EXPECT_NE(Joined(report.warnings).find("Data/Shared.txt: TestShopItems: no such section (read into TestShopRecord)"),
              std::string::npos);
}

TEST_F(SpoiltContent, TableFaults) {
    fs::remove(dir / "Localization" / "English (US) Emporix.txt");
    std::ifstream shipped(dir / "Localization" / "English (US).txt");
    int lines = 0;
    for (std::string line; std::getline(shipped, line);) ++lines;
    Append("Localization/English (US).txt", "BuyText = Purchase\nCrText = x\r\n");
    ContentReport report = CheckContent(dir);
    std::string errors = Joined(report.errors), warnings = Joined(report.warnings);
    EXPECT_NE(errors.find("Localization/English (US) Emporix.txt: cannot be read (the table of branding Emporix)"),
              std::string::npos)
        << errors;
    const std::string table = "Localization/English (US).txt:";
    EXPECT_NE(warnings.find(table + std::to_string(lines + 1) + ": key BuyText again; the first value is used"),
              std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find(table + std::to_string(lines + 2) + ": the line ends in a carriage return"), std::string::npos)
        << warnings;
}

TEST_F(SpoiltContent, ASectionReadIntoTwoRecordClassesKnowsTheFieldsOfBoth) {
    // Camera sets bind the camera record (shake) and the follow settings (fov).
    Edit("Data/Shared.txt", "Default [#state:Follow,", "Default [#state:Follow, #fovv:1.0,");
    ContentReport report = CheckContent(dir);
    std::string warnings = Joined(report.warnings);
    EXPECT_NE(warnings.find("Cameras.Default.fovv: names no field"), std::string::npos) << warnings;
    EXPECT_EQ(warnings.find("Cameras.Default.fov:"), std::string::npos) << warnings;
    EXPECT_EQ(warnings.find("Cameras.Default.shake:"), std::string::npos) << warnings;
}

TEST_F(SpoiltContent, UnreadableFilesAreErrors) {
    fs::remove(dir / "Data" / "Shared.txt");
    ContentReport report = CheckContent(dir);
    EXPECT_NE(Joined(report.errors).find("Data/Shared.txt: cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace brakk
