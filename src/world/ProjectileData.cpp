/*
 * Binds the Shared section "Projectiles" to its records, with one function that reports a missing
 * template and one that lists the explosion and area-damage records a projectile refers to.
 */
#include "world/ProjectileData.h"

namespace brakk {

const SharedSection<ProjectileData> ProjectileRecords{
    "Projectiles", [](std::string_view, const ProjectileData& data, const eng::Resources& resources) {
        std::vector<std::string> problems;
        // An empty prefab is allowed and not looked up.
        if (!data.prefab.empty() && !resources.Exists("Prefabs/Projectiles/" + data.prefab + "_Prefab", {".json"}))
            problems.push_back("prefab: names Prefabs/Projectiles/" + data.prefab + "_Prefab, which does not exist");
        return problems;
    },
    [](std::string_view, const ProjectileData& data) {
        std::vector<SharedRecords::Reference> names;
        // "None" means no effect, so it yields no reference.
        if (data.explosion != "None") names.push_back({"explosion", "Explosions", data.explosion});
        if (data.areaDamage != "None") names.push_back({"areaDamage", "AreaDamage", data.areaDamage});
        return names;
    }};

}  // namespace brakk
