#pragma once
// Resources by path under their fixed folders. Each operation yields none when the resource is missing.
#include <optional>
#include <string>

#include "engine/scene/GameObject.h"

namespace brakk {

class Loader {
public:
    // A live copy of the template "Prefabs/" + path, named after the path's second segment
    // ("Projectiles/DefaultBullet_Prefab" gives "DefaultBullet_Prefab").
    static eng::GameObject* LoadGameObject(const std::string& aPathGameObjectName);
    // The text resource at the path, without a folder prefix.
    static std::optional<std::string> LoadTextFile(const std::string& aPathTextFileName);
};

}  // namespace brakk
