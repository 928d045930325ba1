// The Globals and Shared registries and the copies between Globals and the typed fields.
#include <gtest/gtest.h>

#include <functional>

#include "support/GameFixture.h"
#include "core/data/Data.h"
#include "core/data/DataError.h"
#include "core/data/GameData.h"
#include "core/data/TextLoader.h"
#include "core/localization/Localization.h"
#include "engine/app/Application.h"

namespace brakk {
namespace {

using test::TestGlobals;
using test::kTestShared;

class DataRegistry : public test::GameTest {};

// Only DataError is caught; any other exception goes on to the test framework, which fails the
// test. The text comes from what(), which for the registries has the file name in front and, after
// a read failure, the line number too.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const DataError& e) {
        return e.what();
    }
    return "";
}

// The typed fields hold usable values before any text is read. Some differ from those in
// TestGlobals, such as a width of 800 against 1280, so a test that needs the file's values has to
// call Initialize first.
TEST_F(DataRegistry, DefaultsBeforeTheFilesAreRead) {
    EXPECT_EQ(Data::state().scene, "Menu");
    EXPECT_EQ(Data::state().quality, "Simple");
    EXPECT_EQ(Data::state().fullScreenWidth, 800);
    EXPECT_EQ(Data::state().targetFrameRate, -1);
    EXPECT_EQ(Data::state().branding, "None");
    EXPECT_TRUE(Data::state().sfx);
    EXPECT_TRUE(Data::state().pausingAllowed);
    EXPECT_EQ(GameData::state().mission, 1);
    EXPECT_EQ(GameData::state().mouseSensitivity, 1.0f);
    EXPECT_TRUE(GameData::state().missionEnds);
    EXPECT_TRUE(GameData::state().buildAI);
    // Globals itself stays unset until Initialize has run; up to then only the typed fields can be
    // read.
    EXPECT_FALSE(Data::state().Globals);
}

// Every text replaced here differs from the one TestGlobals has for the same key, so a value
// checked below must come from the replacement. A newly bound key needs both an entry in this
// table and an expectation.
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
    EXPECT_EQ(Data::state().scene, "Level");
    EXPECT_EQ(Data::state().versionNumber, "2.0.1");
    EXPECT_FALSE(Data::state().loadUserData);
    EXPECT_EQ(Data::state().saveList, (std::vector<std::string>{"VersionNumber", "Cash"}));
    EXPECT_FALSE(Data::state().sfx);
    EXPECT_EQ(Data::state().sfxVolume, 0.3f);
    // The Shared text has a MusicVolume of 0.6 in its Misc block. The typed field takes the 0.4 of
    // Globals, so the same key in the two texts does not collide.
    EXPECT_EQ(Data::state().musicVolume, 0.4f);
    EXPECT_EQ(Data::state().quality, "Fantastic");
    EXPECT_EQ(Data::state().fullScreenWidth, 1920);
    EXPECT_EQ(Data::state().fullScreenHeight, 1080);
    EXPECT_EQ(Data::state().targetFrameRate, 30);
    EXPECT_FALSE(Data::state().clickLinks);
    EXPECT_EQ(Data::state().branding, "Emporix");
    EXPECT_EQ(Data::state().platform, "Android");
    EXPECT_TRUE(Data::state().preloader && Data::state().splash && Data::state().debug && Data::state().cheats);
    EXPECT_EQ(GameData::state().cash, 1234);
    EXPECT_TRUE(GameData::state().invertMouse);
    EXPECT_EQ(GameData::state().mouseSensitivity, 0.5f);
    EXPECT_EQ(GameData::state().mission, 7);
    // The value is kept as plain text, braces and quotes included; reading Globals does not turn
    // it into a dictionary.
    EXPECT_EQ(GameData::state().missionProgress, "{\"1\":true}");
    EXPECT_FALSE(GameData::state().missionEnds);
    EXPECT_EQ(GameData::state().unlockedMissions, 9);
    EXPECT_EQ(GameData::state().loopMissionsAt, 12);
    EXPECT_TRUE(GameData::state().skipMissionSelect);
    EXPECT_EQ(GameData::state().boughtShopItems, (std::vector<std::string>{"ShopItem2", "ShopItem5"}));
    EXPECT_TRUE(GameData::state().godMode);
    EXPECT_EQ(GameData::state().cheatText, "letmein");
    EXPECT_EQ(GameData::state().highscore, 999);
    EXPECT_FALSE(GameData::state().buildAI || GameData::state().AIController || GameData::state().createDestructibles ||
                 GameData::state().createVehicles);
    EXPECT_TRUE(GameData::state().skipGetReady);
    // The parsed entries stay in the registries beside the typed copies. Values of the Shared text
    // are reached by walking its dictionaries, here Misc and then MusicPauseVolume.
    EXPECT_EQ(Data::GetGlobals().Get("Cash").i(), 1234);
    EXPECT_EQ(Data::state().Shared->Get("Misc").d().Get("MusicPauseVolume").f(), 0.2f);
}

