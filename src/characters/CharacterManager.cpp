/*
 * Builds characters by type name and answers searches over those it holds. AddCharacter binds the
 * type's record, has LoadCharacter check it and copy the template, then initializes, enables and
 * parents the result under the holder object. Initialize has to run before that, because the
 * holder is what AddCharacter counts against the cap and what AutoAimEnemy and AllowInputEnemies
 * search. LoadCharacter applies the same RecordProblems and RecordReferences that the "Characters"
 * section is given.
 */
#include "characters/CharacterManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "characters/Character.h"
#include "characters/CharacterData.h"
#include "characters/CharacterNotices.h"
#include "characters/Explosive.h"
#include "characters/WeaponData.h"
#include "characters/WeaponManager.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/ManagerTable.h"
#include "core/data/Notices.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "world/Loader.h"

namespace brakk {

BRAKK_MANAGER(CharacterManager, {.setup = SetupStep::Characters, .initialize = &CharacterManager::Initialize});

namespace {

constexpr std::array<std::string_view, 7> kEnemyTypes{"EnemySoldier", "EnemyMirva",  "EnemyJuggernaut", "EnemyArmored",
                                                      "EnemySuit",    "EnemySwat",   "EnemyBigBoss"};
constexpr int kPhoneAndWebCap = 21;
// The section of the soldiers' radii, read by the enemies above.
constexpr const char* kEnemyBehaviours = "CharactersAIData";

bool IsEnemyType(std::string_view type) {
    return std::find(kEnemyTypes.begin(), kEnemyTypes.end(), type) != kEnemyTypes.end();
}

// The template path of a character type, below Prefabs/; empty for types that are not built.
std::string TemplatePath(std::string_view type, const CharacterData& data) {
    if (type == "Brakk") return "Brakk/" + data.prefab + "_Prefab";
    // A prefab field of "Soldier" would give "Enemies/Soldier_Prefab".
    if (IsEnemyType(type)) return "Enemies/" + data.prefab + "_Prefab";
    return "";
}

// The live copy of a character's template with its Character, or none with one log line naming
// the record and field.
Character* LoadCharacter(const std::string& type, const CharacterData& data) {
    std::vector<std::string> problems = CharacterManager::RecordProblems(type, data, eng::Engine::Get().resources());
    for (std::string& missing :
         SharedRecords::Unresolved(CharacterManager::RecordReferences(type, data), *Data::state().Shared))
        problems.push_back(std::move(missing));
    if (!problems.empty()) {
        // Only the first problem is logged; the record's own come ahead of unresolved references.
        eng::Log::Error("[CharacterManager] " + CharacterRecords.name() + "." + type + "." + problems.front() + "; " + type +
                        " is not built");
        return nullptr;
    }
    std::string path = TemplatePath(type, data);
    eng::GameObject* object = Loader::LoadGameObject(path);
    if (!object) return nullptr;  // the template's own error is logged
    Character* character = object->GetComponent<Character>();
    if (!character) {
        eng::Log::Error("[CharacterManager] " + CharacterRecords.name() + "." + type + ".prefab: Prefabs/" + path +
                        " has no Character; " + type + " is not built");
        // The copy is already in the world, so it has to be destroyed here or it would stay behind
        // without an owner.
        object->world().Destroy(object);
    }
    return character;
}

}  // namespace

void CharacterManager::Initialize() {
    State& s = state();
    eng::GameObject* holder = eng::GameObject::Find("Characters");
    if (!holder) holder = eng::GameObject::Create("Characters");
    s.characterHolder = holder;
    if (eng::Application::isWebPlayer() || GameData::state().mobile) s.maximumAllowedCharacters = kPhoneAndWebCap;
}

// Passes on the spawn object's parent, or null when it has none, and drops the result; a caller
// that must know whether the character was built uses the other overload.
void CharacterManager::AddCharacter(const std::string& type, CONTROLLER controller, const eng::GameObject& spawnObject) {
    eng::Transform* parent = spawnObject.transform().parent();
    AddCharacter(type, controller, SpawnData::Existing(parent ? &parent->gameObject() : nullptr, spawnObject));
}

bool CharacterManager::AddCharacter(const std::string& type, CONTROLLER controller, const SpawnData& spawnData) {
    State& s = state();
    eng::GameObject* holder = s.characterHolder.Get();
    if (!holder) return false;
    // Counts the holder's direct children, the avatar included: with a cap of 21, the 22nd is
    // refused.
    if (static_cast<int>(holder->transform().children().size()) >= s.maximumAllowedCharacters) return false;

    CharacterData data;
    CharacterRecords.Bind(type, data);
    if (type == "Brakk") {
        // These assignments follow Bind so that they override what the record holds.
        data.godMode = GameData::state().godMode;
        data.autoAim = GameData::state().mobile;
        if (GameData::IsBought("ShopItem12")) data.weapon = "Magnum";
        Character* character = LoadCharacter(type, data);
        if (!character) return false;
        // The avatar sets itself up before it runs.
        character->Initialize(type, controller, data, spawnData);
        character->SetEnabled(true);
        character->transform().SetParent(&holder->transform());
        return true;
    }
    if (IsEnemyType(type)) {
        // With buildAI off the result is false, the same as for a full holder or a failed load.
        if (!GameData::state().buildAI) return false;
        Character* character = LoadCharacter(type, data);
        if (!character) return false;
        character->SetEnabled(true);
        character->Initialize(type, controller, data, spawnData);
        character->transform().SetParent(&holder->transform());
        // Sent last, so receivers get an enemy that is already initialized and parented.
        Notices<EnemyCreated>::Send({&character->gameObject(), type});
        return true;
    }
    // Types without a template path end here with nothing built, so true alone does not prove that
    // a character was added.
    return true;
}

// Returns the nearest AI character within the distance, angle and height limits, or null when none
// qualifies.
Character* CharacterManager::AutoAimEnemy(const eng::GameObject& object, float maxDistance, float maxAngle) {
    eng::GameObject* holder = state().characterHolder.Get();
    if (!holder) return nullptr;
    const eng::Transform& t = object.transform();
    eng::Vec3 p = t.position();
    eng::Vec3 f = eng::Vec3{t.forward().x, 0, t.forward().z}.Normalized();
    // Distances are compared as squares, and the bound shrinks with each match. With maxDistance
    // 10 it starts at 100; an enemy 3 across and 4 ahead lowers it to 25, and one at 36 then
    // fails. On a tie the later one wins.
    float bound = maxDistance * maxDistance;
    Character* kept = nullptr;
    for (Character* c : holder->GetComponentsInChildren<Character>()) {
        if (!c->characterData.AI) continue;
        eng::Vec3 e = c->transform().position();
        eng::Vec3 toEnemy{e.x - p.x, 0, e.z - p.z};
        // Both vectors are flat, so height does not affect the angle. The limit applies to either
        // side: 30 covers a 60-degree wedge.
        if (eng::Vec3::Angle(f, toEnemy) > maxAngle) continue;
        float localY = t.InverseTransformPoint(e).y;
        // Height is measured along the object's own axes: -2 and -1 pass, while 0 and anything
        // above do not.
        if (localY < -2 || localY >= 0) continue;
        float sqr = toEnemy.x * toEnemy.x + toEnemy.z * toEnemy.z;
        if (sqr <= bound) {
            bound = sqr;
            kept = c;
        }
    }
    return kept;
}

std::vector<std::string> CharacterManager::RecordProblems(std::string_view type, const CharacterData& data,
                                                          const eng::Resources& resources) {
    std::vector<std::string> problems;
    std::string path = TemplatePath(type, data);
    if (path.empty()) return problems;
    if (!resources.Exists("Prefabs/" + path, {".json"}))
        problems.push_back("prefab: names Prefabs/" + path + ", which does not exist");
    // An enemy's weapon names a record and is checked through RecordReferences; the avatar's must
    // be an enum name, so it is checked here.
    if (type != "Brakk") return problems;
    if (!eng::EnumValue<WeaponManager::WEAPONS>(data.weapon))
        problems.push_back("weapon: " + data.weapon + " is no weapon kind");
    // An empty explosive is accepted; the weapon check above has no such exception.
    if (!data.explosive.empty() && !eng::EnumValue<ExplosiveManager::EXPLOSIVES>(data.explosive))
        problems.push_back("explosive: " + data.explosive + " is no explosive kind");
    return problems;
}

std::vector<SharedRecords::Reference> CharacterManager::RecordReferences(std::string_view type, const CharacterData& data) {
    if (!IsEnemyType(type)) return {};
    return {{"AIData", kEnemyBehaviours, data.AIData}, {"weapon", WeaponRecords.name(), data.weapon}};
}

void CharacterManager::AllowInputEnemies(bool state) {
    // Qualified because the parameter named state hides the function.
    eng::GameObject* holder = CharacterManager::state().characterHolder.Get();
    if (!holder) return;
    for (eng::Transform* child : holder->transform().children()) {
        // Inactive children keep the input state they had. The AI test below leaves the avatar's
        // input alone.
        if (!child->gameObject().activeInHierarchy()) continue;
        if (Character* c = child->gameObject().GetComponent<Character>(); c && c->characterData.AI) c->AllowInput(state);
    }
}

}  // namespace brakk
