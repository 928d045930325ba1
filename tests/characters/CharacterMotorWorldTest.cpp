// The motor driving a real capsule through a small physics world: ground, a wall, a ceiling and a
// kinematic moving platform.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "characters/CharacterMotor.h"
#include "characters/MotorNotifications.h"
#include "characters/WalkingCharacterSettings.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace {

using brakk::CharacterMotor;
using brakk::test::MotorNotifications;
using eng::Vec3;
using Transfer = CharacterMotor::MovementTransferOnJump;

// Drives a kinematic platform through its transform, once per physics step.
class PlatformMover : public eng::Component {
public:
    // World units per second, added to the world position, so a yaw turn does not bend the path.
    Vec3 velocity;
    float yawSpeed = 0;  // degrees per second
    void FixedUpdate() override {
        float dt = eng::Time::deltaTime();
        transform().SetPosition(transform().position() + velocity * dt);
        if (yawSpeed != 0) transform().Rotate(Vec3{0, yawSpeed * dt, 0});
    }
};
BRAKK_COMPONENT(PlatformMover, eng::Component);

// Tests add a character, set the motor's input fields, run frames and then read back the motor's
// state and the recorded notifications. AddCharacter must come before CharacterSettings, Feet and
// PeakWithin, because they dereference the pointers it fills in.
class MotorWorldTest : public brakk::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BuildGround();
    }
    // A fresh world whose frames last frameTime seconds.
    void Restart(float frameTime) {
        // Destroys the old engine before the new one is built; the assignment below alone would
        // construct the second while the first still existed. The character, capsule, motor and
        // notes pointers are stale from here until AddCharacter runs again, while BuildGround
        // renews ground.
        engine.reset();
        eng::EngineConfig config = brakk::test::HeadlessConfig();
        config.fixedFrameTime = frameTime;
        engine = std::make_unique<eng::Engine>(config);
        BuildGround();
    }
    // The box is 1 high and centred at -0.5, which puts the walking surface at y = 0, reaching 100
    // units to every side of the origin.
    void BuildGround() { ground = AddBox("Ground", {0, -0.5f, 0}, {200, 1, 200}); }
    eng::GameObject* AddBox(const char* name, Vec3 position, Vec3 size) {
        auto* box = eng::GameObject::Create(name);
        box->transform().SetPosition(position);
        box->AddComponent<eng::BoxCollider>()->size = size;
        return box;
    }
    // Moving ground: a kinematic body that something else moves.
    eng::GameObject* AddPlatform(Vec3 position, Vec3 size) {
        auto* platform = AddBox("Platform", position, size);
        auto* body = platform->AddComponent<eng::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        return platform;
    }
    // Feet at the object's position, like the character templates.
    CharacterMotor* AddCharacter(Vec3 feet) {
        character = eng::GameObject::Create("Character");
        character->transform().SetPosition(feet);
        capsule = character->AddComponent<eng::CharacterController>();
        // With a capsule height of 2, a centre 1 above the origin puts its bottom at the origin,
        // which is why Feet can return the plain transform position.
        capsule->center = {0, 1, 0};
        motor = character->AddComponent<CharacterMotor>();
        notes = character->AddComponent<MotorNotifications>();
        return motor;
    }
    void CharacterSettings(float speed, float jumpHeight) {
        brakk::test::GiveWalkingCharacterSettings(*capsule, *motor, speed, jumpHeight);
    }
    void RunSeconds(float seconds) {
        // Rounds instead of truncating, since a quotient such as 0.3 / (1/60) can come out just
        // under 18 and would lose a frame.
        engine->RunFrames(static_cast<int>(std::lround(seconds / engine->config().fixedFrameTime)));
    }
    Vec3 Feet() const { return character->transform().position(); }
    // Highest the feet get within the given time.
    float PeakWithin(float seconds) {
        // Starts from the current height, so a character that only sinks reports where it began.
        // Heights are sampled after whole frames and are absolute; callers subtract the standing
        // height themselves.
        float peak = Feet().y;
        int frames = static_cast<int>(std::lround(seconds / engine->config().fixedFrameTime));
        for (int i = 0; i < frames; ++i) {
            engine->RunFrames(1);
            peak = std::max(peak, Feet().y);
        }
        return peak;
    }

    // These pointers are borrowed from the current engine's world; the fixture never deletes them.
    eng::GameObject* ground = nullptr;
    eng::GameObject* character = nullptr;
    eng::CharacterController* capsule = nullptr;
    CharacterMotor* motor = nullptr;
    MotorNotifications* notes = nullptr;
};

