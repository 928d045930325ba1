#pragma once
// Builds the walking characters from their Shared "Characters" records and templates, keeps them
// under the holder "Characters", caps their number, picks the avatar's auto-aim target and
// switches the enemies' input on and off.
#include <string>
#include <string_view>
#include <vector>

#include "core/data/SharedRecords.h"
#include "core/data/GameState.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "world/SpawnData.h"

namespace brakk {

class Character;
struct CharacterData;

class CharacterManager {
public:
    CharacterManager() = delete;

    enum class CONTROLLER { User, AI };

    struct State {
        // On the web and phones the cap is lowered at each set-up.
        int maximumAllowedCharacters = 250;
        eng::Ref<eng::GameObject> characterHolder;
    };
    static State& state() { return GameState::Of<State>(); }

    // At each mission's set-up: finds or makes the holder and sets the cap for the platform.
    static void Initialize();
    // A character at a spawn object placed in the level.
    static void AddCharacter(const std::string& type, CONTROLLER controller, const eng::GameObject& spawnObject);
    // False when the cap is reached or enemies are not built; true otherwise, also for a type
    // that is neither the avatar nor an enemy (nothing is made).
    static bool AddCharacter(const std::string& type, CONTROLLER controller, const SpawnData& spawnData);
    // The enemy nearest to object's heading within maxDistance and maxAngle degrees, a little below
    // its pivot; none when there is no such enemy. Enemies are the computer-controlled characters.
    static Character* AutoAimEnemy(const eng::GameObject& object, float maxDistance, float maxAngle);
    static void AllowInputEnemies(bool state);
    // What keeps a character of that type from being built from its record with those resources:
    // a template that does not exist, a weapon or explosive that is no kind ("prefab: names ...");
    // none when it builds.
    static std::vector<std::string> RecordProblems(std::string_view type, const CharacterData& data,
                                                   const eng::Resources& resources);
    // The records of other sections an enemy needs: its behaviour and its weapon.
    static std::vector<SharedRecords::Reference> RecordReferences(std::string_view type, const CharacterData& data);
};

BRAKK_ENUM(CharacterManager::CONTROLLER, User, AI)

}  // namespace brakk
