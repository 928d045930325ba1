// Brakk in the shipped city from "StartUp", played with scripted keys and mouse: he runs up the
// street, turns with the mouse, jumps the kerb onto the pavement, slows the world in bullet time,
// and the city's edge holds him on every side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "camera/CameraData.h"
#include "characters/Brakk.h"
#include "engine/time/Time.h"
#include "flow/StartUpFixture.h"

namespace brakk::test {
namespace {

// The street of the spawn point runs along z with its kerbs at x = -7 and 7; the pavement
// stands 0.16 above the road.
constexpr float kKerb = 7, kPavement = 0.16f;
// Where the shipped city ends: the facades of the edge terraces and the quay's parapet.
constexpr float kEdgeEast = 208.5f, kEdgeNorth = 229.5f, kQuayParapet = -211.4f;

class BrakkScenarioTest : public StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        BootToGame();
        brakk = Scripts::state().brakk.Get();
        ASSERT_NE(brakk, nullptr);
    }
    eng::Vec3 Position() const { return brakk->transform().position(); }
    float Yaw() const { return brakk->transform().eulerAngles().y; }
    bool Grounded() const { return brakk->characterMotor->IsGrounded(); }
    Brakk* brakk = nullptr;
};

TEST_F(BrakkScenarioTest, HeRunsTurnsWithTheMouseJumpsTheKerbAndSlowsTheWorld) {
    eng::Vec3 start = Position();
    ASSERT_NEAR(Yaw(), 0, 0.01f) << "facing up the street";
    ASSERT_TRUE(Grounded());

    // A second of running up the street.
    Play(eng::InputScript().At(0).KeyDown(eng::Key::W).At(60).KeyUp(eng::Key::W));
    engine->RunFrames(64);
    eng::Vec3 ran = Position() - start;
    // Seven metres a second once the key has ramped up: seven tenths of the record's speed.
    EXPECT_GT(ran.z, 5.5f);
    EXPECT_LT(ran.z, 7.0f);
    EXPECT_NEAR(ran.x, 0, 0.1f);
    EXPECT_NEAR(Position().y, start.y, 0.1f) << "on the road";

    // Nine frames of mouse to the right, 10 degrees each: a quarter turn toward the kerb.
    eng::InputScript turn;
    for (int f = 0; f < 9; ++f) turn.At(f).MouseMoveBy({100.0f / 7, 0});
    Play(turn);
    engine->RunFrames(11);
    EXPECT_NEAR(Yaw(), 90, 0.5f);

    // Run at the kerb and jump a couple of metres before it, as a player would.
    float road = Position().y;
    Play(eng::InputScript().At(0).KeyDown(eng::Key::W));
    float takeOffX = 0, highest = road, overTheKerb = 0;
    bool airborne = false;
    for (int f = 0; f < 90; ++f) {
        if (takeOffX == 0 && Position().x >= 4.8f) {
            takeOffX = Position().x;
            Play(eng::InputScript().At(0).Tap(eng::Key::Space));
        }
        engine->RunFrames(1);
        highest = std::max(highest, Position().y);
        if (!Grounded()) {
            airborne = true;
            EXPECT_TRUE(brakk->animator->GetBool("Jump"));
            if (overTheKerb == 0 && Position().x >= kKerb) overTheKerb = Position().y - road;
        }
        if (Position().x > kKerb + 1.5f) break;
    }
    Play(eng::InputScript().At(0).KeyUp(eng::Key::W));
    engine->RunFrames(20);
    EXPECT_TRUE(airborne);
    EXPECT_LT(takeOffX, 5.0f) << "two metres short of the kerb";
    EXPECT_GT(highest - road, 1.3f) << "a jump of his record's height";
    EXPECT_GT(overTheKerb, kPavement + 0.3f) << "clear over the kerb as he passed it";
    EXPECT_GT(Position().x, kKerb + 0.5f) << "and on along the pavement";
    EXPECT_NEAR(Position().y - road, kPavement, 0.03f);
    EXPECT_TRUE(Grounded());
    EXPECT_FALSE(brakk->animator->GetBool("Jump"));

    // Bullet time for a real second: the world runs at a tenth, the camera takes its slow set.
    Play(eng::InputScript().At(0).KeyDown(eng::Key::LeftShift).At(60).KeyUp(eng::Key::LeftShift));
    ASSERT_TRUE(engine->RunUntil([&] { return brakk->isInBulletTime; }, 3));
    double gameTime = eng::Time::time();
    engine->RunFrames(30);
    EXPECT_TRUE(brakk->isInBulletTime);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.002f);
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "BrakkBulletTime");
    EXPECT_NEAR(eng::Time::time() - gameTime, 0.05, 0.002) << "half a real second is a twentieth in the world";
    EXPECT_NEAR(brakk->characterData.bulletTimeAsPercentage, 1 - 0.25f * 31 / 60, 0.01f) << "on real time";
    engine->RunFrames(32);
    EXPECT_FALSE(brakk->isInBulletTime);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Brakk");
}