TEST_F(MotorWorldTest, FallsLandsAndComesToRestOnTheGround) {
    AddCharacter({0, 3, 0});
    RunSeconds(2);
    // The whole list is compared, so a second fall or landing while settling fails the test too.
    // The fall is reported even though the character starts out in the air.
    EXPECT_EQ(notes->Names(), (std::vector<std::string>{"OnFall", "OnLand"}));
    EXPECT_TRUE(motor->IsGrounded());
    EXPECT_TRUE(motor->IsGroundedTest());
    EXPECT_NEAR(motor->groundNormal.y, 1, 1e-3f);
    // Plain static ground counts as the active platform as well, not just bodies that move.
    EXPECT_EQ(motor->movingPlatform.activePlatform.Get(), ground);
    EXPECT_NEAR(Feet().y, 0, 0.1f);
    EXPECT_LT(motor->movement.velocity.Length(), 0.05f);
    EXPECT_FALSE(motor->IsJumping());
}

TEST_F(MotorWorldTest, LosingTheGroundUndoesThePushTowardIt) {
    AddCharacter({0, 0.05f, 0});
    RunSeconds(0.3f);
    ASSERT_TRUE(motor->IsGrounded());
    // Measured after settling, because the capsule may rest slightly off y = 0 and the check below
    // allows a drop of just 0.05.
    const float standing = Feet().y;
    ground->SetActive(false);
    ASSERT_TRUE(engine->RunUntil([&] { return notes->Count("OnFall") > 0; }, 10));
    // Only gravity's share of the step remains, not the step-offset push of a grounded move.
    EXPECT_GT(Feet().y, standing - 0.05f);
    EXPECT_FALSE(motor->IsGrounded());
}

TEST_F(MotorWorldTest, WalksAtItsSpeedLimitAfterAccelerating) {
    AddCharacter({0, 0.05f, 0});
    motor->inputMoveDirection = {0, 0, 1};
    // The first second absorbs the acceleration. The next is measured as distance, so 10 units in
    // one second confirms the real motion and not just the velocity the motor reports.
    RunSeconds(1);
    float z = Feet().z;
    RunSeconds(1);
    EXPECT_NEAR(Feet().z - z, 10, 0.2f);
    EXPECT_NEAR(motor->movement.velocity.z, 10, 0.05f);
    EXPECT_NEAR(Feet().y, 0, 0.1f);
    EXPECT_TRUE(motor->IsGrounded());
    EXPECT_EQ(notes->Count("OnFall"), 0);
}

TEST_F(MotorWorldTest, VerticalInputPartRaisesTheWalkingSpeed) {
    // With permanent transfer the platform code flattens the wish before it follows the ground.
    struct Case {
        Transfer transfer;
        // The wish (0, 1, 0.7) has length sqrt(1 + 0.49), about 1.22, so unflattened it gives 13 *
        // 1.22 = 15.9. Flattened, 0.7 remains and the result is 13 * 0.7 = 9.1.
        float speed;
    } cases[] = {{Transfer::InitTransfer, 13 * std::sqrt(1.49f)}, {Transfer::PermaTransfer, 9.1f}};
    for (const Case& c : cases) {
        Restart(1.0f / 60);
        AddCharacter({0, 0.05f, 0});
        CharacterSettings(13, 10);
        motor->movingPlatform.movementTransfer = c.transfer;
        motor->inputMoveDirection = {0, 1, 0.7f};
        RunSeconds(0.5f);
        float z = Feet().z;
        RunSeconds(1);
        EXPECT_NEAR(Feet().z - z, c.speed, 0.2f);
        EXPECT_NEAR(Feet().y, 0, 0.1f);
        EXPECT_TRUE(motor->IsGrounded());
    }
}

