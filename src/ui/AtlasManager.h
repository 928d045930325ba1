#pragma once
// The eight sprite sheets of the interface, made anew when the interface controller is created.
#include "ui/Atlas.h"

namespace brakk {

class AtlasManager {
public:
    AtlasManager() = delete;

    static inline Atlas brakk2IconsAtlas;
    static inline Atlas brakk2InterfaceAtlas;
    static inline Atlas brakk2OptionsAtlas;
    static inline Atlas brakk2TargetsAtlas;
    static inline Atlas brakk2CrosshairsAtlas;
    static inline Atlas brakk2AchievementsAtlas;
    static inline Atlas brakk2ShopItemsAtlas;
    static inline Atlas brakk2MinimapIconsAtlas;

    static void Initialize();
};

}  // namespace brakk
