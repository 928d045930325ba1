// The interface's sprite sheets as shipped: every sprite the game asks for by name is drawn, and a
// name that a sheet lacks shows a visible placeholder with one log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "support/EngineFixture.h"
#include "ui/AtlasManager.h"

namespace brakk::test {
namespace {

using AtlasTest = EngineTest;

// The first test walks a table of AtlasManager's sheets with the sprite names wanted from each and
// requires every name to give a sprite that isn't empty. The second asks a sheet for a name it
// lacks, once through Get and twice through Shown, while a log sink of its own collects the lines.
// Numbered spells out the names that differ only by a number from 1 up, such as ShopItem1 to
// ShopItem15.
std::vector<std::string> Numbered(const std::string& stem, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(i));
    return names;
}

TEST_F(AtlasTest, EverySheetHoldsTheSpritesTheInterfaceAsksFor) {
    AtlasManager::Initialize();
    const struct {
        // A reference, so the table looks at AtlasManager's own sheets and not at copies.
        const Atlas& atlas;
        std::vector<std::string> names;
    } sheets[] = {
        {AtlasManager::brakk2IconsAtlas, {"DesertEagle", "Magnum", "Remington", "AK47", "Rpg", "Grenade", "TimeFreeze",
                                          "Pigeon", "Magnet", "CashForKills", "RapidFire"}},
        {AtlasManager::brakk2TargetsAtlas, {"Enemy", "Traffic", "Unit", "EnemySoldier", "EnemyMirva", "EnemyJuggernaut",
                                            "EnemyArmored", "EnemySuit", "EnemySwat", "EnemyBigBoss", "Tank"}},
        {AtlasManager::brakk2InterfaceAtlas, {"Hit1", "Hit2", "Hit3", "DoubleKill", "TripleKill", "MultiKill",
                                              "UltraKill", "GodLikeKill"}},
        {AtlasManager::brakk2CrosshairsAtlas, {"DefaultOn", "DefaultOff", "SubMachineGunOn", "SubMachineGunOff",
                                               "ShotgunOn", "ShotgunOff", "RocketLauncherOn", "RocketLauncherOff",
                                               "MiniGunOn", "MiniGunOff"}},
        {AtlasManager::brakk2AchievementsAtlas, Numbered("Achievement", 10)},
        {AtlasManager::brakk2ShopItemsAtlas, Numbered("ShopItem", 15)},
        {AtlasManager::brakk2OptionsAtlas, {"SoundOn", "SoundOff"}},
        {AtlasManager::brakk2MinimapIconsAtlas, {"MinimapIconTarget"}},
    };
    for (const auto& sheet : sheets) {
        // Names and sprites are two lists of the same sheet and have to match in length.
        ASSERT_EQ(sheet.atlas.names.size(), sheet.atlas.sprites.size());
        for (const std::string& name : sheet.names) {
            eng::SpritePtr sprite = sheet.atlas.Get(name);
            // Must stop the test, as the next line reads through the pointer.
            ASSERT_TRUE(sprite) << sheet.atlas.sheet() << " lacks " << name;
            EXPECT_FALSE(sprite->empty()) << name;
        }
    }
}

TEST_F(AtlasTest, AMissingSpriteIsNoneToGetAndAPlaceholderOnScreenWithOneLogLine) {
    std::vector<std::string> lines;
    auto old = eng::Log::SetSink([&](eng::LogLevel, std::string_view m) { lines.emplace_back(m); });
    // A message logged once stays silent afterwards; without this, an earlier request in the same
    // process could leave no line to count.
    eng::Log::ForgetOnceMessages();
    Atlas icons("Sprites/Brakk2Icons");
    EXPECT_EQ(icons.Get("Flamethrower"), nullptr);
    eng::SpritePtr shown = icons.Shown("Flamethrower");
    eng::SpritePtr again = icons.Shown("Flamethrower");
    // Put back before the first ASSERT: a failing one returns at once, and the sink would go on
    // writing to a local vector that is gone.
    eng::Log::SetSink(old);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->empty());
    EXPECT_EQ(shown, eng::Sprite::Missing());
    EXPECT_EQ(again, shown);
    // Three requests, one line: Get returns null without a word, and the second Shown doesn't
    // repeat the first one's message.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[Atlas] No sprite 'Flamethrower' in 'Sprites/Brakk2Icons'");
    // The placeholder is loud: its frame is magenta.
    eng::Color edge = shown->page->pixels().Get(shown->pixels.x + 2, shown->pixels.y + 32);
    EXPECT_GT(edge.r, 0.9f);
    EXPECT_LT(edge.g, 0.1f);
    EXPECT_GT(edge.b, 0.9f);
}

}  // namespace
}  // namespace brakk::test
