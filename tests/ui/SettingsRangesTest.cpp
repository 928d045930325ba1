// Saved settings out of range (a hand-edited or old save): each is brought into range when read,
// logged once and saved back in range.
#include <gtest/gtest.h>

#include <string>

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/save/UserData.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "flow/StartUpFixture.h"

namespace brakk::test {
namespace {

// Stores settings that are out of range and boots again to see them corrected, logged and written
// back. The three boots depend on their order: the first stores the bad values, the second
// corrects them and the third must find nothing left to correct.
class SettingsRangesTest : public StartUpTest {};

TEST_F(SettingsRangesTest, OutOfRangeValuesAreClampedLoggedAndSavedBack) {
    BootToGame();
    Data::state().sfxVolume = 3.7f;
    Data::state().musicVolume = -0.5f;
    Data::state().fullScreenWidth = 0;
    Data::state().fullScreenHeight = 0;
    GameData::state().mouseSensitivity = 0.01f;
    UserData::Save();

    engine.reset();
    // Starts between the two engines, so the lines counted below belong to the second boot.
    eng::LogCapture log;
    BootToGame();
    EXPECT_FLOAT_EQ(Data::state().sfxVolume, 1.0f);
    EXPECT_FLOAT_EQ(Data::state().musicVolume, 0.0f);
    EXPECT_EQ(Data::state().fullScreenWidth, 640);
    EXPECT_EQ(Data::state().fullScreenHeight, 360);
    EXPECT_FLOAT_EQ(GameData::state().mouseSensitivity, 0.05f);
    for (const char* key : {"SFXVolume", "MusicVolume", "FullScreenWidth", "FullScreenHeight", "MouseSensitivity"}) {
        int lines = 0;
        // The space after the key keeps it from matching a longer key that begins the same way.
        // Each matching line adds 1.
        for (const std::string& line : log.lines()) lines += line.find(std::string("[Settings] ") + key + " ") != std::string::npos;
        EXPECT_EQ(lines, 1) << key;
    }
    std::string saved = eng::PreferenceStore::Current().GetString("Save");
    EXPECT_NE(saved.find("SFXVolume 1.0"), std::string::npos);
    EXPECT_NE(saved.find("MouseSensitivity 0.05"), std::string::npos);
    EXPECT_NE(saved.find("FullScreenWidth 640"), std::string::npos);

    // In range, nothing is said.
    engine.reset();
    // A fresh capture, since the first one already holds the corrections of the second boot.
    eng::LogCapture quiet;
    BootToGame();
    EXPECT_FALSE(quiet.Contains("[Settings]"));
}

}  // namespace
}  // namespace brakk::test
