/*
 * Drives the boss along the numbered dummies of the running stage, as a state machine that reads
 * its orders from the names of scene objects. Update works on one dummy at a time: CheckDummy
 * chooses between moving to it and acting it out, and a finished state raises currentDummy and
 * calls CheckDummy again. Falling to the stage's health threshold breaks off whatever is running
 * and starts the next stage. Progress is kept in the record shared with Boss, whose Update reads
 * the jump and primaryFire set here.
 */
#include "enemies/CharacterBossInput.h"

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Notices.h"
#include "enemies/Boss.h"
#include "enemies/BossNotices.h"
#include "enemies/TargetManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace brakk {

BRAKK_COMPONENT(CharacterBossInput, CharacterInputController);

namespace {

const eng::Vec3 kUp{0, 1, 0};
constexpr float kGroundRay = 1.05f;
constexpr float kDummyGroundRay = 100;
constexpr float kSightRay = 50;
constexpr float kEyeHeight = 1.7f;
constexpr float kJumpScale = 1.5f;
// Compared with a squared length, so it stands for a speed of about 3.2.
constexpr float kLandedSpeedSquared = 10;
constexpr float kObstacleJumpExtra = 2;
constexpr const char* kHealthMark = "StageSwitchHealth";

// Every transform below root, parents before their children, root itself left out.
void Descendants(eng::Transform& root, std::vector<eng::Transform*>& out) {
    for (eng::Transform* child : root.children()) {
        out.push_back(child);
        Descendants(*child, out);
    }
}

// Stages count from 1 in the scene but from 0 in currentStage. Mission 2, stage 1 gives
// "BossMission2/BossDummies/Stage1".
std::string StagePath(int stage) {
    return "BossMission" + std::to_string(GameData::state().mission) + "/BossDummies/Stage" + std::to_string(stage);
}

}  // namespace

void CharacterBossInput::InitializeSpecific() {
    boss = GetComponent<Boss>();
    if (!boss) return;
    // Boss::InitializeSpecific must have run by now, because GetStages and GetDummys write through
    // this record without testing it.
    bossData = boss->bossData;
    characterMotor = boss->characterMotor;
    targetData = TargetManager::GetTargetData(gameObject());
    // Stages first: GetDummys picks its stage out of the list that GetStages fills.
    GetStages();
    GetDummys();
}

void CharacterBossInput::GetStages() {
    bossData->stageList.clear();
    // The search ends at the first gap, so with Stage1, Stage2 and Stage4 in the scene the route
    // has two stages.
    for (int s = 1;; ++s) {
        eng::GameObject* stage = eng::GameObject::Find(StagePath(s));
        if (!stage) break;
        bossData->stageList.emplace_back(stage);
        SetSpawnersInDummysActive(*stage, false);
    }
    bossData->amountOfStages = static_cast<int>(bossData->stageList.size());
    if (bossData->stageList.empty()) eng::Log::Warning("[BossAIInput] No " + StagePath(1) + "; the boss stands still");
}

void CharacterBossInput::GetDummys() {
    CharacterBossData& d = *bossData;
    d.dummyList.clear();
    if (d.currentStage >= static_cast<int>(d.stageList.size())) return;
    eng::GameObject* stage = d.stageList[static_cast<size_t>(d.currentStage)].Get();
    if (!stage) return;
    std::vector<eng::Transform*> below;
    Descendants(stage->transform(), below);
    int k = 1;
    for (eng::Transform* t : below) {
        const std::string& name = t->gameObject().name();
        // Dummies are taken in rising order during a single pass, so their order in the scene
        // matters: Dummy1, Dummy3, Dummy2 yields Dummy1 and Dummy2, as Dummy3 came by while 2 was
        // still wanted.
        if (name.find("Dummy" + std::to_string(k)) != std::string::npos) {
            d.dummyList.emplace_back(&t->gameObject());
            ++k;
        }
        if (name.find(kHealthMark) != std::string::npos) {
            // 17 is the length of the mark, which must therefore open the name:
            // "StageSwitchHealth40" gives 40. Anything after the number makes it unreadable. A
            // stage without a readable mark keeps the threshold that was set before.
            std::string number = name.size() > 17 ? name.substr(17) : "";
            char* end = nullptr;
            float percent = std::strtof(number.c_str(), &end);
            if (number.empty() || *end != '\0')
                eng::Log::Warning("[BossAIInput] " + stage->name() + ": " + name + " names no health; the threshold stays " +
                                  std::to_string(d.switchStageHealth));
            else
                d.switchStageHealth = percent;
        }
    }
}

