#pragma once
// Resources by path under their fixed folders. Each operation yields none when the resource is missing.
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/audio/AudioClip.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

namespace brakk {

// Whatever LoadObject found: nothing, a live copy of a template, or an asset.
using LoadedObject = std::variant<std::monostate, eng::GameObject*, eng::MaterialPtr, std::shared_ptr<eng::Texture>,
                                  std::shared_ptr<eng::AudioClip>, std::shared_ptr<const eng::PhysicsMaterial>,
                                  std::string>;

class Loader {
public:
    // A live copy of the template "Prefabs/" + path, named after the path's second segment
    // ("Projectiles/DefaultBullet_Prefab" gives "DefaultBullet_Prefab").
    static eng::GameObject* LoadGameObject(const std::string& pathGameObjectName);
    static eng::MaterialPtr LoadMaterial(const std::string& pathMaterialName);
    static std::shared_ptr<eng::Texture> LoadTexture(const std::string& pathTextureName);
    static std::shared_ptr<eng::AudioClip> LoadAudio(const std::string& audioSourceName);
    static std::shared_ptr<const eng::PhysicsMaterial> LoadPhysicMaterial(const std::string& pathPhysicMaterialName);
    // The text resource at the path, without a folder prefix.
    static std::optional<std::string> LoadTextFile(const std::string& pathTextFileName);
    // Any resource at the path, without a folder prefix; its kind is the folder it lies in
    // (Prefabs, Materials, Textures, Audio, PhysicMaterials), anything else is text.
    static LoadedObject LoadObject(const std::string& pathObjectName);
};

}  // namespace brakk
