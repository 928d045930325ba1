// The map of the game's own "Game" scene: which icon a thing gets (its type, the mission's target,
// the shop items that show safes and drinks), icons that follow their things and go with them,
// where a thing lands in the minimap's picture (heading up, wider at the wheel), the rim arrows for
// things out of sight, and a shared file without an icon table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/Brakk.h"
#include "characters/CharacterNotices.h"
#include "core/data/GameData.h"
#include "core/data/Notices.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/StartUpFixture.h"
#include "missions/MissionManager.h"
#include "missions/PickUpManager.h"
#include "ui/Map.h"
#include "ui/MapIconData.h"
#include "ui/MapIcon.h"
#include "ui/InterfaceScript.h"
#include "ui/MapScreen.h"
#include "ui/Minimap.h"
#include "ui/MinimapIcon.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleManager.h"
#include "world/MapNotices.h"

namespace brakk::test {
namespace {

// Checks the map of a booted level from the request for an icon to the place where it is drawn. A
// test puts a thing in the city, by notice or through the game's managers, runs a frame or two and
// then looks up the resulting icon or rim arrow by name. Which icon a thing gets depends on shared
// state, the mission's target and the bought shop items, so these are set before the thing is
// made. The player and the map come from Scripts and exist only after the boot. Cases that reuse a
// type destroy their thing and run two frames first, as the lookup by name could otherwise find
// the old icon.
class MapTest : public StartUpTest {
protected:
    Map& TheMap() const { return *Scripts::state().map.Get(); }
    Brakk& Player() const { return *Scripts::state().brakk.Get(); }
    eng::Transform& Icons() const { return TheMap().mapIconsTransform->transform(); }