// Also true for a stage without dummies.
bool CharacterBossInput::RouteEnded() const { return bossData->currentDummy >= static_cast<int>(bossData->dummyList.size()); }

// Starts work on the dummy at currentDummy. Callers raise the index first when the previous dummy
// is done. Past the last dummy the boss goes idle with its controls released, and the IDLE state
// does not call here again while the route stays ended, which keeps the warning from repeating.
void CharacterBossInput::CheckDummy() {
    CharacterBossData& d = *bossData;
    if (RouteEnded()) {
        std::string stage = std::to_string(d.currentStage + 1);
        eng::Log::Warning("[BossAIInput] Stage" + stage + " has no Dummy" + std::to_string(d.currentDummy + 1) +
                          "; the route ends there");
        d.targetDummy = nullptr;
        state = States::IDLE;
        Reset();
        return;
    }
    eng::GameObject* dummy = d.dummyList[static_cast<size_t>(d.currentDummy)].Get();
    if (!dummy) return;
    d.targetDummy = dummy;
    d.targetPosition = TargetPosition(*dummy);
    // Out of reach, the boss moves there first and the dummy's own behaviour waits until arrival.
    // The target must be set before this, since SetState reads both it and its position.
    if ((transform().position() - d.targetPosition).Length() > kReach)
        SetState("Move");
    else
        SetState(GetBehaviourFromDummy(*dummy));
}

// Enters the state for a behaviour name and does its one-time preparation. A name without a branch
// here, such as "Jump", leaves the state as it was; MOVE deals with that one on arrival.
void CharacterBossInput::SetState(const std::string& behaviour) {
    eng::Log::Info("[BossAIInput] SetState: " + behaviour);
    CharacterBossData& d = *bossData;
    if (behaviour == "Attack") {
        state = States::ATTACK;
    } else if (behaviour == "SpawnEnemies") {
        // Only enables the spawners; they are told to start by the SPAWNENEMIES state at the
        // following update.
        if (eng::GameObject* dummy = d.targetDummy.Get()) SetSpawnersInDummysActive(*dummy, true);
        state = States::SPAWNENEMIES;
    } else if (behaviour == "Taunt") {
        SwitchTaunt(true);
        state = States::TAUNT;
    } else if (behaviour == "Wait") {
        state = States::WAIT;
    } else if (behaviour == "Move") {
        state = States::MOVE;
        // A target 2 above the boss gives a height of 3. A level or lower target gives 0 or less,
        // which Jump takes as not yet chosen.
        if (CharacterMotor* motor = characterMotor.Get())
            motor->jumping.baseHeight = (d.targetPosition.y - transform().position().y) * kJumpScale;
    } else if (behaviour == "StageSwitch") {
        state = States::STAGESWITCH;
    }
}

std::string CharacterBossInput::GetBehaviourFromDummy(const eng::GameObject& dummy) const {
    const std::string& name = dummy.name();
    // The index counts from 0, so 0 to 8 are Dummy1 to Dummy9 with six characters to skip, and
    // later ones have two digits. "Dummy3Taunt" gives "Taunt" and, at index 11, "Dummy12Wait"
    // gives "Wait". The dummy passed in must be the one at currentDummy, or the cut may be wrong.
    size_t cut = bossData->currentDummy <= 8 ? 6 : 7;
    std::string rest = name.size() > cut ? name.substr(cut) : "";
    // Any name containing Attack is reduced to the one word SetState knows.
    return rest.find("Attack") != std::string::npos ? "Attack" : rest;
}

void CharacterBossInput::SetSpawnersInDummysActive(eng::GameObject& dummy, bool enabled) {
    Notices<BossSpawnersSwitched>::Send({&dummy, enabled});
}

eng::Vec3 CharacterBossInput::TargetPosition(const eng::GameObject& dummy) {
    eng::Vec3 at = dummy.transform().position();
    // Starting one unit up lets a dummy lying exactly on the ground, or slightly below it, still
    // find it. Without ground in range the dummy's own position serves.
    if (eng::Physics::Raycast(at + kUp, -kUp, rayCastHit, kDummyGroundRay, kGroundMask)) return rayCastHit.point;
    eng::Log::Info("[BossAIInput] No hit");
    return at;
}