TEST_F(MotorWorldTest, JumpsWithTheTakeOffSpeedAndReachesTheRightHeight) {
    struct Case {
        bool characterSettings;
        bool hold;
        // A tap that leaves at sqrt(20) and peaks at 1 matches v * v / (2 * g) with a gravity of
        // 10. Holding the button with the same take-off speed adds another 4.1.
        float takeOff, peak;
    } cases[] = {{false, false, std::sqrt(20.0f), 1}, {false, true, std::sqrt(20.0f), 5.1f}, {true, true, 40, 10}};
    for (const Case& c : cases) {
        Restart(1.0f / 60);
        AddCharacter({0, 0.05f, 0});
        if (c.characterSettings) CharacterSettings(13, 10);
        RunSeconds(0.5f);
        float standing = Feet().y;
        motor->inputJump = true;
        engine->RunUntil([&] { return notes->Count("OnJump") > 0; }, 10);
        ASSERT_EQ(notes->Count("OnJump"), 1);
        EXPECT_NEAR(motor->movement.velocity.y, c.takeOff, 0.05f * c.takeOff);
        // The button is let go only after OnJump has been seen, so even the tap case has certainly
        // started its jump.
        if (!c.hold) motor->inputJump = false;
        float peak = PeakWithin(2) - standing;
        // The margin grows with the height: 0.09 for a peak of 1, 0.45 for a peak of 10. The fixed
        // 0.05 keeps the low jump from being judged too tightly.
        EXPECT_NEAR(peak, c.peak, 0.04f * c.peak + 0.05f) << "take-off " << c.takeOff << " held " << c.hold;
        motor->inputJump = false;
        RunSeconds(1);
        // Rising 10 from a speed of 40 takes about half a second and falling back about as long,
        // so in the last case the button is still down after touchdown. A single OnLand shows that
        // holding it does not start another jump.
        EXPECT_EQ(notes->Count("OnLand"), 1);
        EXPECT_TRUE(motor->IsGrounded());
        EXPECT_FALSE(motor->IsJumping());
    }
}

TEST_F(MotorWorldTest, JumpPressedShortlyBeforeLandingFiresOnLanding) {
    const float frame = 0.01f;
    // A drop without any press tells when the character first stands again.
    Restart(frame);
    AddCharacter({0, 2, 0});
    motor->useFixedUpdate = false;
    engine->RunUntil([&] { return notes->Count("OnLand") > 0; }, 300);
    ASSERT_EQ(notes->Count("OnLand"), 1);
    // OnLand is recorded in the step that finds the ground; the first step that can jump from it
    // comes one frame later.
    const double firstGroundedStep = notes->entries.back().time + frame;

    struct Case {
        // The two values lie one frame to either side of 0.2 s, pinning down how long an early
        // press is remembered.
        float pressedBefore;
        bool jumps;
    } cases[] = {{0.19f, true}, {0.21f, false}};
    for (const Case& c : cases) {
        Restart(frame);
        AddCharacter({0, 2, 0});
        motor->useFixedUpdate = false;
        // The loop below stops one frame short of the press, so that the next frame carries that
        // time. For a press at 0.50 it still runs at 0.48 and stops at 0.49; the half frame of
        // slack keeps rounding from shifting this by a frame.
        const double pressAt = firstGroundedStep - c.pressedBefore;
        while (eng::Time::time() + frame < pressAt - frame / 2) engine->RunFrames(1);
        motor->inputJump = true;
        engine->RunFrames(1);
        // Confirms the press was stamped at the intended time; a press one frame off could land on
        // the wrong side of the limit. The button then stays down, so the age of the press
        // decides, not whether it is held.
        ASSERT_NEAR(motor->jumping.lastButtonDownTime, pressAt, 1e-3);
        RunSeconds(0.5f);
        EXPECT_EQ(notes->Count("OnJump"), c.jumps ? 1 : 0) << "pressed " << c.pressedBefore << " s before";
        if (c.jumps) {
            // Must be an ASSERT, since the lines below index entries 1 and 2.
            ASSERT_GE(notes->entries.size(), 3u);
            EXPECT_EQ(notes->entries[1].name, "OnLand");
            EXPECT_EQ(notes->entries[2].name, "OnJump");
            EXPECT_NEAR(notes->entries[2].time, firstGroundedStep, 1e-3);
        } else {
            EXPECT_TRUE(motor->IsGrounded());
        }
    }
}

