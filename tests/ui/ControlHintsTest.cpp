// The controls hint: the first seconds of play show the controls of the way the player plays,
// each way once a run.
#include <gtest/gtest.h>

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/localization/Languages.h"
#include "core/localization/Localization.h"
#include "engine/input/InputSystem.h"
#include "characters/CharacterFixture.h"
#include "engine/reflect/EnumInfo.h"
#include "support/GameFixture.h"
#include "ui/ControlHints.h"
#include "vehicles/Vehicle.h"

namespace brakk::test {
namespace {

// Both data sets and the languages are loaded before each test, and the tests then pass the clock
// to ControlHints::Current() themselves, in milliseconds, instead of waiting. The hint keeps state
// between those calls, so their order and times matter.
class ControlHintsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot();
    }
    // Separate from SetUp() so that a test can load everything again after Restart(). The globals
    // have to be initialized before GameData copies from them.
    static void Boot() {
        Data::Initialize(GlobalsWith({}), ReadContentFile("Data/Shared.txt"));
        GameData::CopyFromGlobalsToGameData();
        Languages::Init();
    }
    // Looked up on each call, so no reference is kept across Restart().
    static eng::InputDevices& Devices() { return eng::System<eng::InputSystem>()->devices(); }
};

TEST_F(ControlHintsTest, EachWayOfPlayingIsShownItsControlsOnceARun) {
    const std::string keyboard = Localization::Get("ControlsKeyboardText");
    const std::string pad = Localization::Get("ControlsPadText");
    // A text equal to its key counts as missing. Without this check the comparisons below could
    // pass on bare key names.
    ASSERT_NE(keyboard, "ControlsKeyboardText") << "the table has the hint";
    ASSERT_NE(pad, keyboard);

    EXPECT_EQ(ControlHints::Current(0), keyboard);
    EXPECT_EQ(ControlHints::Current(9000), keyboard);
    EXPECT_EQ(ControlHints::Current(16000), "") << "its seconds are over";
    EXPECT_EQ(ControlHints::Current(20000), "");

    Devices().ConnectPad(0, "Test Pad");
    // The frame lets the engine take in the new pad before the hint is asked for.
    engine->RunFrames(1);
    // The pad's time counts from this first call, not from zero: 44000 is 14 s in and still shown,
    // 46000 is 16 s in and over.
    EXPECT_EQ(ControlHints::Current(30000), pad) << "a pad, seen for the first time";
    EXPECT_EQ(ControlHints::Current(44000), pad);
    EXPECT_EQ(ControlHints::Current(46000), "");

    // The next mission, with the pad, then without it.
    EXPECT_EQ(ControlHints::Current(0), "");
    Devices().DisconnectPad(0);
    engine->RunFrames(1);
    // The clock has gone back to the start, yet the keyboard's hint stays away because it was
    // shown earlier in the run.
    EXPECT_EQ(ControlHints::Current(100), "");

    Restart();
    Boot();
    EXPECT_EQ(ControlHints::Current(0), keyboard) << "a new run shows it again";
}

TEST_F(ControlHintsTest, APhoneIsShownItsOwnControls) {
    // The flag alone makes it a phone; no device is connected or removed.
    GameData::state().mobile = true;
    EXPECT_EQ(ControlHints::InputKind(), "Phone");
    EXPECT_EQ(ControlHints::Current(0), Localization::Get("ControlsPhoneText"));
    EXPECT_NE(ControlHints::Current(0), Localization::Get("ControlsKeyboardText"));
}

// At the controls of a vehicle the hint is that vehicle's, once a run like the others.
class VehicleControlHintsTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        Languages::Init();
        brakk = MakeBrakk();
        // A fatal failure in SetUp() skips the test body, so Board() does not run with a null
        // avatar.
        ASSERT_NE(brakk, nullptr);
    }
    // Seats the avatar by setting the fields directly. Each call makes a new vehicle, so boarding
    // a tank twice means two objects of one type.
    void Board(VehicleManager::TYPES type) {
        auto* body = eng::GameObject::Create("Vehicle");
        body->AddComponent<Vehicle>()->vehicleData.type = type;
        brakk->vehicleData.vehicle = body;
        brakk->vehicleData.isInVehicle = true;
    }
    Brakk* brakk = nullptr;
};

TEST_F(VehicleControlHintsTest, BoardingShowsTheVehiclesControlsOnceAndEveryWayHasItsText) {
    EXPECT_EQ(ControlHints::Current(0), Localization::Get("ControlsKeyboardText"));
    EXPECT_EQ(ControlHints::Current(16000), "");
    Board(VehicleManager::TYPES::Tank);
    // The way joins the input kind and the vehicle type, and the text key wraps it: "Controls" +
    // "KeyboardTank" + "Text".
    EXPECT_EQ(ControlHints::Way(), "KeyboardTank");
    EXPECT_EQ(ControlHints::Current(20000), Localization::Get("ControlsKeyboardTankText"));
    EXPECT_EQ(ControlHints::Current(34000), Localization::Get("ControlsKeyboardTankText"));
    EXPECT_EQ(ControlHints::Current(36000), "");
    // The vehicle pointer stays set; clearing the flag is enough to count as on foot.
    brakk->vehicleData.isInVehicle = false;
    EXPECT_EQ(ControlHints::Current(37000), "") << "on foot again: already shown";
    Board(VehicleManager::TYPES::Tank);
    EXPECT_EQ(ControlHints::Current(40000), "") << "the tank's again";

    // Three kinds by five types make 15 keys, such as ControlsPadCarText, checked without
    // boarding.
    for (const char* kind : {"Keyboard", "Pad", "Phone"})
        for (auto type : {VehicleManager::TYPES::Car, VehicleManager::TYPES::Tank, VehicleManager::TYPES::Turret,
                          VehicleManager::TYPES::Helicopter, VehicleManager::TYPES::Plane}) {
            std::string key = std::string("Controls") + kind + std::string(eng::EnumName(type)) + "Text";
            EXPECT_NE(Localization::Get(key), key);
        }
}

}  // namespace
}  // namespace brakk::test