// The flag is derived from SFX and Music together. The muted case comes first, so the next
// Initialize, with SFX on, also shows that the flag is worked out anew and does not stick once
// set.
TEST_F(DataRegistry, AllSoundMutedOnlyWhenBothAreOff) {
    const struct {
        const char* sfx;
        const char* music;
        bool muted;
    } cases[] = {{"false", "false", true}, {"true", "false", false}, {"false", "true", false}, {"true", "true", false}};
    for (const auto& c : cases) {
        Data::Initialize(TestGlobals({{"SFX", c.sfx}, {"Music", c.music}}), kTestShared);
        EXPECT_EQ(Data::state().muteAllSound, c.muted) << c.sfx << " " << c.music;
    }
}

// Each case spoils one key of an otherwise complete text. The way a value is written decides its
// kind, and the copy converts nothing: 1 is no float, 100.0 no int and 1.2 no string. [1, 2] is a
// list, but its elements are not texts, so the error is about a string. A "-" makes TestGlobals
// leave the key out, which gives the "not found" message instead.
TEST_F(DataRegistry, AMissingOrMistypedKeyStopsTheCopy) {
    const struct {
        const char* key;
        const char* text;
        const char* error;
    } cases[] = {
        {"SFXVolume", "1", "Data/Globals.txt: SFXVolume: Got uninitialized float"},
        {"Cash", "100.0", "Data/Globals.txt: Cash: Got uninitialized int"},
        {"Music", "yes", "Data/Globals.txt: Music: Got uninitialized boolean"},
        {"VersionNumber", "1.2", "Data/Globals.txt: VersionNumber: Got uninitialized string"},
        {"SaveList", "Cash", "Data/Globals.txt: SaveList: Got uninitialized list"},
        {"BoughtShopItems", "[1, 2]", "Data/Globals.txt: BoughtShopItems: Got uninitialized string"},
        {"Highscore", "-", "Data/Globals.txt: Key Highscore not found"},
        {"Platform", "-", "Data/Globals.txt: Key Platform not found"},
    };
    for (const auto& c : cases) {
        // The case before ended with an exception out of Initialize, so each case starts again
        // instead of building on a copy that stopped part way.
        Restart();
        EXPECT_EQ(ErrorOf([&] { Data::Initialize(TestGlobals({{c.key, c.text}}), kTestShared); }), c.error)
            << c.key << " " << c.text;
    }
}

TEST_F(DataRegistry, ReadFailuresNameTheFileAndLine) {
    EXPECT_EQ(ErrorOf([] { Data::Initialize(TestGlobals(), "Misc_Begin\r\nMusicVolume [0.6\r\n"); })
                  .rfind("Data/Shared.txt:2: Did not read ]", 0),
              0u);
    EXPECT_EQ(ErrorOf([] { Data::Initialize("Cash\r\n", kTestShared); }).rfind("Data/Globals.txt:1: ", 0), 0u);
}