TEST_F(MotorWorldTest, WalkingIntoAWallAtAnAngleKeepsTheRequestedDirection) {
    AddBox("Wall", {0, 2, 3}, {200, 4, 1});  // face at z = 2.5
    AddCharacter({0, 0.05f, 0});
    CharacterSettings(10, 1);
    motor->inputMoveDirection = Vec3{1, 0, 1}.Normalized();
    RunSeconds(1);
    ASSERT_GT(Feet().z, 1.8f);  // reached the wall
    for (int i = 0; i < 30; ++i) {
        float x = Feet().x;
        engine->RunFrames(1);
        const Vec3 v = motor->movement.velocity;
        // The wish is 10 long, or 7.07 along x and along z. The wall leaves just the x part, and
        // projecting (7.07, 0, 0) onto the wish direction gives 5, half the wish. Spread over the
        // diagonal again, that is 3.536 per axis.
        EXPECT_NEAR(v.x, v.z, 0.05f);
        // The capsule slides along at the x part of its wish; half of the wish was achieved.
        EXPECT_NEAR(v.x, 3.536f, 0.3f);
        // The capsule really moves at 7.07 along x, which is 0.118 in a 1/60 s step. The reported
        // 3.536 would cover only 0.059, so this tells the two apart.
        EXPECT_GT(Feet().x, x + 0.1f);
        EXPECT_LT(Feet().z, 2.01f);
    }
}

TEST_F(MotorWorldTest, FallingIsCappedAtTheMaximumFallSpeed) {
    struct Case {
        bool characterSettings;
        float cap;
    } cases[] = {{false, 20}, {true, 40}};
    for (const Case& c : cases) {
        Restart(1.0f / 60);
        // High enough that the ground plays no part: three seconds at 40 cover at most 120 units.
        AddCharacter({0, 500, 0});
        if (c.characterSettings) CharacterSettings(13, 10);
        RunSeconds(2.5f);
        float y = Feet().y;
        RunSeconds(0.5f);
        EXPECT_NEAR(motor->movement.velocity.y, -c.cap, 1e-3f);
        EXPECT_NEAR(y - Feet().y, c.cap * 0.5f, 0.05f * c.cap);
    }
}

TEST_F(MotorWorldTest, RidesAMovingPlatformAndKeepsItsVelocityInTheAir) {
    auto* platform = AddPlatform({0, 1, 0}, {8, 1, 8});  // top at 1.5
    auto* mover = platform->AddComponent<PlatformMover>();
    AddCharacter({0, 1.55f, 0});
    CharacterSettings(13, 2);
    RunSeconds(0.5f);
    // The character has to be standing on the platform before it starts moving, or the ride would
    // not be what is tested.
    ASSERT_EQ(motor->movingPlatform.activePlatform.Get(), platform);

    mover->velocity = {2, 0, 0};
    RunSeconds(2);
    // Taken relative to the platform, which has moved about 4 units by now; a character left
    // behind would show up as an offset of that size.
    const Vec3 offset = Feet() - platform->transform().position();
    EXPECT_NEAR(offset.x, 0, 0.1f);
    EXPECT_NEAR(offset.z, 0, 0.1f);
    EXPECT_TRUE(motor->IsGrounded());
    EXPECT_NEAR(motor->movingPlatform.platformVelocity.x, 2, 0.05f);

    // Jumping takes the platform's velocity along, so the character comes down on it again.
    motor->inputJump = true;
    engine->RunUntil([&] { return motor->IsJumping(); }, 10);
    motor->inputJump = false;
    // frameVelocity holds what the ground contributed, and velocity must already include it in the
    // air.
    EXPECT_NEAR(motor->movement.frameVelocity.x, 2, 0.05f);
    EXPECT_NEAR(motor->movement.velocity.x, 2, 0.05f);
    engine->RunUntil([&] { return motor->IsGrounded(); }, 120);
    EXPECT_TRUE(motor->IsGrounded());
    EXPECT_EQ(motor->movingPlatform.activePlatform.Get(), platform);
    RunSeconds(0.5f);
    const Vec3 after = Feet() - platform->transform().position();
    EXPECT_NEAR(after.x, 0, 0.3f);
    // The platform is 1 high and its position is its centre, so feet on top of it are 0.5 above.
    EXPECT_NEAR(after.y, 0.5f, 0.1f);
    // On the platform again, its velocity no longer counts as the character's own.
    EXPECT_NEAR(motor->movement.velocity.x, 0, 0.1f);
}