    // A thing at a point of the city that asks for an icon of type.
    eng::GameObject* Thing(const std::string& type, eng::Vec3 at) {
        eng::GameObject* thing = eng::GameObject::Create(type);
        thing->transform().SetPosition(at);
        // The notice goes out after the thing has its position, so whoever handles it finds the
        // thing where it belongs and not at the origin.
        Notices<MapIconRequested>::Send({thing, type});
        return thing;
    }
    // An icon is named after the type that was asked for, not after the record it is drawn from: a
    // TrafficTaxi marked as a target is still TrafficTaxiMapIcon. One that is about to be
    // destroyed counts as gone, though it is still a child of the icons' transform.
    eng::GameObject* IconOf(const std::string& type) const {
        eng::Transform* t = Icons().Find(type + "MapIcon");
        return t && !t->gameObject().destroyPending() ? &t->gameObject() : nullptr;
    }
    // A point given in the player's own frame: metres to his right and ahead of him.
    eng::Vec3 AroundPlayer(float right, float ahead) const {
        const eng::Transform& t = Player().transform();
        // The directions are flattened and then normalized, so a tilt of the player does not
        // shorten the distance: 20 ahead stays 20 metres over the ground. The point keeps the
        // player's own height.
        eng::Vec3 flatRight{t.right().x, 0, t.right().z}, flatAhead{t.forward().x, 0, t.forward().z};
        return t.position() + flatRight.Normalized() * right + flatAhead.Normalized() * ahead;
    }
    // As a vehicle takes the player in: he is hidden and it is his vehicle; none gets him out.
    void Drive(eng::GameObject* vehicle) {
        // Hiding his object leaves its transform readable, so AroundPlayer still works while he
        // drives.
        Player().gameObject().SetActive(vehicle == nullptr);
        Player().vehicleData.isInVehicle = vehicle != nullptr;
        Player().vehicleData.vehicle = vehicle;
    }
    // Where an icon appears in the minimap's picture, in its pixels (y up).
    eng::Vec2 PixelOf(const eng::GameObject& icon) const {
        // The camera moves with the frames, so the answer holds for the last frame run; run one
        // after moving the player, the car or the thing.
        eng::Vec3 p = TheMap().mapCamera->WorldToScreenPoint(icon.transform().position());
        return {p.x, p.y};
    }
};

TEST_F(MapTest, IconNamesFollowTheTypeTheTargetAndTheShop) {
    BootToGame();
    struct Case {
        std::string type, target;
        bool vehicle;
        std::vector<std::string> bought;
        std::string icon;
    };
    // The order of the rules shows in the pairs. A SafeSmall with ShopItem8 is a Safe even when it
    // is the target, while a Safe that is the target shows without the item. A ColdOne needs
    // ShopItem11 even as the target. The target Enemy takes EnemySwat but not RedBarrel, and
    // Traffic takes TrafficCar but leaves out TrafficLight. An empty name means no icon.
    const std::vector<Case> cases = {
        {"CashSmall", "", false, {}, "CashSmall"},
        {"Tank", "Tank", false, {}, "Target"},
        {"EnemySwat", "Enemy", false, {}, "Target"},
        {"RedBarrel", "Enemy", false, {}, "RedBarrel"},
        {"BuildingTower", "Building", false, {}, "Target"},
        {"TrafficCar", "Traffic", false, {}, "Target"},
        {"TrafficLight", "Traffic", false, {}, "TrafficLight"},
        {"Helicopter", "Unit", true, {}, "Target"},
        {"EnemySoldier", "Unit", false, {}, "EnemySoldier"},
        {"SafeSmall", "", false, {}, "SafeSmall"},
        {"SafeSmall", "", false, {"ShopItem8"}, "Safe"},
        {"SafeSmall", "SafeSmall", false, {"ShopItem8"}, "Safe"},
        {"Safe", "", false, {}, ""},
        {"Safe", "", false, {"ShopItem8"}, "Safe"},
        {"Safe", "Safe", false, {}, "Target"},
        {"ColdOne", "ColdOne", false, {}, ""},
        {"ColdOne", "ColdOne", false, {"ShopItem11"}, "Target"},
        {"BeverageMachine", "", false, {}, ""},
        {"BeverageMachine", "", false, {"ShopItem11"}, "BeverageMachine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " under " + c.target);
        // IconName gets the type, the target and the vehicle flag as arguments but finds the
        // purchases in the game data, so they have to be in place before the call.
        GameData::state().boughtShopItems = c.bought;
        EXPECT_EQ(Map::IconName(c.type, c.target, c.vehicle), c.icon);
    }
}

TEST_F(MapTest, IconsComeWithTheirThingsFollowThemAndGoWithThem) {
    BootToGame();
    ASSERT_NE(Scripts::state().map.Get(), nullptr);
    // The player's arrow is there from the start, turned his way.
    eng::GameObject* arrow = TheMap().playerIcon();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->name(), "BrakkMapIcon");
    EXPECT_NEAR(arrow->transform().localEulerAngles().y, Player().transform().eulerAngles().y, 0.5f);

    eng::GameObject* cash = Thing("CashSmall", {30, 0.5f, -40});
    eng::GameObject* unlisted = Thing("ParkBench", {10, 0, 10});
    // Without ShopItem11 a ColdOne has no icon, so any purchases from the boot are cleared before
    // it asks for one.
    GameData::state().boughtShopItems = {};
    Thing("ColdOne", {12, 0, 12});
    engine->RunFrames(1);
    eng::GameObject* icon = IconOf("CashSmall");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->layer(), eng::Layers::NameToLayer("Map"));
    EXPECT_EQ(icon->transform().parent(), &Icons());
    // The icon's local x and z equal the thing's world x and z. Its y is not compared with the
    // thing's, because an icon's height is its place in the stack.
    EXPECT_FLOAT_EQ(icon->transform().localPosition().x, 30);
    EXPECT_FLOAT_EQ(icon->transform().localPosition().z, -40);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 5);
    EXPECT_EQ(IconOf("ParkBench"), nullptr);
    EXPECT_EQ(IconOf("ColdOne"), nullptr);

    cash->transform().SetPosition({-12, 0.5f, 64});
    engine->RunFrames(1);
    // The pointer from before the move is read again: the icon itself has moved and was not
    // replaced by a new one.
    EXPECT_FLOAT_EQ(icon->transform().localPosition().x, -12);
    EXPECT_FLOAT_EQ(icon->transform().localPosition().z, 64);

    // Only deactivated, it keeps its icon; destroyed, the icon goes too.
    cash->SetActive(false);
    // As many frames as the destruction below gets, so an icon that went with a deactivated thing
    // would be missed here as well.
    engine->RunFrames(2);
    EXPECT_NE(IconOf("CashSmall"), nullptr);
    eng::Destroy(cash);
    eng::Destroy(unlisted);
    engine->RunFrames(2);
    EXPECT_EQ(IconOf("CashSmall"), nullptr);
}

TEST_F(MapTest, EnemiesComingIntoTheWorldAreMarkedByTheirType) {
    BootToGame();
    eng::GameObject* enemy = eng::GameObject::Create("Soldier");
    enemy->transform().SetPosition({5, 0, 5});
    // The object is named Soldier but the notice says EnemySoldier, and the icon is looked up by
    // the latter: the type in the notice decides, not the object's name.
    Notices<EnemyCreated>::Send({enemy, "EnemySoldier"});
    engine->RunFrames(1);
    EXPECT_NE(IconOf("EnemySoldier"), nullptr);
}

