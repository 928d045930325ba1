#include "core/data/Data.h"

#include "core/data/DataError.h"
#include "core/data/GameData.h"
#include "core/data/TextLoader.h"

namespace brakk {

const std::vector<GlobalBinding>& Data::Bindings() {
    static const std::vector<GlobalBinding> bindings = {
        {"Scene", &scene},
        {"VersionNumber", &versionNumber},
        {"LoadUserData", &loadUserData},
        {"SaveList", &saveList},
        {"SFX", &sfx},
        {"Music", &music},
        {"SFXVolume", &sfxVolume},
        {"MusicVolume", &musicVolume},
        {"Quality", &quality},
        {"FullScreenWidth", &fullScreenWidth},
        {"FullScreenHeight", &fullScreenHeight},
        {"TargetFrameRate", &targetFrameRate},
        {"ClickLinks", &clickLinks},
        {"Branding", &branding},
        {"Platform", &platform},
        {"Preloader", &preloader},
        {"Splash", &splash},
        {"Debug", &debug},
        {"Cheats", &cheats},
    };
    return bindings;
}

void Data::Initialize(std::string_view aGlobalsText, std::string_view aSharedText) {
    Globals = std::make_shared<DicDictionary>();
    Shared = std::make_shared<DicDictionary>();
    TextLoader::LoadText(aGlobalsText, *Globals, "Globals.txt");
    TextLoader::LoadText(aSharedText, *Shared, "Shared.txt");
    GameData::Init();
    CopyFromGlobalsToData();
}

void Data::CopyFromGlobalsToData() {
    CopyToFields(Bindings(), GetGlobals());
    muteAllSound = !sfx && !music;
    GameData::CopyFromGlobalsToGameData();
}

void Data::CopyFromDataToGlobals() {
    CopyToGlobals(Bindings(), GetGlobals());
    GameData::CopyFromGameDataToGlobals();
}

DicDictionary& Data::GetGlobals() {
    if (!Globals) throw DataError("Globals have not been loaded");
    return *Globals;
}

void Data::Reset() {
    Globals.reset();
    Shared.reset();
    scene = "Menu";
    versionNumber.clear();
    loadUserData = false;
    saveList.clear();
    sfx = true;
    music = true;
    sfxVolume = 1.0f;
    musicVolume = 1.0f;
    quality = "Simple";
    fullScreenWidth = 800;
    fullScreenHeight = 450;
    targetFrameRate = -1;
    clickLinks = true;
    branding = "None";
    platform = "PC";
    preloader = false;
    splash = false;
    debug = false;
    cheats = false;
    muteAllSound = false;
    pause = false;
    pausingAllowed = true;
    controllerUseDetected = false;
    IsDragRight = false;
    FollowBrakkr = false;
    GameData::Reset();
}

namespace {
[[maybe_unused]] const bool kDefaultsSet = (Data::Reset(), true);
}  // namespace

}  // namespace brakk