TEST_F(MotorWorldTest, WalkingOffAMovingPlatformKeepsItsVelocity) {
    auto* platform = AddPlatform({0, 1, 0}, {4, 1, 40});
    AddCharacter({0, 1.55f, 0});
    CharacterSettings(5, 2);
    RunSeconds(0.3f);
    platform->AddComponent<PlatformMover>()->velocity = {3, 0, 0};
    RunSeconds(0.3f);
    // Walking back at 5 against ground moving at 3 leaves over the trailing edge.
    motor->inputMoveDirection = {-1, 0, 0};
    ASSERT_TRUE(engine->RunUntil([&] { return notes->Count("OnFall") > 0; }, 120));
    EXPECT_NEAR(motor->movement.frameVelocity.x, 3, 0.1f);
    // Kept short so the character is still falling towards the ground 1.5 below the platform's
    // top.
    RunSeconds(0.05f);
    // In the air the wish is still taken relative to the ground that was left.
    EXPECT_FALSE(motor->IsGrounded());
    // The wish of -5 plus the 3 inherited from the platform gives -2.
    EXPECT_NEAR(motor->movement.velocity.x, -2, 0.1f);
}

TEST_F(MotorWorldTest, TurnsWithARotatingPlatform) {
    auto* platform = AddPlatform({0, 1, 0}, {8, 1, 8});
    auto* mover = platform->AddComponent<PlatformMover>();
    AddCharacter({2, 1.55f, 0});
    CharacterSettings(13, 2);
    RunSeconds(0.5f);
    mover->yawSpeed = 45;
    RunSeconds(2);
    // A quarter turn carries the character from +x round to -z, facing the same way relative to it.
    EXPECT_NEAR(Feet().x, 0, 0.15f);
    EXPECT_NEAR(Feet().z, -2, 0.15f);
    // DeltaAngle compares across the wrap, so 359 and 1 degrees count as 2 apart.
    EXPECT_NEAR(eng::math::DeltaAngle(character->transform().eulerAngles().y, platform->transform().eulerAngles().y), 0,
                2);
    EXPECT_TRUE(motor->IsGrounded());
}

TEST_F(MotorWorldTest, CeilingEndsTheHeldPartOfAJump) {
    AddBox("Ceiling", {0, 4, 0}, {20, 1, 20});  // underside at 3.5, head room 1.5
    AddCharacter({0, 0.05f, 0});
    RunSeconds(0.3f);
    // Never released in this test, so holdingJumpButton can only turn false because of the
    // ceiling. Holding is also needed to get there: a tap peaks at 1, below the 1.5 of head room.
    motor->inputJump = true;
    bool touched = false;
    // Stops at the first frame of contact so the checks below see the state at the touch, before
    // the character falls away.
    for (int i = 0; i < 60 && !touched; ++i) {
        engine->RunFrames(1);
        touched = motor->IsTouchingCeiling();
    }
    ASSERT_TRUE(touched);
    EXPECT_FALSE(motor->jumping.holdingJumpButton);
    EXPECT_LT(Feet().y + capsule->height, 3.5f + 0.01f);
    engine->RunUntil([&] { return motor->IsGrounded(); }, 120);
    EXPECT_TRUE(motor->IsGrounded());
}