void CharacterBossInput::RotateToTarget(const eng::Vec3& position) {
    eng::Vec3 here = transform().position();
    eng::Vec3 level{position.x, here.y, position.z};
    // Directly above or below the target no level direction is left to turn to, so the boss keeps
    // its heading.
    if ((level - here).SqrLength() > 1e-8f) transform().LookAt(level);
}

bool CharacterBossInput::LineOfSightWithPlayer() {
    eng::GameObject* player = targetData.gameObject.Get();
    if (!player) return false;
    eng::Vec3 here = transform().position();
    // The direction is taken between the two positions but the ray starts at eye height, so it
    // runs 1.7 above the line joining them. Striking anything other than the player's own object
    // counts as no sight.
    ray = eng::Ray(here + kUp * kEyeHeight, (targetData.position - here).Normalized());
    return eng::Physics::Raycast(ray, rayCastHit, kSightRay, kSightMask) && rayCastHit.gameObject() == player;
}

bool CharacterBossInput::GroundedCheck() {
    // The ray starts one unit above the feet and is 1.05 long, so ground up to 0.05 below them
    // counts as standing.
    return eng::Physics::Raycast(transform().position() + kUp, -kUp, kGroundRay, kGroundMask);
}

void CharacterBossInput::Jump() {
    CharacterMotor* motor = characterMotor.Get();
    if (!motor) return;
    motor->grounded = GroundedCheck();
    // A jump is over once the boss is on the ground and slow again; until then the probes below
    // keep deciding.
    if (motor->grounded && jump && motor->movement.velocity.SqrLength() < kLandedSpeedSquared) {
        jump = false;
        return;
    }
    eng::Transform& t = transform();
    eng::Vec3 here = t.position();
    eng::RaycastHit hit;
    // The first probe looks ahead at half a unit's height, up to 0.7 in front. The second looks
    // upwards there, from 0.5 to 2, for something the first passes under. Whichever strikes leaves
    // its obstacle in hit.
    bool blocked = eng::Physics::Raycast(here + kUp * 0.5f + t.forward() * 0.2f, t.forward(), hit, 0.5f, kGroundMask) ||
                   eng::Physics::Raycast(here + t.forward() * 0.7f + t.up() * 0.5f, t.up(), hit, 1.5f, kGroundMask);
    const float rise = bossData->targetPosition.y - here.y;
    if (blocked) {
        float& height = motor->jumping.baseHeight;
        // A height above 1 is kept from SetState or an earlier obstacle. Otherwise the rise to the
        // target is tried, and if that is too small as well, the obstacle's own size: half-height
        // 0.75 gives 1.5 + 2 = 3.5.
        if (height <= 1) {
            height = rise * kJumpScale;
            if (height <= 1) {
                eng::GameObject* obstacle = hit.gameObject();
                eng::MeshRenderer* look = obstacle ? obstacle->GetComponent<eng::MeshRenderer>() : nullptr;
                // An obstacle without a look is jumped as if it were flat.
                height = (look ? look->bounds().extents.y * 2 : 0) + kObstacleJumpExtra;
            }
        }
        jump = true;
    } else if (rise < 1) {
        jump = false;
    }
}

void CharacterBossInput::SwitchTaunt(bool on) {
    if (eng::AudioSource* voice = bossData->tauntSound.Get()) voice->SetEnabled(on);
}

void CharacterBossInput::StageStep(float health) {
    CharacterBossData& d = *bossData;
    // The comparison uses the old stage's threshold, and GetDummys then reads the new one. With
    // marks 60 and 30 and health 55, stage 2 begins, and 55 is above 30, so the next update
    // follows its route.
    if (d.currentStage + 1 < d.amountOfStages && health <= d.switchStageHealth) ++d.currentStage;
    d.currentDummy = 0;
    GetDummys();
    CheckDummy();
}