TEST_F(MapTest, TheMissionsTargetGetsTheTargetIconAndItsRimArrow) {
    BootToGame();
    ASSERT_TRUE(MissionManager::state().missionInProgress);
    // The target is set before the things ask for their icons, so that Gold is already the target
    // when its icon is chosen.
    MissionManager::state().missionData.target = "Gold";
    Thing("Gold", AroundPlayer(0, 20));
    Thing("Silver", AroundPlayer(0, 30));
    engine->RunFrames(1);
    ASSERT_NE(IconOf("Gold"), nullptr);
    // Both icons keep their things' names, so the scale is what tells which record they were made
    // from. Silver, which is not the target, shows that the target's icon goes to the right thing
    // alone.
    EXPECT_FLOAT_EQ(IconOf("Gold")->transform().localScale().x, MapIconRecords.Get("Target").scale);
    EXPECT_FLOAT_EQ(IconOf("Silver")->transform().localScale().x, MapIconRecords.Get("Silver").scale);
    eng::Transform& arrows = TheMap().minimap->minimapIconsTransform->transform();
    // Unlike the map icon, the rim arrow is named after the record: the Gold's arrow is
    // TargetMinimapIcon.
    EXPECT_NE(arrows.Find("TargetMinimapIcon"), nullptr);
}

// The units a mission places are set up while its intro still runs, before "GO!": they are
// its targets all the same.
TEST_F(MapTest, AMissionsPlacedUnitsAreMarkedAsItsTargetsFromBeforeTheGo) {
    BootToGame({{"Preloader", "false"}, {"SkipGetReady", "false"}, {"Mission", "20"}, {"UnlockedMissions", "30"}});
    ASSERT_FALSE(MissionManager::state().missionInProgress) << "the intro is still on";
    ASSERT_EQ(MissionManager::state().missionData.target, "Unit");
    int targets = 0;
    // The arrows share one name and Find gives a single child, so they are counted by going
    // through the children.
    for (eng::Transform* arrow : TheMap().minimap->minimapIconsTransform->transform().children())
        if (arrow->gameObject().name() == "TargetMinimapIcon") ++targets;
    EXPECT_GE(targets, MissionManager::state().missionData.targetAmount);
}

TEST_F(MapTest, PickUpsAndVehiclesPutInTheWorldAreMarked) {
    BootToGame();
    // No request is sent by the test here; the icon has to come from the manager putting the
    // pick-up into the world. The same goes for the vehicle below.
    eng::GameObject* cash = PickUpManager::AddPickUp("CashSmall", AroundPlayer(3, 3));
    ASSERT_NE(cash, nullptr);
    engine->RunFrames(1);
    EXPECT_NE(IconOf("CashSmall"), nullptr);
    MissionManager::state().missionData.target = "Traffic";
    ASSERT_NE(VehicleManager::AddVehicle("TrafficTaxi", VehicleManager::CONTROLLER::Empty, SpawnData{}), nullptr);
    engine->RunFrames(1);
    ASSERT_NE(IconOf("TrafficTaxi"), nullptr);
    EXPECT_FLOAT_EQ(IconOf("TrafficTaxi")->transform().localScale().x, MapIconRecords.Get("Target").scale);
}

