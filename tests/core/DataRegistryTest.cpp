// The Globals and Shared registries and the copies between Globals and the typed fields.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "core/CoreStateFixture.h"
#include "core/data/Data.h"
#include "core/data/DataError.h"
#include "core/data/GameData.h"
#include "core/data/TextLoader.h"
#include "core/localization/Localization.h"

namespace brakk {
namespace {

using test::TestGlobals;
using test::kTestShared;

class DataRegistry : public test::CoreStateTest {};

std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const DataError& e) {
        return e.what();
    }
    return "";
}

TEST_F(DataRegistry, DefaultsBeforeTheFilesAreRead) {
    EXPECT_EQ(Data::scene, "Menu");
    EXPECT_EQ(Data::quality, "Simple");
    EXPECT_EQ(Data::fullScreenWidth, 800);
    EXPECT_EQ(Data::targetFrameRate, -1);
    EXPECT_EQ(Data::branding, "None");
    EXPECT_TRUE(Data::sfx);
    EXPECT_TRUE(Data::pausingAllowed);
    EXPECT_EQ(GameData::mission, 1);
    EXPECT_EQ(GameData::mouseSensitivity, 1.0f);
    EXPECT_TRUE(GameData::missionEnds);
    EXPECT_TRUE(GameData::buildAI);
    EXPECT_FALSE(Data::Globals);
}

TEST_F(DataRegistry, InitializeFillsEveryBoundField) {
    Data::Initialize(TestGlobals({{"Scene", "Level"}, {"VersionNumber", "2.0.1"}, {"LoadUserData", "false"},
                                  {"SaveList", "[VersionNumber, Cash]"}, {"SFX", "false"}, {"SFXVolume", "0.3"},
                                  {"MusicVolume", "0.4"}, {"Quality", "Fantastic"}, {"FullScreenWidth", "1920"},
                                  {"FullScreenHeight", "1080"}, {"TargetFrameRate", "30"}, {"ClickLinks", "false"},
                                  {"Branding", "Emporix"}, {"Platform", "Android"}, {"Preloader", "true"},
                                  {"Splash", "true"}, {"Debug", "true"}, {"Cheats", "true"}, {"Cash", "1234"},
                                  {"InvertMouse", "true"}, {"MouseSensitivity", "0.5"}, {"Mission", "7"},
                                  {"MissionProgress", "{\"1\":true}"}, {"MissionEnds", "false"},
                                  {"UnlockedMissions", "9"}, {"LoopMissionsAt", "12"}, {"SkipMissionSelect", "true"},
                                  {"BoughtShopItems", "[ShopItem2, ShopItem5]"}, {"GodMode", "true"},
                                  {"CheatText", "letmein"}, {"Highscore", "999"}, {"BuildAI", "false"},
                                  {"AIController", "false"}, {"CreateDestructibles", "false"},
                                  {"CreateVehicles", "false"}, {"SkipGetReady", "true"}}),
                     kTestShared);
    EXPECT_EQ(Data::scene, "Level");
    EXPECT_EQ(Data::versionNumber, "2.0.1");
    EXPECT_FALSE(Data::loadUserData);
    EXPECT_EQ(Data::saveList, (std::vector<std::string>{"VersionNumber", "Cash"}));
    EXPECT_FALSE(Data::sfx);
    EXPECT_EQ(Data::sfxVolume, 0.3f);
    EXPECT_EQ(Data::musicVolume, 0.4f);
    EXPECT_EQ(Data::quality, "Fantastic");
    EXPECT_EQ(Data::fullScreenWidth, 1920);
    EXPECT_EQ(Data::fullScreenHeight, 1080);
    EXPECT_EQ(Data::targetFrameRate, 30);
    EXPECT_FALSE(Data::clickLinks);
    EXPECT_EQ(Data::branding, "Emporix");
    EXPECT_EQ(Data::platform, "Android");
    EXPECT_TRUE(Data::preloader && Data::splash && Data::debug && Data::cheats);
    EXPECT_EQ(GameData::cash, 1234);
    EXPECT_TRUE(GameData::invertMouse);
    EXPECT_EQ(GameData::mouseSensitivity, 0.5f);
    EXPECT_EQ(GameData::mission, 7);
    EXPECT_EQ(GameData::missionProgress, "{\"1\":true}");
    EXPECT_FALSE(GameData::missionEnds);
    EXPECT_EQ(GameData::unlockedMissions, 9);
    EXPECT_EQ(GameData::loopMissionsAt, 12);
    EXPECT_TRUE(GameData::skipMissionSelect);
    EXPECT_EQ(GameData::boughtShopItems, (std::vector<std::string>{"ShopItem2", "ShopItem5"}));
    EXPECT_TRUE(GameData::godMode);
    EXPECT_EQ(GameData::cheatText, "letmein");
    EXPECT_EQ(GameData::highscore, 999);
    EXPECT_FALSE(GameData::buildAI || GameData::AIController || GameData::createDestructibles ||
                 GameData::createVehicles);
    EXPECT_TRUE(GameData::skipGetReady);
    EXPECT_EQ(GameData::Globals, Data::Globals);
    EXPECT_EQ(Data::GetGlobals().Get("Cash").i(), 1234);
    EXPECT_EQ(Data::Shared->Get("Misc").d().Get("MusicPauseVolume").f(), 0.2f);
}

