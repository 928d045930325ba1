#include "world/ProjectileData.h"

namespace brakk {

const SharedSection<ProjectileData> ProjectileRecords{
    "Projectiles", [](std::string_view, const ProjectileData& data, const eng::Resources& resources) {
        std::vector<std::string> problems;
        if (!data.prefab.empty() && !resources.Exists("Prefabs/Projectiles/" + data.prefab + "_Prefab", {".json"}))
            problems.push_back("prefab: names Prefabs/Projectiles/" + data.prefab + "_Prefab, which does not exist");
        return problems;
    }};

}  // namespace brakk