TEST_F(MapTest, EnemiesAndVehiclesGetTheirOwnIconsTheTargetOneOrNone) {
    BootToGame();
    ASSERT_TRUE(MissionManager::state().missionInProgress);
    struct Case {
        std::string type, target;
        bool vehicle;           // made by the vehicle manager, so it carries a vehicle
        std::string record;     // the MapIcons record the icon comes from; "" for no icon
        const char* part;       // a part only that record's icon has
    };
    // TrafficTaxi stands here twice, without an icon under Enemy and with the target's under
    // Traffic, so the target alone decides for it. The part is a second proof beside the scale,
    // since two records could share a scale.
    const std::vector<Case> cases = {
        {"EnemySoldier", "Traffic", false, "EnemySoldier", "Diamond"},
        {"EnemyBigBoss", "Traffic", false, "EnemyBigBoss", "Diamond"},
        {"EnemySwat", "Enemy", false, "Target", "Dot"},
        {"Tank", "Enemy", true, "Tank", "Body"},
        {"Apache", "Enemy", true, "Apache", "Body"},
        {"Helicopter", "Unit", true, "Target", "Dot"},
        {"TrafficTaxi", "Enemy", true, "", ""},
        {"TrafficTaxi", "Traffic", true, "Target", "Dot"},
        {"TrafficLight", "Traffic", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " under " + c.target);
        MissionManager::state().missionData.target = c.target;
        eng::GameObject* thing = nullptr;
        // The target rule for Unit looks at whether the thing is a vehicle, so such a case has to
        // come from the vehicle manager; a bare object of the same type would not do.
        if (c.vehicle) {
            Vehicle* v = VehicleManager::AddVehicle(c.type, VehicleManager::CONTROLLER::Empty, SpawnData{});
            ASSERT_NE(v, nullptr);
            thing = &v->gameObject();
        } else {
            thing = Thing(c.type, AroundPlayer(0, 10));
        }
        engine->RunFrames(1);
        eng::GameObject* icon = IconOf(c.type);
        if (c.record.empty()) {
            EXPECT_EQ(icon, nullptr);
        } else {
            ASSERT_NE(icon, nullptr);
            EXPECT_FLOAT_EQ(icon->transform().localScale().x, MapIconRecords.Get(c.record).scale);
            EXPECT_NE(icon->transform().Find(c.part), nullptr);
        }
        // The thing must be gone before the next case: the second TrafficTaxi would otherwise
        // share its icon's name with the first.
        eng::Destroy(thing);
        engine->RunFrames(2);
    }
}

TEST_F(MapTest, IconsStackOneAboveTheOtherAndWrapAfterNinetyNine) {
    BootToGame();
    int before = TheMap().mapIconDepth;
    eng::GameObject* thing = eng::GameObject::Create("Thing");
    std::vector<float> heights;
    // The level has icons of its own, so the loop makes just enough to pass the limit once. With a
    // depth of 7 before it, 93 icons are made at heights 8, 9 and so on: the 92nd lands at 99 and
    // the 93rd starts again at 1. Calling CreateMapIcon directly lets one thing carry them all.
    for (int i = 0; i < 100 - before; ++i)
        heights.push_back(TheMap().CreateMapIcon(*thing, "Gold")->transform().localPosition().y);
    EXPECT_EQ(heights[heights.size() - 2], 99);
    EXPECT_EQ(heights.back(), 1);
}

// The minimap's picture is 256 pixels square, the player at its centre looking up, 70 metres to
// the edge on foot and 140 at the wheel.
TEST_F(MapTest, ThingsLandInThePictureAroundThePlayerHeadingUp) {
    BootToGame();
    struct Case {
        float right, ahead;
        bool driving;
        eng::Vec2 pixel;
    };
    // On foot 256 pixels cover 140 metres, so 35 metres are 64 pixels and a thing that far ahead
    // lands at 128 + 64 = 192. At the wheel they cover 280 metres, the same 35 metres are 32
    // pixels and it lands at 160. The corner case, 70 left and 70 behind, comes out at 0, 0.
    const std::vector<Case> cases = {
        {0, 0, false, {128, 128}},
        {0, 35, false, {128, 192}},
        {35, 0, false, {192, 128}},
        {-70, -70, false, {0, 0}},
        {0, 35, true, {128, 160}},
        {-70, 0, true, {64, 128}},
    };
    eng::GameObject* car = eng::GameObject::Create("Car");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.right) + " right, " + std::to_string(c.ahead) + (c.driving ? " ahead, driving" : " ahead"));
        // The car stands where the player does, facing his way, so both frames agree.
        car->transform().SetPositionAndRotation(Player().transform().position(), Player().transform().rotation());
        Drive(c.driving ? car : nullptr);
        eng::GameObject* thing = Thing("Gold", AroundPlayer(c.right, c.ahead));
        engine->RunFrames(1);
        eng::GameObject* icon = IconOf("Gold");
        ASSERT_NE(icon, nullptr);
        eng::Vec2 at = PixelOf(*icon);
        EXPECT_NEAR(at.x, c.pixel.x, 1.0f);
        EXPECT_NEAR(at.y, c.pixel.y, 1.0f);
        // The size is half the height of the view in metres, the distance from the centre to the
        // edge.
        EXPECT_EQ(TheMap().mapCameraSize, c.driving ? 140 : 70);
        eng::Destroy(thing);
        engine->RunFrames(2);
    }
}

