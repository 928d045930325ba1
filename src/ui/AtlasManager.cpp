/*
 * Loads the interface's atlases by assigning new ones over the static members. Before that they
 * are empty: Get finds nothing and Shown gives the missing sprite.
 */
#include "ui/AtlasManager.h"

namespace brakk {

void AtlasManager::Initialize() {
    brakk2IconsAtlas = Atlas("Sprites/Brakk2Icons");
    brakk2InterfaceAtlas = Atlas("Sprites/Brakk2Interface");
    brakk2OptionsAtlas = Atlas("Sprites/Brakk2Options");
    brakk2TargetsAtlas = Atlas("Sprites/Brakk2Targets");
    brakk2CrosshairsAtlas = Atlas("Sprites/Brakk2Crosshairs");
    brakk2AchievementsAtlas = Atlas("Sprites/Brakk2Achievements");
    brakk2ShopItemsAtlas = Atlas("Sprites/Brakk2ShopItems");
    brakk2MinimapIconsAtlas = Atlas("Sprites/Brakk2MinimapIcons");
}

}  // namespace brakk