TEST_F(DataRegistry, AllSoundMutedOnlyWhenBothAreOff) {
    const struct {
        const char* sfx;
        const char* music;
        bool muted;
    } cases[] = {{"false", "false", true}, {"true", "false", false}, {"false", "true", false}, {"true", "true", false}};
    for (const auto& c : cases) {
        Data::Initialize(TestGlobals({{"SFX", c.sfx}, {"Music", c.music}}), kTestShared);
        EXPECT_EQ(Data::muteAllSound, c.muted) << c.sfx << " " << c.music;
    }
}

TEST_F(DataRegistry, AMissingOrMistypedKeyStopsTheCopy) {
    const struct {
        const char* key;
        const char* text;
        const char* error;
    } cases[] = {
        {"SFXVolume", "1", "Globals.txt: SFXVolume: Got uninitialized float"},
        {"Cash", "100.0", "Globals.txt: Cash: Got uninitialized int"},
        {"Music", "yes", "Globals.txt: Music: Got uninitialized boolean"},
        {"VersionNumber", "1.2", "Globals.txt: VersionNumber: Got uninitialized string"},
        {"SaveList", "Cash", "Globals.txt: SaveList: Got uninitialized list"},
        {"BoughtShopItems", "[1, 2]", "Globals.txt: BoughtShopItems: Got uninitialized string"},
        {"Highscore", "-", "Key Highscore not found"},
        {"Platform", "-", "Key Platform not found"},
    };
    for (const auto& c : cases) {
        test::ResetCoreState();
        EXPECT_EQ(ErrorOf([&] { Data::Initialize(TestGlobals({{c.key, c.text}}), kTestShared); }), c.error)
            << c.key << " " << c.text;
    }
}

TEST_F(DataRegistry, ReadFailuresNameTheFileAndLine) {
    EXPECT_EQ(ErrorOf([] { Data::Initialize(TestGlobals(), "Misc_Begin\r\nMusicVolume [0.6\r\n"); })
                  .rfind("Shared.txt:2: Did not read ]", 0),
              0u);
    EXPECT_EQ(ErrorOf([] { Data::Initialize("Cash\r\n", kTestShared); }).rfind("Globals.txt:1: ", 0), 0u);
}

TEST_F(DataRegistry, CopyBackWritesValuesAndKeepsKinds) {
    Data::Initialize(TestGlobals(), kTestShared);
    Data::musicVolume = 1.0f;  // a whole number stays a FLOAT
    Data::quality = "Fastest";
    Data::sfx = false;
    Data::saveList = {"VersionNumber", "Cash"};
    GameData::cash = 77;
    GameData::boughtShopItems = {"ShopItem3"};
    Data::CopyFromDataToGlobals();
    DicDictionary& g = Data::GetGlobals();
    EXPECT_EQ(g.Get("MusicVolume").type(), DicEntry::EntryType::FLOAT);
    EXPECT_EQ(TextLoader::SaveText(g, {"MusicVolume", "Quality", "SFX", "SaveList", "Cash", "BoughtShopItems"}),
              "MusicVolume 1.0\r\nQuality Fastest\r\nSFX false\r\nSaveList [VersionNumber,Cash]\r\nCash 77\r\n"
              "BoughtShopItems [ShopItem3]\r\n");
}

TEST_F(DataRegistry, BoughtItemsAreAppendedOnEveryCopy) {
    Data::Initialize(TestGlobals({{"BoughtShopItems", "[ShopItem1, ShopItem4]"}}), kTestShared);
    Data::CopyFromGlobalsToData();
    EXPECT_EQ(GameData::boughtShopItems,
              (std::vector<std::string>{"ShopItem1", "ShopItem4", "ShopItem1", "ShopItem4"}));
    EXPECT_EQ(Data::saveList.size(), 9u);  // the save list is rebuilt, not appended
}

TEST_F(DataRegistry, ShippedDataFilesInitialize) {
    auto read = [](const char* file) {
        std::ifstream in(std::string(BRAKK_CONTENT_DIR) + "/Data/" + file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    Data::Initialize(read("Globals.txt"), read("Shared.txt"));
    EXPECT_FALSE(Data::versionNumber.empty());
    EXPECT_NE(std::find(Data::saveList.begin(), Data::saveList.end(), "VersionNumber"), Data::saveList.end());
}

class GameDataStart : public test::CoreEngineTest {};

TEST_F(GameDataStart, SetsMobileAndTakesTheMedalProgress) {
    const struct {
        const char* platform;
        bool mobile;
    } cases[] = {{"PC", false}, {"Android", true}, {"iOS", true}, {"WebGL", false}};
    for (const auto& c : cases) {
        Data::Initialize(TestGlobals({{"Platform", c.platform}}), kTestShared);
        GameData::Start();
        EXPECT_EQ(GameData::mobile, c.mobile) << c.platform;
    }
    // The medal dictionary is Globals' own, so progress written into it is saved.
    GameData::medalProgression->Get("Medal3").i(5);
    EXPECT_EQ(Data::GetGlobals().Get("MedalProgression").d().Get("Medal3").i(), 5);
}

}  // namespace
}  // namespace brakk