TEST_F(MapTest, RimArrowsPointAtThingsOutOfSight) {
    BootToGame();
    Minimap& minimap = *TheMap().minimap.Get();
    eng::Vec2 centre = minimap.GetComponent<eng::RectTransform>()->worldRect().Center();
    struct Case {
        float right, ahead;
        bool driving;
        bool shown;
        float angle;
        eng::Vec2 towards;  // where the arrow sits from the minimap's centre
    };
    // Angles run clockwise from straight ahead: right is 90, behind 180, left 270. On foot 100
    // metres lie beyond the 70 metre edge and 50 within it. At the wheel the edge is at 140, so
    // the same 100 metres need no arrow.
    const std::vector<Case> cases = {
        {100, 0, false, true, 90, {1, 0}},
        {-100, 0, false, true, 270, {-1, 0}},
        {0, 100, false, true, 0, {0, 1}},
        {0, -100, false, true, 180, {0, -1}},
        {100, 0, true, false, 0, {0, 0}},
        {50, 0, false, false, 0, {0, 0}},
    };
    eng::GameObject* car = eng::GameObject::Create("Car");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.right) + " right, " + std::to_string(c.ahead) + (c.driving ? " ahead, driving" : " ahead"));
        car->transform().SetPositionAndRotation(Player().transform().position(), Player().transform().rotation());
        Drive(c.driving ? car : nullptr);
        eng::GameObject* thing = Thing("OutfitSign", AroundPlayer(c.right, c.ahead));
        engine->RunFrames(2);
        eng::Transform* arrowObject = minimap.minimapIconsTransform->transform().Find("OutfitSignMinimapIcon");
        ASSERT_NE(arrowObject, nullptr);
        MinimapIcon* arrow = arrowObject->gameObject().GetComponent<MinimapIcon>();
        ASSERT_NE(arrow, nullptr);
        eng::Image* image = arrow->image.Get();
        ASSERT_NE(image, nullptr);
        // A thing in sight keeps its arrow object and just has the image switched off, which is
        // why the object is required in the cases without an arrow too.
        EXPECT_EQ(image->enabled(), c.shown);
        if (c.shown) {
            EXPECT_NEAR(arrow->itemAngle, c.angle, 0.5f);
            eng::Vec2 at = image->GetComponent<eng::RectTransform>()->worldRect().Center() - centre;
            // Dividing by the length leaves the direction alone, so the test does not depend on
            // how far out the rim is. For these straight directions 0.02 across allows a little
            // over one degree.
            EXPECT_NEAR(at.x / at.Length(), c.towards.x, 0.02f);
            EXPECT_NEAR(at.y / at.Length(), c.towards.y, 0.02f);
        }
        eng::Destroy(thing);
        engine->RunFrames(2);
        EXPECT_EQ(minimap.minimapIconsTransform->transform().Find("OutfitSignMinimapIcon"), nullptr);
    }
}

TEST_F(MapTest, TheMapButtonOpensTheWholeCityOverTheHudInPlaceOfTheMinimapUntilPressedAgainOrPaused) {
    BootToGame();
    MapScreen& screen = *eng::GameObject::Find("MapInterface")->GetComponent<MapScreen>();
    eng::GameObject& minimap = *screen.minimap.Get();
    eng::Camera& fullCamera = *screen.fullMapCamera.Get();
    ASSERT_TRUE(minimap.activeSelf());
    EXPECT_FALSE(fullCamera.enabled()) << "draws only while open";
    EXPECT_TRUE(TheMap().mapCamera->enabled());
    // The HUD's counters and crosshair stand over the minimap's corner but never over the whole map.
    auto drawnOverTheHud = [&] {
        std::vector<eng::Canvas*> canvases = engine->System<eng::UiSystem>()->SortedCanvases();
        // The place of a canvas in the sorted list, where a later one is drawn over an earlier
        // one. A name that is not found gives the list's length and would count as topmost, so
        // both canvases have to exist. The list is fetched anew at each call because opening the
        // map changes the order.
        auto place = [&](const char* name) {
            return std::find_if(canvases.begin(), canvases.end(),
                                [&](eng::Canvas* c) { return c->gameObject().name() == name; }) -
                   canvases.begin();
        };
        return place("MapInterface") > place("Interface");
    };
    EXPECT_FALSE(drawnOverTheHud());

    Play(eng::InputScript::Parse("0 tap n", "map"));
    engine->RunFrames(2);
    EXPECT_TRUE(drawnOverTheHud());
    EXPECT_TRUE(screen.fullMapOpen());
    EXPECT_TRUE(screen.fullMap->activeSelf());
    EXPECT_FALSE(minimap.activeSelf());
    EXPECT_TRUE(fullCamera.enabled());
    EXPECT_FALSE(TheMap().mapCamera->enabled()) << "the hidden minimap's camera rests";

    Play(eng::InputScript::Parse("0 tap n", "map"));
    engine->RunFrames(2);
    EXPECT_FALSE(screen.fullMapOpen());
    EXPECT_TRUE(minimap.activeSelf());
    EXPECT_FALSE(fullCamera.enabled());
    EXPECT_FALSE(drawnOverTheHud());

    // A pause hides both and closes the map.
    Play(eng::InputScript::Parse("0 tap n", "map"));
    engine->RunFrames(2);
    Level()->PauseGame();
    engine->RunFrames(1);
    EXPECT_FALSE(screen.fullMapOpen());
    EXPECT_FALSE(screen.fullMap->activeSelf());
    EXPECT_FALSE(minimap.activeSelf());
}

