#include "MissionProof.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "core/ContentBuild.h"
#include "core/GenericFunctionsScript.h"
#include "core/data/DataError.h"
#include "core/data/TextLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextFile.h"
#include "engine/scene/World.h"
#include "missions/MissionManager.h"
#include "missions/Spawner.h"
#include "missions/SpawnerData.h"

namespace brakk {

namespace {

namespace fs = std::filesystem;
using Kind = DicEntry::EntryType;

const char* const kShared = "Data/Shared.txt";
const char* const kScene = "Scenes/Game.json";
constexpr int kUnlimited = 1 << 24;
constexpr size_t kPrefabSuffix = sizeof "_Prefab" - 1;

// What the level may hold besides the game's components: drawn and solid scenery.
const std::set<std::string_view> kSceneryClasses = {"MeshFilter",    "MeshRenderer",   "BoxCollider",
                                                     "SphereCollider", "CapsuleCollider", "MeshCollider"};

// The avatar's body at a spawn point: clear of walls from the knees up, on ground no further than a
// step below or above, no steeper than it can walk.
constexpr float kBodyRadius = 0.45f;
const float kBodyHeights[] = {0.9f, 1.5f};
constexpr float kStep = 0.6f;
constexpr float kFoot = 0.3f;    // ground this far aside may rise or fall as much: slopes to 45 degrees
constexpr float kProbe = 0.05f;

std::string PathOf(eng::GameObject& object, eng::GameObject& root) {
    std::string path = object.name();
    for (eng::Transform* t = object.transform().parent(); t && &t->gameObject() != &root; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

class MissionProver {
public:
    MissionProver(const fs::path& dir, ContentReport& report)
        : dir_(dir), report_(report), quiet_(ignored_), engine_(CheckEngineConfig(dir)) {
        holder_ = eng::GameObject::Create("MissionProof");
        holder_->SetActive(false);
        walkable_ = eng::GameObject::Create("Walkable");
    }

    void Run() {
        if (!LoadShared() || !BuildLevel()) return;
        DicEntryPtr missions = shared_.Find("Missions");
        if (!missions || missions->type() != Kind::DICT) return;
        for (eng::Transform* top : holder_->transform().children()) {
            const std::string& name = top->gameObject().name();
            if (name == "Buildings") CountDestructibles(top->gameObject(), "Building", levelSupply_);
            if (name == "Misc") CountDestructibles(top->gameObject(), "Dynamic", levelSupply_);
        }
        RaiseScenery();
        for (const auto& [name, record] : missions->d())
            if (record->type() == Kind::DICT) Prove(name, record->d());
    }

private:
    using Supply = std::map<std::string, int>;

    void Error(std::string message) { report_.errors.push_back(std::move(message)); }

    bool LoadShared() {
        std::optional<std::string> text = eng::ReadTextFile(dir_ / kShared);
        if (!text) return false;
        try {
            TextLoader::LoadText(*text, shared_, kShared);
        } catch (const DataError&) {
            return false;
        }
        return true;
    }

    bool BuildLevel() {
        std::optional<std::string> text = eng::ReadTextFile(dir_ / kScene);
        if (!text) {
            Error(std::string(kScene) + ": cannot be read; the missions are played in it");
            return false;
        }
        try {
            eng::InstantiateScene(eng::SceneFile::Parse(*text, kScene), {}, &holder_->transform());
        } catch (const eng::ContentError&) {
            return false;
        }
        return true;
    }

    bool Holds(const char* section, const std::string& name) const {
        DicEntryPtr s = shared_.Find(section);
        return s && s->type() == Kind::DICT && s->d().Contains(name);
    }

    static void Add(Supply& supply, const std::string& type, int count) {
        int& held = supply[type];
        held = std::min(kUnlimited, held + count);
    }

    // Solid scenery only: nothing of the game wakes below the walkable holder.
    void RaiseScenery() {
        std::vector<eng::Transform*> tops = holder_->transform().children();
        for (eng::Transform* top : tops) {
            bool scenery = true, solid = false;
            top->gameObject().VisitSubtree(true, [&](eng::GameObject& g) {
                for (const auto& c : g.components()) {
                    if (!kSceneryClasses.count(c->ClassName())) scenery = false;
                    if (dynamic_cast<eng::Collider*>(c.get())) solid = true;
                }
                return scenery;
            });
            if (scenery && solid) top->SetParent(&walkable_->transform());
        }
    }

    // The kinds the destructible manager gives the objects it adopts from below parent.
    void CountDestructibles(eng::GameObject& parent, const std::string& type, Supply& supply) {
        parent.VisitSubtree(true, [&](eng::GameObject& g) {
            if (&g == &parent || !g.GetComponent("MeshRenderer")) return true;
            std::string prefix = g.name().substr(0, g.name().find('_'));
            std::string kind = "Default";
            if (Holds("Destructibles", prefix))
                kind = prefix;
            else if (type != "Dynamic" && Holds("Destructibles", type))
                kind = type;
            Add(supply, kind, 1);
            return true;
        });
    }

    void CountVehicles(eng::GameObject& parent, const std::string& where, Supply& supply) {
        for (eng::Transform* child : parent.transform().children()) {
            const std::string& name = child->gameObject().name();
            std::string key = name.size() > kPrefabSuffix ? name.substr(0, name.size() - kPrefabSuffix) : name;
            if (!Holds("Vehicles", key)) {
                Error(where + "/" + name + ": no vehicle of Shared Vehicles; the mission leaves it out");
                continue;
            }
            Add(supply, key, 1);
        }
    }

    void CountSpawners(eng::GameObject& root, const std::string& where, Supply& supply) {
        root.VisitSubtree(true, [&](eng::GameObject& g) {
            for (Spawner* spawner : g.GetComponents<Spawner>()) CountSpawner(*spawner, where + "/" + PathOf(g, root), supply);
            return true;
        });
    }

    void CountSpawner(const Spawner& spawner, const std::string& where, Supply& supply) {
        if (spawner.spawner == "None") return;
        DicEntryPtr section = shared_.Find("Spawners");
        DicEntryPtr record = section && section->type() == Kind::DICT ? section->d().Find(spawner.spawner) : nullptr;
        if (!record || record->type() != Kind::DICT) {
            Error(where + ": spawner " + spawner.spawner + " is no record of Shared Spawners; it never spawns");
            return;
        }
        SpawnerData data;
        try {
            GenericFunctionsScript::ParseDictionaryToClass(record->d(), data);
        } catch (const DataError&) {
            return;
        }
        const char* kinds = data.type == SpawnerManager::TYPES::Enemy     ? "Characters"
                            : data.type == SpawnerManager::TYPES::Vehicle ? "Vehicles"
                                                                          : "PickUps";
        if (!Holds(kinds, data.subType)) {
            Error(std::string(kShared) + ": Spawners." + spawner.spawner + ".subType: " + data.subType +
                  " is no record of Shared " + kinds + "; " + where + " never spawns");
            return;
        }
        if (data.type != SpawnerManager::TYPES::PickUp)
            Add(supply, data.subType, data.unlimitedAmount ? kUnlimited : data.amount);
    }

    eng::GameObject* Top(std::string_view name) const {
        for (eng::Transform* t : holder_->transform().children())
            if (t->gameObject().name() == name) return &t->gameObject();
        for (eng::Transform* t : walkable_->transform().children())
            if (t->gameObject().name() == name) return &t->gameObject();
        return nullptr;
    }

    void Prove(const std::string& name, const DicDictionary& record) {
        const std::string where = std::string(kShared) + ": Missions." + name;
        eng::GameObject* holder = Top("Mission");
        eng::GameObject* branch = holder ? GenericFunctionsScript::FindChildSimple(holder, name) : nullptr;
        if (!branch) {
            Error(std::string(kScene) + ": Mission/" + name + " is missing; the mission would play empty from BrakkSpawnDefault");
            return;
        }
        const std::string at = std::string(kScene) + ": Mission/" + name;
        Supply supply = levelSupply_;
        CountSpawners(*branch, at, supply);
        if (eng::GameObject* units = GenericFunctionsScript::FindChildSimple(branch, "Units"))
            CountVehicles(*units, at + "/Units", supply);
        eng::GameObject* traffic = nullptr;
        for (eng::Transform* child : branch->transform().children())
            if (!traffic) traffic = GenericFunctionsScript::Search(&child->gameObject(), "Traffic");
        if (traffic) CountVehicles(*traffic, at + "/" + PathOf(*traffic, *branch), supply);
        if (eng::GameObject* misc = GenericFunctionsScript::FindChildSimple(branch, "Misc"))
            CountDestructibles(*misc, "Dynamic", supply);
        std::string number = name.substr(std::min<size_t>(name.size(), 7));
        if (eng::GameObject* boss = Top("BossMission" + number)) CountSpawners(*boss, std::string(kScene) + ": " + boss->name(), supply);

        ProveTarget(where, record, supply);
        ProveSpawn(at, branch);
    }

    void ProveTarget(const std::string& where, const DicDictionary& record, const Supply& supply) {
        DicEntryPtr targetEntry = record.Find("target");
        DicEntryPtr amountEntry = record.Find("targetAmount");
        std::string target = targetEntry && targetEntry->type() == Kind::STRING ? targetEntry->s() : "Default";
        int amount = amountEntry && amountEntry->type() == Kind::INT ? amountEntry->i() : 1;
        const std::vector<std::string>& group = MissionManager::GroupMembers(target);
        int held = 0;
        if (!group.empty()) {
            for (const std::string& member : group)
                if (auto it = supply.find(member); it != supply.end()) held = std::min(kUnlimited, held + it->second);
        } else if (Holds("Characters", target) || Holds("Vehicles", target) || Holds("Destructibles", target)) {
            if (auto it = supply.find(target); it != supply.end()) held = it->second;
        } else {
            Error(where + ".target: " + target +
                  " is neither a group (Enemy, Traffic, Unit) nor a type of Shared Characters, Vehicles or Destructibles");
            return;
        }
        if (held >= amount) return;
        std::string holds;
        for (const auto& [type, count] : supply)
            if (count > 0) holds += (holds.empty() ? "" : ", ") + type + " " + (count >= kUnlimited ? "unlimited" : std::to_string(count));
        Error(where + ": the target is " + std::to_string(amount) + " " + target + " but the mission holds " +
              std::to_string(held) + " (" + (holds.empty() ? "nothing" : holds) + "); it cannot be finished");
    }

    void ProveSpawn(const std::string& at, eng::GameObject* branch) {
        eng::GameObject* spawn = GenericFunctionsScript::FindChildSimple(branch, "BrakkSpawn");
        std::string where = at + "/BrakkSpawn";
        if (!spawn) {
            spawn = Top("BrakkSpawnDefault");
            where = std::string(kScene) + ": BrakkSpawnDefault (" + branch->name() + " has no BrakkSpawn)";
        }
        if (!spawn) {
            Error(at + " has no BrakkSpawn and the level no BrakkSpawnDefault; the avatar has nowhere to start");
            return;
        }
        eng::Vec3 at3 = spawn->transform().position();
        std::vector<eng::Collider*> touching;
        for (float height : kBodyHeights) {
            eng::Physics::OverlapSphere(at3 + eng::Vec3{0, height, 0}, kBodyRadius, touching);
            if (!touching.empty()) {
                Error(where + ": the avatar would stand in " + PathOf(touching.front()->gameObject(), *walkable_));
                return;
            }
        }
        std::optional<float> ground = GroundBelow(at3);
        bool walkable = ground.has_value();
        for (eng::Vec3 side : {eng::Vec3{kFoot, 0, 0}, eng::Vec3{-kFoot, 0, 0}, eng::Vec3{0, 0, kFoot}, eng::Vec3{0, 0, -kFoot}}) {
            if (!walkable) break;
            std::optional<float> beside = GroundBelow(at3 + side);
            walkable = beside && std::abs(*beside - *ground) <= kFoot;
        }
        if (!walkable)
            Error(where + ": no walkable ground within " + std::to_string(int(kStep * 100)) + " cm below or above (" +
                  std::to_string(at3.x) + ", " + std::to_string(at3.y) + ", " + std::to_string(at3.z) + ")");
    }

    // The height of the highest solid surface within a step of the point, felt with a small ball:
    // rays against a floor as wide as the city's can miss it.
    std::optional<float> GroundBelow(const eng::Vec3& point) {
        std::vector<eng::Collider*> touching;
        for (float y = point.y + kStep; y >= point.y - kStep; y -= kProbe) {
            eng::Physics::OverlapSphere({point.x, y, point.z}, kProbe / 2, touching);
            if (!touching.empty()) return y;
        }
        return std::nullopt;
    }

    fs::path dir_;
    ContentReport& report_;
    ContentReport ignored_;  // the level's own faults are the content check's
    LogToReport quiet_;
    eng::Engine engine_;
    DicDictionary shared_;
    eng::GameObject* holder_ = nullptr;
    eng::GameObject* walkable_ = nullptr;
    Supply levelSupply_;
};

}  // namespace

ContentReport CheckMissions(const fs::path& contentDir) {
    ContentReport report;
    MissionProver(contentDir, report).Run();
    return report;
}

}  // namespace brakk
