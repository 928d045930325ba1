/*
 * Builds the game's level in a headless engine and tests each mission against it twice: whether
 * what it holds can reach its target amount, and whether what it places has room and ground. The
 * level is raised below an inactive holder so that its components stay asleep, then its solid
 * scenery moves to an active one, where physics can feel it. Supplies common to the level are
 * counted first, and each mission adds its own to a copy. Counting the spawners also gathers them
 * for the placement tests, so it has to come before those.
 */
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
#include "PlacementProof.h"

namespace brakk {

namespace {

namespace fs = std::filesystem;
using Kind = DicEntry::EntryType;

const char* const kShared = "Data/Shared.txt";
const char* const kScene = "Scenes/Game.json";
// Stands for a supply without end and caps the sums: two unlimited ones add up to 1 << 25, which
// an int still holds, and are cut back to this.
constexpr int kUnlimited = 1 << 24;
// sizeof counts the closing zero too, so one is taken off, leaving 7.
constexpr size_t kPrefabSuffix = sizeof "_Prefab" - 1;

// What the level may hold besides the game's components: drawn and solid scenery.
const std::set<std::string_view> kSceneryClasses = {"MeshFilter",    "MeshRenderer",   "BoxCollider",
                                                     "SphereCollider", "CapsuleCollider", "MeshCollider"};

// One ball of radius 1 with its middle 1 above the point, so it reaches from the point's height to
// 2 above it.
const PlacementProof::Body kVehicle{"a vehicle", 1.0f, {1.0f}};
// Two balls that together cover heights from 0.45 to 1.95 above the point; what lies lower, such
// as a kerb, is not held against the boss.
const PlacementProof::Body kBoss{"the boss", 0.45f, {0.9f, 1.5f}};
constexpr std::string_view kCameraSuffix = "Camera_Dummy";
const char* const kPlayerUnits[] = {"PlayerUnitsMain", "PlayerUnits"};

class MissionProver {
public:
    // The holder is switched off before the scene is raised in it, which keeps the level's
    // components from waking. placement_ is filled here in the body because it needs the walkable
    // holder made just before.
    MissionProver(const fs::path& dir, ContentReport& report)
        : dir_(dir), report_(report), quiet_(ignored_), engine_(CheckEngineConfig(dir)) {
        holder_ = eng::GameObject::Create("MissionProof");
        holder_->SetActive(false);
        walkable_ = eng::GameObject::Create("Walkable");
        placement_.emplace(*walkable_, report_.errors);
    }

    void Run() {
        if (!LoadShared() || !BuildLevel()) return;
        DicEntryPtr missions = shared_.Find("Missions");
        if (!missions || missions->type() != Kind::DICT) return;
        // Counted while the tops still hang below the holder, since RaiseScenery may move
        // Buildings or Misc away. Both add to the one supply that each mission starts from.
        for (eng::Transform* top : holder_->transform().children()) {
            const std::string& name = top->gameObject().name();
            if (name == "Buildings") CountDestructibles(top->gameObject(), "Building", levelSupply_);
            if (name == "Misc") CountDestructibles(top->gameObject(), "Dynamic", levelSupply_);
        }
        RaiseScenery();
        // The vehicles parked for the player stand in every mission.
        for (const char* units : kPlayerUnits)
            if (eng::GameObject* top = Top(units)) PlaceSolids(*top, std::string(kScene) + ": ", *holder_);
        // From here on the parked vehicles are the base that BeginGroup falls back to for each
        // mission.
        placement_->KeepForLevel();
        for (const auto& [name, record] : missions->d())
            if (record->type() == Kind::DICT) Prove(name, record->d());
    }

private:
    using Supply = std::map<std::string, int>;
    // A spawner that can spawn, kept from the counting until PlaceSpawns tests its points. The
    // transform belongs to the level, which outlasts the list.
    struct Spawn {
        std::string where;
        eng::Transform* at;
        SpawnerData data;
    };

    void Error(std::string message) { report_.errors.push_back(std::move(message)); }

    // A missing or malformed file ends the proof without an error of its own, as the content check
    // reports it.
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
            // A scene that does not parse is left to the content check; one that cannot be read at
            // all gets an error above, because then no mission is proven.
            eng::InstantiateScene(eng::SceneFile::Parse(*text, kScene), {}, &holder_->transform());
        } catch (const eng::ContentError&) {
            return false;
        }
        return true;
    }

    // Also false when the section is missing or is no dictionary, so callers need no test of their
    // own.
    bool Holds(const char* section, const std::string& name) const {
        DicEntryPtr s = shared_.Find(section);
        return s && s->type() == Kind::DICT && s->d().Contains(name);
    }

    // A type not seen before starts at 0. Adding 5 to an unlimited supply leaves it at kUnlimited.
    static void Add(Supply& supply, const std::string& type, int count) {
        int& held = supply[type];
        held = std::min(kUnlimited, held + count);
    }