TEST_F(MapTest, TheMinimapGoesWithTheHud) {
    BootToGame();
    MapScreen& screen = *eng::GameObject::Find("MapInterface")->GetComponent<MapScreen>();
    eng::GameObject& minimap = *screen.minimap.Get();
    InterfaceScript& ui = *Scripts::state().interfaceScript.Get();
    ASSERT_TRUE(minimap.activeSelf());
    // A cinematic shot hides the HUD while the mission runs on.
    ui.Trigger("Shot");
    engine->RunFrames(1);
    EXPECT_FALSE(ui.gamePanel->activeInHierarchy());
    EXPECT_TRUE(MissionManager::state().missionInProgress);
    EXPECT_FALSE(minimap.activeSelf());
    EXPECT_FALSE(TheMap().mapCamera->enabled());
    ASSERT_TRUE(engine->RunUntil([&] { return ui.gamePanel->activeInHierarchy(); }, 600));
    // The minimap follows the HUD's panel when a frame runs, so it gets one more after the panel
    // is back.
    engine->RunFrames(1);
    EXPECT_TRUE(minimap.activeSelf()) << "and brings it back with the HUD";
    // The screens after a mission, however they come.
    for (const char* screenName : {"results", "game over"}) {
        SCOPED_TRACE(screenName);
        if (std::string(screenName) == "results")
            ui.Results();
        else
            ui.GameOver();
        engine->RunFrames(1);
        EXPECT_FALSE(minimap.activeSelf());
        // The panel is put back by hand so that the second ending starts with the minimap showing;
        // otherwise it would already be hidden and the check would prove nothing.
        ui.gamePanel->SetActive(true);
        engine->RunFrames(1);
        ASSERT_TRUE(minimap.activeSelf());
    }
}

TEST_F(MapTest, WithoutAnIconTableTheMapSaysSoOnceAndMarksNothing) {
    std::string shared = ReadContentFile("Data/Shared.txt");
    size_t begin = shared.find("MapIcons_Begin"), end = shared.find("MapIcons_End");
    ASSERT_NE(begin, std::string::npos);
    // Cuts from the first marker through the last letter of the second, whose length is 12: with
    // the markers at 100 and 500, 412 characters go. The rest of the shared data stays, so the
    // level still boots.
    shared.erase(begin, end + std::string("MapIcons_End").size() - begin);
    Start({{"Preloader", "false"}, {"Scene", "Level"}, {"SkipGetReady", "true"}}, "", {{"Data/Shared.txt", shared}});
    // Messages logged once are remembered across tests in the same process, so an earlier one
    // could have used this up. Forgetting them and starting the capture both come before the scene
    // loads, as the message may appear during the load.
    eng::Log::ForgetOnceMessages();
    eng::LogCapture log;
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    // Level() can still be null in the first frames, so it is tested before its field is read.
    // Accepting input is the sign that the boot is over.
    ASSERT_TRUE(engine->RunUntil([&] { return Level() && Level()->acceptUserInput; }, 900));
    // Two more requests after the boot: a message for each failed request would push the count
    // above one.
    Thing("CashSmall", {1, 0, 1});
    Thing("Gold", {2, 0, 2});
    engine->RunFrames(2);
    EXPECT_EQ(TheMap().playerIcon(), nullptr);
    EXPECT_EQ(Icons().childCount(), 0);
    int lines = 0;
    for (const std::string& line : log.lines()) lines += line.find("[Map] Icons not found!") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace brakk::test
