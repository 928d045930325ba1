#pragma once
// Tests of the game: a headless engine per test, and with it a fresh game, over an in-memory
// preference store so that no test reads or writes the player's own save.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/resources/TextFile.h"
#include "support/EngineFixture.h"

namespace brakk::test {

inline std::string ReadContentFile(const std::string& path) {
    return eng::ReadTextFile(std::string(BRAKK_CONTENT_DIR) + "/" + path).value_or("");
}

// The shipped Globals with the text after each given key replaced; "-" as the text drops the key,
// and a key the file lacks is added at the end.
inline std::string GlobalsWith(const std::map<std::string, std::string>& replace) {
    std::istringstream in(ReadContentFile("Data/Globals.txt"));
    std::ostringstream out;
    std::map<std::string, std::string> left = replace;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto it = left.find(line.substr(0, line.find(' ')));
        if (it != left.end()) {
            if (it->second != "-") out << it->first << ' ' << it->second << "\r\n";
            left.erase(it);
            continue;
        }
        out << line << "\r\n";
    }
    for (const auto& [key, text] : left)
        if (text != "-") out << key << ' ' << text << "\r\n";
    return out.str();
}

// The shipped Globals with the values the registry tests are written against, then replace.
inline std::string TestGlobals(const std::map<std::string, std::string>& replace = {}) {
    std::map<std::string, std::string> values = {
        {"VersionNumber", "1.0.0"},
        {"SaveList", "[VersionNumber, SFX, Music, MusicVolume, Quality, Cash, MissionProgress, BoughtShopItems, MedalProgression]"},
        {"Quality", "Simple"}, {"Preloader", "false"}, {"Cash", "100"}, {"BoughtShopItems", "[ShopItem1]"},
    };
    for (const auto& [key, text] : replace) values[key] = text;
    return GlobalsWith(values);
}

inline const char* const kTestShared = "Misc_Begin\r\nMusicVolume 0.6\r\nMusicPauseVolume 0.2\r\nMisc_End\r\n";

class GameTest : public EngineTest {
protected:
    void SetUp() override {
        eng::PreferenceStore::Install(std::make_unique<eng::MemoryPreferenceStore>());
        EngineTest::SetUp();
    }
    // A later run of the game: a new engine, the same preference store.
    void Restart() {
        engine.reset();
        engine = std::make_unique<eng::Engine>(HeadlessConfig());
    }
};

}  // namespace brakk::test