    // Solid scenery only: nothing of the game wakes below the walkable holder. The vehicles parked
    // for the player are solid things of their own.
    void RaiseScenery() {
        // A copy of the list, because SetParent takes children out of the holder while the loop
        // runs.
        std::vector<eng::Transform*> tops = holder_->transform().children();
        for (eng::Transform* top : tops) {
            bool scenery = true, solid = false;
            top->gameObject().VisitSubtree(true, [&](eng::GameObject& g) {
                for (const auto& c : g.components()) {
                    // A single component of another class keeps the whole top-level object asleep
                    // below the holder, its solid parts included.
                    if (!kSceneryClasses.count(c->ClassName())) scenery = false;
                    if (dynamic_cast<eng::Collider*>(c.get())) solid = true;
                }
                return scenery;
            });
            const std::string& name = top->gameObject().name();
            bool parked = std::find(std::begin(kPlayerUnits), std::end(kPlayerUnits), name) != std::end(kPlayerUnits);
            // The parked vehicles must stay behind: PlaceSolid tests them against the awake
            // scenery, and among it they would be found standing in themselves.
            if (scenery && solid && !parked) top->SetParent(&walkable_->transform());
        }
    }

    // The kinds the destructible manager gives the objects it adopts from below parent.
    void CountDestructibles(eng::GameObject& parent, const std::string& type, Supply& supply) {
        // Only objects with a MeshRenderer count, and the parent itself does not. The name up to
        // its first underscore is the kind if Destructibles has such a record: Crate_2 is then a
        // Crate. Without one, a thing below Buildings falls back to Building if that is a record,
        // and a Dynamic one goes straight to Default.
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

    // Looks at direct children only. A name longer than seven characters loses its last seven, so
    // Tank_Prefab is looked up as Tank; a shorter name is looked up whole. A child without a
    // record adds nothing to the supply.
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

    // Does two jobs in one walk: it adds to the supply and appends to spawns_, which Prove empties
    // for each mission. An object may carry several spawners, and each is counted.
    void CountSpawners(eng::GameObject& root, const std::string& where, Supply& supply) {
        root.VisitSubtree(true, [&](eng::GameObject& g) {
            for (Spawner* spawner : g.GetComponents<Spawner>()) {
                std::string at = where + "/" + PathBelow(g, root);
                if (std::optional<SpawnerData> data = CountSpawner(*spawner, at, supply))
                    spawns_.push_back({at, &g.transform(), *data});
            }
            return true;
        });
    }

    // Gives nullopt for a spawner that will not spawn, so that its points are not tested either.
    // Where a name leads to no record, the error is written here.
    std::optional<SpawnerData> CountSpawner(const Spawner& spawner, const std::string& where, Supply& supply) {
        // None marks a spawner left unset on purpose, so it is passed over without an error.
        if (spawner.spawner == "None") return std::nullopt;
        DicEntryPtr section = shared_.Find("Spawners");
        DicEntryPtr record = section && section->type() == Kind::DICT ? section->d().Find(spawner.spawner) : nullptr;
        if (!record || record->type() != Kind::DICT) {
            Error(where + ": spawner " + spawner.spawner + " is no record of Shared Spawners; it never spawns");
            return std::nullopt;
        }
        SpawnerData data;
        try {
            GenericFunctionsScript::ParseDictionaryToClass(record->d(), data);
        } catch (const DataError&) {
            return std::nullopt;
        }
        // The spawner's type decides which section of the shared data must hold its subType.
        const char* kinds = data.type == SpawnerManager::TYPES::Enemy     ? "Characters"
                            : data.type == SpawnerManager::TYPES::Vehicle ? "Vehicles"
                                                                          : "PickUps";
        if (!Holds(kinds, data.subType)) {
            Error(std::string(kShared) + ": Spawners." + spawner.spawner + ".subType: " + data.subType +
                  " is no record of Shared " + kinds + "; " + where + " never spawns");
            return std::nullopt;
        }
        // Pick-ups are no target kind, so they add no supply; their spawner is still returned
        // because its points need room and ground like the others.
        if (data.type != SpawnerManager::TYPES::PickUp)
            Add(supply, data.subType, data.unlimitedAmount ? kUnlimited : data.amount);
        return data;
    }

    // Looks below both holders, because RaiseScenery may have moved the object. If both have the
    // name, the one still asleep wins.
    eng::GameObject* Top(std::string_view name) const {
        for (eng::Transform* t : holder_->transform().children())
            if (t->gameObject().name() == name) return &t->gameObject();
        for (eng::Transform* t : walkable_->transform().children())
            if (t->gameObject().name() == name) return &t->gameObject();
        return nullptr;
    }

    // Gathers the mission's whole supply from its spawners, units, traffic, misc and boss before
    // it tests the target, as a shortage can only be judged on the full sum. A mission without a
    // branch gets one error and no further tests.
    void Prove(const std::string& name, const DicDictionary& record) {
        const std::string where = std::string(kShared) + ": Missions." + name;
        eng::GameObject* holder = Top("Mission");
        eng::GameObject* branch = holder ? GenericFunctionsScript::FindChildSimple(holder, name) : nullptr;
        if (!branch) {
            Error(std::string(kScene) + ": Mission/" + name + " is missing; the mission would play empty from BrakkSpawnDefault");
            return;
        }
        const std::string at = std::string(kScene) + ": Mission/" + name;
        // A copy, so that what one mission adds does not count for the next.
        Supply supply = levelSupply_;
        spawns_.clear();
        CountSpawners(*branch, at, supply);
        if (eng::GameObject* units = GenericFunctionsScript::FindChildSimple(branch, "Units"))
            CountVehicles(*units, at + "/Units", supply);
        eng::GameObject* traffic = nullptr;
        // The search starts at the branch's children and keeps the first find; without traffic the
        // pointer stays null and the later steps skip it.
        for (eng::Transform* child : branch->transform().children())
            if (!traffic) traffic = GenericFunctionsScript::Search(&child->gameObject(), "Traffic");
        if (traffic) CountVehicles(*traffic, at + "/" + PathBelow(*traffic, *branch), supply);
        if (eng::GameObject* misc = GenericFunctionsScript::FindChildSimple(branch, "Misc"))
            CountDestructibles(*misc, "Dynamic", supply);
        // Cuts off the seven letters of Mission, so Mission3 gives 3 and its boss is sought as
        // BossMission3. The min keeps substr from throwing on a shorter name, which leaves an
        // empty number.
        std::string number = name.substr(std::min<size_t>(name.size(), 7));
        eng::GameObject* boss = Top("BossMission" + number);
        if (boss) CountSpawners(*boss, std::string(kScene) + ": " + boss->name(), supply);

        ProveTarget(where, record, supply);
        ProvePlacements(at, *branch, boss, traffic);
    }

    // Compares the wanted amount with the supply. With a target of 5 Tank and a supply of Building
    // 12 and Tank 3, held is 3 and the error lists both supplies, so the reader sees what the
    // mission does hold.
    void ProveTarget(const std::string& where, const DicDictionary& record, const Supply& supply) {
        DicEntryPtr targetEntry = record.Find("target");
        DicEntryPtr amountEntry = record.Find("targetAmount");
        // An entry that is missing or of another type counts as the target Default and the amount
        // 1.
        std::string target = targetEntry && targetEntry->type() == Kind::STRING ? targetEntry->s() : "Default";
        int amount = amountEntry && amountEntry->type() == Kind::INT ? amountEntry->i() : 1;
        // An empty list means the target is no group, and it must then be the name of a single
        // type.
        const std::vector<std::string>& group = MissionManager::GroupMembers(target);
        int held = 0;
        if (!group.empty()) {
            for (const std::string& member : group)
                if (auto it = supply.find(member); it != supply.end()) held = std::min(kUnlimited, held + it->second);
        } else if (Holds("Characters", target) || Holds("Vehicles", target) || Holds("Destructibles", target)) {
            // A known type with no supply leaves held at 0 and ends in the shortage error below,
            // not in the unknown-name error.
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

    // Solid things first, so that what stands among them is kept off them too.
    void ProvePlacements(const std::string& at, eng::GameObject& branch, eng::GameObject* boss, eng::GameObject* traffic) {
        // Drops the solids of the mission proven before and keeps the parked vehicles.
        placement_->BeginGroup();
        for (const char* part : {"Units", "Misc"})
            if (eng::GameObject* group = GenericFunctionsScript::FindChildSimple(&branch, part)) PlaceSolids(*group, at + "/", branch);
        if (traffic) PlaceSolids(*traffic, at + "/", branch);

        eng::GameObject* spawn = GenericFunctionsScript::FindChildSimple(&branch, "BrakkSpawn");
        std::string where = at + "/BrakkSpawn";
        // A mission without its own start falls back to the level's default, and the message says
        // so, since the point at fault then lies outside the branch.
        if (!spawn) {
            spawn = Top("BrakkSpawnDefault");
            where = std::string(kScene) + ": BrakkSpawnDefault (" + branch.name() + " has no BrakkSpawn)";
        }
        if (spawn)
            placement_->Place(where, spawn->transform().position(), PlacementProof::kAvatar);
        else
            Error(at + " has no BrakkSpawn and the level no BrakkSpawnDefault; the avatar has nowhere to start");

        // The package is optional: a mission without one gets no error.
        if (eng::GameObject* package = GenericFunctionsScript::FindChildSimple(&branch, "HiddenPackage"))
            placement_->Place(at + "/HiddenPackage", package->transform().position(), PlacementProof::kPackage);
        branch.VisitSubtree(true, [&](eng::GameObject& g) {
            if (g.name().ends_with(kCameraSuffix))
                placement_->Place(at + "/" + PathBelow(g, branch), g.transform().position(), PlacementProof::kCamera);
            return true;
        });
        for (const Spawn& spawn : spawns_) PlaceSpawns(spawn);
        // The boss walks from dummy to dummy of each stage.
        eng::GameObject& arena = boss ? *boss : branch;
        std::string arenaAt = boss ? std::string(kScene) + ": " + boss->name() : at;
        if (eng::GameObject* dummies = GenericFunctionsScript::Search(&arena, "BossDummies"))
            for (eng::Transform* stage : dummies->transform().children())
                for (eng::Transform* dummy : stage->children())
                    placement_->Place(arenaAt + "/" + PathBelow(dummy->gameObject(), arena), dummy->position(), kBoss);
    }

    // prefix: what comes before the thing's path below root in a message.
    void PlaceSolids(eng::GameObject& group, const std::string& prefix, eng::GameObject& root) {
        // Each direct child is one solid thing with its whole subtree. The bare path is handed on
        // too, for the messages of later things that stand in it.
        for (eng::Transform* child : group.transform().children()) {
            std::string name = PathBelow(child->gameObject(), root);
            placement_->PlaceSolid(prefix + name, name, child->gameObject());
        }
    }

    // Where a spawner puts its things: its own point and the rim of its spread.
    void PlaceSpawns(const Spawn& spawn) {
        const SpawnerData& data = spawn.data;
        // The boss and a soldier are tested with the same balls; only the noun in the message
        // differs.
        const PlacementProof::Body& body = data.type == SpawnerManager::TYPES::PickUp    ? PlacementProof::kPickUp
                                           : data.type == SpawnerManager::TYPES::Vehicle ? kVehicle
                                           : data.subType == "EnemyBigBoss"              ? kBoss
                                                                                         : PlacementProof::kSoldier;
        const eng::Transform& t = *spawn.at;
        // Starts with the zero offset, the spawner's own point, so a spawner without spread is
        // still tested once.
        std::vector<eng::Vec3> offsets{{}};
        if (data.rotation == SpawnerManager::ROTATION::GameObject) {
            // The spread follows the spawner's own axes. An offset of (2, 3.7) gives ahead 3 and
            // five more points: 2 to either side, and -2, 0 and 2 across at 3 ahead.
            float across = data.minMaxOffset.x, ahead = std::floor(data.minMaxOffset.y);
            for (float a : {-across, 0.0f, across})
                for (float b : {0.0f, ahead})
                    if (a != 0 || b != 0) offsets.push_back(t.right() * a + t.forward() * b);
        } else if (data.minMaxOffset.y > 0) {
            // Otherwise the spread is a circle around the point: eight points 45 degrees apart,
            // level with it, at the distance minMaxOffset.y.
            for (int i = 0; i < 8; ++i) {
                float angle = float(i) * 3.14159265f / 4;
                offsets.push_back(eng::Vec3{std::cos(angle), 0, std::sin(angle)} * data.minMaxOffset.y);
            }
        }
        // Place returns nothing, so a longer error list is the sign that a point failed.
        size_t before = report_.errors.size();
        for (const eng::Vec3& offset : offsets) {
            std::string where = spawn.where;
            // The spawner's own point is reported by its path alone; a point of the rim also tells
            // its distance, such as 3.6 m off for (2, 3).
            if (offset.SqrLength() > 0) {
                char text[32];
                std::snprintf(text, sizeof text, " %.1f m off", offset.Length());
                where += text;
            }
            placement_->Place(where, t.position() + offset, body);
            if (report_.errors.size() > before) return;  // one error a spawner
        }
    }

    fs::path dir_;
    ContentReport& report_;
    ContentReport ignored_;  // the level's own faults are the content check's
    // Stands after ignored_, which it writes to, and before engine_, so that it is in place when
    // the engine starts and goes only after the engine has ended.
    LogToReport quiet_;
    eng::Engine engine_;
    DicDictionary shared_;
    eng::GameObject* holder_ = nullptr;
    eng::GameObject* walkable_ = nullptr;
    Supply levelSupply_;
    std::vector<Spawn> spawns_;
    // Optional only because the constructor has to make the walkable holder first.
    std::optional<PlacementProof> placement_;
};

}  // namespace

// The prover is a temporary, so its engine has ended by the time the report is returned.
ContentReport CheckMissions(const fs::path& contentDir) {
    ContentReport report;
    MissionProver(contentDir, report).Run();
    return report;
}

}  // namespace brakk
