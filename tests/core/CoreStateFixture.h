#pragma once
// Tests of the registries start and end with default registries, no localisation table and
// an empty in-memory preference store.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "core/localization/Localization.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "support/EngineFixture.h"

namespace brakk::test {

inline void ResetCoreState() {
    Data::Reset();
    Scripts::Reset();
    Localization::Reset();
    eng::PreferenceStore::Install(std::make_unique<eng::MemoryPreferenceStore>());
}

// A complete Globals text; each entry of aReplace sets the text after a key (or adds the
// key), and "-" as the text drops the key.
inline std::string TestGlobals(const std::map<std::string, std::string>& aReplace = {}) {
    std::map<std::string, std::string> values = {
        {"Scene", "Menu"}, {"VersionNumber", "1.0.0"}, {"LoadUserData", "true"},
        {"SaveList", "[VersionNumber, SFX, Music, MusicVolume, Quality, Cash, MissionProgress, BoughtShopItems, MedalProgression]"},
        {"SFX", "true"}, {"Music", "true"}, {"SFXVolume", "1.0"}, {"MusicVolume", "0.8"}, {"Quality", "Simple"},
        {"FullScreenWidth", "1280"}, {"FullScreenHeight", "720"}, {"TargetFrameRate", "60"}, {"ClickLinks", "true"},
        {"Branding", "None"}, {"Platform", "PC"}, {"Preloader", "false"}, {"Splash", "false"}, {"Debug", "false"},
        {"Cheats", "false"}, {"Cash", "100"}, {"InvertMouse", "false"}, {"MouseSensitivity", "1.0"}, {"Mission", "1"},
        {"MissionProgress", "Dynamic"}, {"MissionEnds", "true"}, {"UnlockedMissions", "1"}, {"LoopMissionsAt", "30"},
        {"SkipMissionSelect", "false"}, {"BoughtShopItems", "[ShopItem1]"}, {"GodMode", "false"},
        {"CheatText", "brakkmode"}, {"Highscore", "0"}, {"BuildAI", "true"}, {"AIController", "true"},
        {"CreateDestructibles", "true"}, {"CreateVehicles", "true"}, {"SkipGetReady", "false"},
        {"MedalProgression", "[#Medal1:0, #Medal2:0, #Medal3:0, #Medal4:0, #Medal5:0, #Medal6:0, #Medal7:0, "
                             "#Medal8:0, #Medal9:0, #Medal10:0]"},
    };
    for (const auto& [key, text] : aReplace) values[key] = text;
    std::ostringstream out;
    for (const auto& [key, text] : values)
        if (text != "-") out << key << ' ' << text << "\r\n";
    return out.str();
}

inline const char* const kTestShared = "Misc_Begin\r\nMusicVolume 0.6\r\nMusicPauseVolume 0.2\r\nMisc_End\r\n";

class CoreStateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetCoreState(); }
    void TearDown() override { ResetCoreState(); }
};

// The same with a headless engine running.
class CoreEngineTest : public EngineTest {
protected:
    void SetUp() override {
        ResetCoreState();
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetCoreState();
    }
};

}  // namespace brakk::test