TEST_F(BrakkScenarioTest, RunningOutOfTownEndsAtTheCitysEdgeOnEverySide) {
    struct Run {
        const char* toward;
        eng::Vec3 from;
        float yaw;
    } runs[] = {
        {"north up the middle street and across the highway", {0, 0.1f, 175}, 0},
        {"south to the harbour", {0, 0.1f, -150}, 180},
        {"east along the middle cross street", {150, 0.1f, 0}, 90},
        {"west along the middle cross street", {-150, 0.1f, 0}, 270},
        {"off the ring road into the north-east corner", {198, 0.1f, 190}, 45},
        {"into the corner of the quay and the east terrace", {198, 0.1f, -190}, 135},
        {"into the corner of the quay and the west terrace", {-198, 0.1f, -190}, 225},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.toward);
        brakk->transform().SetPositionAndRotation(r.from, eng::Quat::Euler(0, r.yaw, 0));
        // Ten seconds at a run: some 70 m, well past the edge if nothing stopped him.
        Play(eng::InputScript().At(0).KeyDown(eng::Key::UpArrow).At(600).KeyUp(eng::Key::UpArrow));
        engine->RunFrames(602);
        eng::Vec3 p = Position();
        EXPECT_LT(std::abs(p.x), kEdgeEast);
        EXPECT_LT(p.z, kEdgeNorth);
        EXPECT_GT(p.z, kQuayParapet);
        // The quay's parapet has a sloping face that a character's capsule may walk up.
        EXPECT_GT(p.y, kPavement - 0.1f) << "not fallen";
        EXPECT_LT(p.y, 1.3f) << "nor climbed the walls";
        float toEdge = std::min({kEdgeEast - std::abs(p.x), kEdgeNorth - p.z, p.z - kQuayParapet});
        EXPECT_LT(toEdge, 1.0f) << "he got as far as the edge";
    }
}

TEST_F(BrakkScenarioTest, FallingOutOfTheWorldBringsHimBackToTheSpawnPoint) {
    eng::Vec3 home = brakk->spawnData.position;
    brakk->transform().SetPosition({2000, 40, 2000});  // beyond the end of the ground
    float lowest = 40;
    ASSERT_TRUE(engine->RunUntil([&] {
        lowest = std::min(lowest, Position().y);
        return (Position() - home).Length() < 0.5f;
    }, 300)) << "still falling at " << Position().y;
    EXPECT_LT(lowest, -20.0f) << "he fell first";
    EXPECT_NEAR(Yaw(), 0, 0.01f) << "facing up the street again";
    engine->RunFrames(30);
    EXPECT_NEAR(Position().y, home.y, 0.2f) << "standing on the road";
    Play(eng::InputScript().At(0).KeyDown(eng::Key::UpArrow).At(30).KeyUp(eng::Key::UpArrow));
    engine->RunFrames(32);
    EXPECT_GT(Position().z - home.z, 2.0f) << "and runs on";
}

}  // namespace
}  // namespace brakk::test
