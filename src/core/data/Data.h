#pragma once
// The registry of the two data dictionaries and of the most used settings, mirrored from
// Globals into typed fields and back.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DicDictionary.h"

namespace brakk {

class Data {
public:
    Data() = delete;

    struct State {
        std::shared_ptr<DicDictionary> Globals;
        std::shared_ptr<DicDictionary> Shared;

        // Mirrored from the Globals keys that Reflect names; each must be in Globals with the
        // field's kind.
        std::string scene = "Menu";
        std::string versionNumber;
        bool loadUserData = false;
        std::vector<std::string> saveList;
        bool sfx = true;
        bool music = true;
        float sfxVolume = 1.0f;
        float musicVolume = 1.0f;
        std::string quality = "Simple";
        bool fullScreen = false;
        int fullScreenWidth = 800;
        int fullScreenHeight = 450;
        int targetFrameRate = -1;
        bool clickLinks = true;
        std::string branding = "None";
        std::string platform = "PC";
        bool preloader = false;
        bool splash = false;
        bool debug = false;
        bool cheats = false;

        // Run-time state.
        bool muteAllSound = false;
        bool pause = false;
        bool pausingAllowed = true;
        bool controllerUseDetected = false;
        bool IsDragRight = false;
        bool FollowBrakkr = false;

        template <class V>
        void Reflect(V& v) {
            v("Scene", scene);
            v("VersionNumber", versionNumber);
            v("LoadUserData", loadUserData);
            v("SaveList", saveList);
            v("SFX", sfx);
            v("Music", music);
            v("SFXVolume", sfxVolume);
            v("MusicVolume", musicVolume);
            v("Quality", quality);
            v("FullScreen", fullScreen);
            v("FullScreenWidth", fullScreenWidth);
            v("FullScreenHeight", fullScreenHeight);
            v("TargetFrameRate", targetFrameRate);
            v("ClickLinks", clickLinks);
            v("Branding", branding);
            v("Platform", platform);
            v("Preloader", preloader);
            v("Splash", splash);
            v("Debug", debug);
            v("Cheats", cheats);
        }
    };

    static State& state();

    // Reads both texts into new dictionaries and fills the fields; a malformed text or a
    // missing or mistyped Globals key fails with a DataError.
    static void Initialize(std::string_view globalsText, std::string_view sharedText);
    static void CopyFromGlobalsToData();
    static void CopyFromDataToGlobals();
    static DicDictionary& GetGlobals();
};

}  // namespace brakk