TEST_F(MotorWorldTest, PausedClockLeavesTheMotorStill) {
    AddCharacter({0, 0.05f, 0});
    CharacterSettings(13, 10);
    motor->inputMoveDirection = {0, 1, 0.7f};
    RunSeconds(0.5f);
    eng::Time::SetTimeScale(0);
    const Vec3 before = Feet();
    RunSeconds(0.5f);
    EXPECT_EQ(Feet(), before);
    // With no time passing, a velocity worked out as distance over time would be 0 / 0, and a NaN
    // would stick in later steps.
    EXPECT_TRUE(motor->movement.velocity.IsFinite());
    eng::Time::SetTimeScale(1);
    RunSeconds(0.2f);
    EXPECT_GT(Feet().z, before.z);
}

}  // namespace

TEST_F(MotorWorldTest, ClimbsATurnedBoxAsFastAsTheSameSlopeAsAMesh) {
    // A 40 degree ramp rising along +z from z = 0: a turned box, or its top face as a mesh in world
    // coordinates on an object that is not turned.
    float speeds[2] = {};
    for (int i = 0; i < 2; ++i) {
        const bool mesh = i == 1;
        Restart(1.0f / 60.0f);
        auto* hinge = eng::GameObject::Create("Hinge");
        hinge->transform().SetEulerAngles({-40, 0, 0});
        auto* ramp = eng::GameObject::Create("Ramp", &hinge->transform());
        // The top face is 0.5 above the box's centre, so it passes through the hinge, and the near
        // edge at 20 - 20 = 0 lies on the hinge line. The ramp therefore starts level with the
        // ground, with no lip to climb.
        ramp->transform().SetLocalPosition({0, -0.5f, 20});
        if (mesh) {
            std::vector<Vec3> top;
            // The corners of the box's top face in the ramp's own space. In the mesh case the ramp
            // object gets no collider and serves only to convert these points to world
            // coordinates.
            for (Vec3 corner : {Vec3{-10, 0.5f, -20}, Vec3{-10, 0.5f, 20}, Vec3{10, 0.5f, 20}, Vec3{10, 0.5f, -20}})
                top.push_back(ramp->transform().TransformPoint(corner));
            // Both triangles share the diagonal from corner 0 to corner 2 and are wound alike, so
            // the cross product of their edges points up out of the slope.
            eng::GameObject::Create("Slope")->AddComponent<eng::MeshCollider>()->SetMesh(top, {0, 1, 2, 0, 2, 3});
        } else {
            ramp->AddComponent<eng::BoxCollider>()->size = {20, 1, 40};
        }
        AddCharacter({0, 0.05f, -3});
        motor->inputMoveDirection = {0, 0, 1};
        RunSeconds(2);
        const Vec3 from = Feet();
        RunSeconds(1);
        speeds[i] = (Feet() - from).Length();
        EXPECT_GT(Feet().y, 2) << (mesh ? "mesh" : "box") << ": on the ramp";
    }
    // Without this floor, two characters that both got stuck on the slope would still agree in the
    // comparison below.
    EXPECT_GT(speeds[1], 5);  // the slope's share of the speed limit of 10
    EXPECT_NEAR(speeds[0], speeds[1], 0.05f * speeds[1]);
}

TEST_F(MotorWorldTest, WalksUpLedgesAsHighAsTheStepOffset) {
    // One ledge lies below the step offset and one exactly at it, so the limit itself must still
    // be climbable.
    for (float height : {0.25f, 0.3f}) {
        Restart(1.0f / 60.0f);
        AddBox("Ledge", {0, height / 2, 5}, {10, height, 6});  // from z = 2 to 8
        AddCharacter({0, 0.05f, 0});
        // The 0.3 in the loop means something only while it equals the capsule's step offset, so a
        // changed default stops the test here.
        ASSERT_FLOAT_EQ(capsule->stepOffset, 0.3f);
        motor->movement.maxForwardSpeed = 2;  // slow enough to come down on the ledge's edge
        motor->inputMoveDirection = {0, 0, 1};
        // Two seconds at a speed of 2 reach about z = 4, past the edge at 2 and well short of the
        // far end at 8.
        RunSeconds(2);
        EXPECT_GT(Feet().z, 3) << height;
        EXPECT_NEAR(Feet().y, height, 0.1f) << height;
        EXPECT_TRUE(motor->IsGrounded()) << height;
    }
}
