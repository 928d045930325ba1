#pragma once
// The registry of the two data dictionaries and of the most used settings, mirrored from
// Globals into typed fields and back.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DicDictionary.h"
#include "core/data/GlobalBinding.h"

namespace brakk {

class Data {
public:
    Data() = delete;

    static inline std::shared_ptr<DicDictionary> Globals;
    static inline std::shared_ptr<DicDictionary> Shared;

    // Bound to Globals keys. Defaults are set by Reset, which also runs at start-up.
    static inline std::string scene;
    static inline std::string versionNumber;
    static inline bool loadUserData;
    static inline std::vector<std::string> saveList;
    static inline bool sfx;
    static inline bool music;
    static inline float sfxVolume;
    static inline float musicVolume;
    static inline std::string quality;
    static inline int fullScreenWidth;
    static inline int fullScreenHeight;
    static inline int targetFrameRate;
    static inline bool clickLinks;
    static inline std::string branding;
    static inline std::string platform;
    static inline bool preloader;
    static inline bool splash;
    static inline bool debug;
    static inline bool cheats;

    // Run-time state.
    static inline bool muteAllSound;
    static inline bool pause;
    static inline bool pausingAllowed;
    static inline bool controllerUseDetected;
    static inline bool IsDragRight;
    static inline bool FollowBrakkr;

    // Reads both texts into new dictionaries and fills the fields; a malformed text or a
    // missing or mistyped Globals key fails with a DataError.
    static void Initialize(std::string_view aGlobalsText, std::string_view aSharedText);
    static void CopyFromGlobalsToData();
    static void CopyFromDataToGlobals();
    static DicDictionary& GetGlobals();

    // The Globals keys the fields above are bound to, in copy order.
    static const std::vector<GlobalBinding>& Bindings();
    // Every field (of GameData too) back to its default, and no dictionaries.
    static void Reset();
};

}  // namespace brakk
