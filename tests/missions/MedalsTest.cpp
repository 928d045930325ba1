// The medals: counters up to their targets, obtained once, medal 10 keeping the highest cash.
#include <gtest/gtest.h>

#include "core/data/DataError.h"
#include "missions/MedalsManager.h"
#include "missions/MissionFixture.h"

namespace brakk::test {
namespace {

// Checks how medal counters move, when a medal counts as obtained and that counters survive a
// save. Counters live in GameData under keys such as Medal6, and the manager reached through
// Medals() compares them with fixed targets. Tests either step a counter with UpdateMedal, or
// report destroyed things and let the notice reach the manager. Targets are read from the manager,
// so the checks hold when the data changes.
class MedalsTest : public MissionTest {
protected:
    // Writes the stored counter directly, past the limit that UpdateMedal applies, so a test can
    // start just below or even above a target.
    void Set(int medal, int counter) { GameData::state().medalProgression->Get("Medal" + std::to_string(medal)).i(counter); }
};

TEST_F(MedalsTest, TheStartUpMakesTheMedalsManager) {
    EXPECT_NE(dynamic_cast<MedalsManager*>(Scripts::state().medalsManager), nullptr);
}

TEST_F(MedalsTest, ACounterStopsAtItsTargetAndTheMedalStaysObtained) {
    int target = Medals().Target(6);
    // Keeps target - 2 above zero. With a target of 10 the counter goes 8, 9, 10 and then stays at
    // 10.
    ASSERT_GT(target, 2);
    Set(6, target - 2);
    Medals().UpdateMedal(6, 1);
    EXPECT_FALSE(Medals().IsMedalObtained(6));
    Medals().UpdateMedal(6, 1);
    EXPECT_TRUE(Medals().IsMedalObtained(6));
    Medals().UpdateMedal(6, 1);
    EXPECT_EQ(Medals().Counter(6), target);
    EXPECT_EQ(Medals().GetMedalProgression(6), std::to_string(target) + "/" + std::to_string(target));

    Set(3, Medals().Target(3) - 1);
    Medals().UpdateMedal(3, 5);
    EXPECT_EQ(Medals().Counter(3), Medals().Target(3)) << "a big step is limited to the target";
}

TEST_F(MedalsTest, ACounterAboveItsTargetIsNotObtainedUntilUpdated) {
    Set(5, Medals().Target(5) + 3);
    // Obtained means that the counter equals the target, not that it has reached or passed it; the
    // next update brings the counter back to the target.
    EXPECT_FALSE(Medals().IsMedalObtained(5));
    Medals().UpdateMedal(5, 1);
    EXPECT_TRUE(Medals().IsMedalObtained(5));
    EXPECT_EQ(Medals().Counter(5), Medals().Target(5));
}

TEST_F(MedalsTest, TheCashMedalKeepsTheHighestTotal) {
    int target = Medals().Target(10);
    Medals().UpdateMedal(10, target / 2);
    EXPECT_EQ(Medals().Counter(10), target / 2);
    // Medal 10 is given a total, not a step. With a target of 1000 the reports 500, 250 and 2000
    // leave 500, 500 and 1000.
    Medals().UpdateMedal(10, target / 4);
    EXPECT_EQ(Medals().Counter(10), target / 2) << "a lower total changes nothing";
    Medals().UpdateMedal(10, target * 2);
    EXPECT_TRUE(Medals().IsMedalObtained(10));
    EXPECT_EQ(Medals().Counter(10), target);
}

TEST_F(MedalsTest, ProgressAsAFractionAndTheCheat) {
    Set(7, Medals().Target(7) / 5);
    // The division by 5 drops the remainder, so the expected value repeats it: a target of 52
    // gives 10/52, not 0.2.
    EXPECT_FLOAT_EQ(Medals().GetMedalProgressionFloat(7), float(Medals().Target(7) / 5) / float(Medals().Target(7)));
    Medals().CheatNearlyGetAllMedals();
    for (int medal = 1; medal <= 10; ++medal) {
        SCOPED_TRACE(medal);
        EXPECT_EQ(Medals().Counter(medal), Medals().Target(medal) - 1);
    }
}

TEST_F(MedalsTest, ATextUpdateNeedsAManagerThatHandlesIt) {
    EXPECT_THROW(Medals().UpdateMedal(3, std::string("RedBarrel")), DataError);
}

TEST_F(MedalsTest, DestroyedThingsAdvanceTheirMedals) {
    struct Case {
        const char* destroyed;
        int medal;
    } cases[] = {{"EnemySoldier", 6}, {"EnemyBigBoss", 6}, {"BuildingTower", 7}, {"Tank", 5}, {"RedBarrel", 3}, {"RedBarrelBig", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destroyed);
        Setup(1, "Nothing", 1);
        // Several cases share medals 6 and 3, so the check is on the step from the current
        // counter, not on a fixed value.
        int before = Medals().Counter(c.medal);
        Destroyed(c.destroyed);
        EXPECT_EQ(Medals().Counter(c.medal), before + 1);
    }
    Setup(1, "Nothing", 1);
    int tanks = Medals().Counter(5);
    Destroyed("MammothTank");
    EXPECT_EQ(Medals().Counter(5), tanks) << "only a Tank is a tank";
}

TEST_F(MedalsTest, MedalsAreSavedWithTheSettings) {
    Medals().UpdateMedal(6, 3);
    UserData::Save();
    Restart();
    // Boot copies the Globals defaults before it loads the settings, so the 3 has to come from the
    // save.
    Boot();
    EXPECT_EQ(Medals().Counter(6), 3);
}

}  // namespace
}  // namespace brakk::test