void CharacterBossInput::Update() {
    if (Data::state().pause || !bossData || !bossData->active) return;
    Boss* owner = boss.Get();
    if (!owner) return;
    CharacterBossData& d = *bossData;
    targetData = TargetManager::GetTargetData(gameObject());
    deltaTime = eng::Time::deltaTime();
    const CharacterData& record = owner->characterData;
    // Scaled before the division, so a health of exactly the threshold reads as the threshold.
    float health = record.maxHealth > 0 ? record.health * 100 / record.maxHealth : 0;
    // Tested ahead of the states so that it interrupts any of them. Fire and timers are cleared
    // here because the interrupted state gets no chance to do it.
    if (health <= d.switchStageHealth) {
        d.tauntTimer = 0;
        primaryFire = false;
        d.attackTimer = 0;
        state = States::STAGESWITCH;
        StageStep(health);
        return;
    }
    switch (state) {
        case States::IDLE:
            if (!RouteEnded()) CheckDummy();
            break;
        case States::MOVE: {
            eng::GameObject* dummy = d.targetDummy.Get();
            if (!dummy) break;
            d.targetPosition = TargetPosition(*dummy);
            eng::Vec3 here = transform().position();
            if ((here - d.targetPosition).Length() <= kArrival) {
                // Reset clears jump, so it has to come before a Jump dummy sets it. The behaviour
                // is read before the index moves, as the name is cut by that index.
                Reset();
                std::string behaviour = GetBehaviourFromDummy(*dummy);
                // Move and Jump dummies are finished by arriving. Others stay current, and
                // CheckDummy starts their behaviour.
                if (behaviour == "Move") ++d.currentDummy;
                if (behaviour == "Jump") {
                    ++d.currentDummy;
                    jump = true;
                }
                CheckDummy();
                break;
            }
            RotateToTarget(d.targetPosition);
            eng::Vec3 across{d.targetPosition.x - here.x, 0, d.targetPosition.z - here.z};
            // Arrival above includes height, this does not: below a raised target the boss stops
            // pushing forward while Jump works on the climb. During a jump just a trace of forward
            // input remains.
            verAxis = across.Length() <= kArrival ? 0.0f : (jump ? 0.01f : 1.0f);
            Jump();
            break;
        }
        case States::DODGE:
            break;
        case States::ATTACK:
            RotateToTarget(targetData.position);
            d.attackTimer += deltaTime;
            if (d.attackTimer < kAttackTime) {
                primaryFire = true;
            } else {
                primaryFire = false;
                d.attackTimer = 0;
                // One attack lasts kAttackTime; the trigger is released for the update in which it
                // ends, even if another attack follows.
                ++d.currentDummy;
                CheckDummy();
            }
            if (eng::Animator* a = owner->animator.Get()) a->SetBool("Fire1", primaryFire);
            break;
        case States::SPAWNENEMIES:
            if (eng::GameObject* dummy = d.targetDummy.Get()) Notices<BossSpawnersStarted>::Send({dummy});
            ++d.currentDummy;
            CheckDummy();
            break;
        case States::STAGESWITCH:
            // Health at or below the threshold has already returned above, so here StageStep keeps
            // the stage and goes back to its first dummy. A StageSwitch dummy at the end thus
            // makes the route loop until the health falls far enough.
            StageStep(health);
            break;
        case States::TAUNT: {
            d.tauntSoundTimer += deltaTime;
            eng::AudioSource* voice = d.tauntSound.Get();
            if (voice && voice->clip()) {
                // A clip of 2 seconds goes quiet after 2 and returns after 2 + 3/2 = 3.5; one of 6
                // seconds returns after 6.5. A length of 0 must not reach the division.
                float length = voice->clip()->length();
                if (d.tauntSoundTimer > length) SwitchTaunt(false);
                // The pause between taunts shrinks as the taunt grows.
                if (length > 0 && d.tauntSoundTimer > length + 3 / length) {
                    d.tauntSoundTimer = 0;
                    SwitchTaunt(true);
                }
            }
            d.tauntTimer += deltaTime;
            // This timer ends the whole taunt, however often the voice was repeated within it.
            if (d.tauntTimer > kTauntTime) {
                d.tauntTimer = 0;
                SwitchTaunt(false);
                ++d.currentDummy;
                CheckDummy();
            }
            break;
        }
        case States::WAIT:
            RotateToTarget(targetData.position);
            // The boss stands facing the player's position until nothing blocks the view, then
            // goes on to the next dummy.
            if (LineOfSightWithPlayer()) {
                ++d.currentDummy;
                CheckDummy();
            }
            break;
    }
}

eng::Vec3 CharacterBossInput::GetBulletDirection(const eng::Vec3& position) {
    if (!targetData.target) return transform().forward();
    // Aims one unit above the target's position, measured from the given point, so shots from the
    // muzzle do not go for the feet.
    return (targetData.position + kUp - position).Normalized();
}

void CharacterBossInput::Reset() {
    verAxis = 0;
    horAxis = 0;
    primaryFire = false;
    secondaryFire = false;
    use = false;
    jump = false;
    dive = false;
}

}  // namespace brakk