// Changes to the typed fields reach Globals only through CopyFromDataToGlobals, so code that saves
// Globals has to call it first.
TEST_F(DataRegistry, CopyBackWritesValuesAndKeepsKinds) {
    Data::Initialize(TestGlobals(), kTestShared);
    Data::state().musicVolume = 1.0f;  // a whole number stays a FLOAT
    Data::state().quality = "Fastest";
    Data::state().sfx = false;
    Data::state().saveList = {"VersionNumber", "Cash"};
    GameData::state().cash = 77;
    GameData::state().boughtShopItems = {"ShopItem3"};
    Data::CopyFromDataToGlobals();
    DicDictionary& g = Data::GetGlobals();
    // The kind matters for the next read. Written as 1, the volume would come back as an INT and
    // the strict float read would refuse it, as in the SFXVolume case above; as a FLOAT it is
    // written as 1.0.
    EXPECT_EQ(g.Get("MusicVolume").type(), DicEntry::EntryType::FLOAT);
    // SaveText writes the keys in the order they are asked for, not in the order of Globals, and
    // puts no space after the commas of a list.
    EXPECT_EQ(TextLoader::SaveText(g, {"MusicVolume", "Quality", "SFX", "SaveList", "Cash", "BoughtShopItems"}),
              "MusicVolume 1.0\r\nQuality Fastest\r\nSFX false\r\nSaveList [VersionNumber,Cash]\r\nCash 77\r\n"
              "BoughtShopItems [ShopItem3]\r\n");
}

// Initialize already copies once, so the explicit call right after it is the second copy of the
// same two items and must add nothing. The third copy adds only ShopItem7, which was put into the
// Globals list in between.
TEST_F(DataRegistry, BoughtItemsAddUpAndNeverRepeat) {
    Data::Initialize(TestGlobals({{"BoughtShopItems", "[ShopItem1, ShopItem4]"}}), kTestShared);
    Data::CopyFromGlobalsToData();
    EXPECT_EQ(GameData::state().boughtShopItems, (std::vector<std::string>{"ShopItem1", "ShopItem4"}));
    Data::GetGlobals().Get("BoughtShopItems").l().push_back(DicEntry::Make("ShopItem7"));
    Data::CopyFromGlobalsToData();
    EXPECT_EQ(GameData::state().boughtShopItems, (std::vector<std::string>{"ShopItem1", "ShopItem4", "ShopItem7"}));
    // TestGlobals names nine keys in SaveList; three copies that appended would have made 27.
    EXPECT_EQ(Data::state().saveList.size(), 9u);  // the save list is rebuilt, not appended
}

// This runs the real content files through the same strict copy, so a bound key that is missing or
// of the wrong kind there throws a DataError and fails the test.
TEST_F(DataRegistry, ShippedDataFilesInitialize) {
    Data::Initialize(test::ReadContentFile("Data/Globals.txt"), test::ReadContentFile("Data/Shared.txt"));
    EXPECT_FALSE(Data::state().versionNumber.empty());
    EXPECT_NE(std::find(Data::state().saveList.begin(), Data::state().saveList.end(), "VersionNumber"), Data::state().saveList.end());
}

class GameDataStart : public test::GameTest {};

// Start works from the Platform text that Initialize has just read, so the two calls must stay in
// this order.
TEST_F(GameDataStart, SetsThePlatformAndMobileAndTakesTheMedalProgress) {
    const struct {
        const char* platform;
        bool mobile;
    } cases[] = {{"PC", false}, {"Android", true}, {"iOS", true}, {"WebGL", false}};
    for (const auto& c : cases) {
        Data::Initialize(TestGlobals({{"Platform", c.platform}}), kTestShared);
        GameData::Start();
        EXPECT_EQ(GameData::state().mobile, c.mobile) << c.platform;
        // The desktop build then behaves as that platform, down to the engine's pointers.
        EXPECT_EQ(eng::Application::isMobilePlatform(), c.mobile) << c.platform;
    }
    // This holds because WebGL is the last case in the table; a case added after it would change
    // the platform seen here.
    EXPECT_TRUE(eng::Application::isWebPlayer());
    // The platform chosen by Start is held by the engine's Application and not by the data
    // registries, so it is reset separately.
    eng::Application::Reset();
    // The medal dictionary is Globals' own, so progress written into it is saved.
    GameData::state().medalProgression->Get("Medal3").i(5);
    EXPECT_EQ(Data::GetGlobals().Get("MedalProgression").d().Get("Medal3").i(), 5);
}

}  // namespace
}  // namespace brakk
