/*
 * Finds engine resources by short paths, putting a fixed folder in front of each. LoadObject goes
 * the other way: it takes a full path, reads the kind from the first segment and hands the rest to
 * the matching loader. Text is the exception, as its path is used unchanged.
 */
#include "world/Loader.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/MaterialDesc.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace brakk {

eng::GameObject* Loader::LoadGameObject(const std::string& pathGameObjectName) {
    auto tpl = eng::Engine::Get().resources().LoadTemplate("Prefabs/" + pathGameObjectName);
    if (!tpl) return nullptr;
    eng::GameObject* copy = nullptr;
    // A template that exists but cannot be built is logged and then treated like a missing one, so
    // callers have only null to check.
    try {
        copy = eng::Instantiate(*tpl);
    } catch (const eng::ContentError& e) {
        eng::Log::Error(std::string("[Loader] ") + e.what());
        return nullptr;
    }
    // The name is what lies between the first and second slash: "A/B/C" gives "B", "A/B" gives
    // "B", and a path without a slash is used whole.
    size_t first = pathGameObjectName.find('/');
    std::string name = pathGameObjectName;
    if (first != std::string::npos) {
        size_t second = pathGameObjectName.find('/', first + 1);
        name = pathGameObjectName.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                                  : second - first - 1);
    }
    copy->SetName(name);
    return copy;
}

eng::MaterialPtr Loader::LoadMaterial(const std::string& pathMaterialName) {
    return eng::MaterialDesc::LoadFile("Materials/" + pathMaterialName);
}

std::shared_ptr<eng::Texture> Loader::LoadTexture(const std::string& pathTextureName) {
    return eng::FindTexture("Textures/" + pathTextureName);
}

std::shared_ptr<eng::AudioClip> Loader::LoadAudio(const std::string& audioSourceName) {
    return eng::AudioClip::Load("Audio/" + audioSourceName);
}

std::shared_ptr<const eng::PhysicsMaterial> Loader::LoadPhysicMaterial(const std::string& pathPhysicMaterialName) {
    return eng::PhysicsMaterial::Load("PhysicMaterials/" + pathPhysicMaterialName);
}

std::optional<std::string> Loader::LoadTextFile(const std::string& pathTextFileName) {
    return eng::Engine::Get().resources().LoadText(pathTextFileName);
}

LoadedObject Loader::LoadObject(const std::string& pathObjectName) {
    size_t slash = pathObjectName.find('/');
    std::string folder = slash == std::string::npos ? "" : pathObjectName.substr(0, slash);
    std::string rest = slash == std::string::npos ? pathObjectName : pathObjectName.substr(slash + 1);
    // Turns a null pointer into monostate. Returned directly, it would make the variant hold a
    // null of that type, which looks like a found asset to code that checks only the kind.
    auto some = [](auto value) -> LoadedObject {
        if (value) return value;
        return std::monostate{};
    };
    if (folder == "Prefabs") return some(LoadGameObject(rest));
    if (folder == "Materials") return some(LoadMaterial(rest));
    if (folder == "Textures") return some(LoadTexture(rest));
    if (folder == "Audio") return some(LoadAudio(rest));
    if (folder == "PhysicMaterials") return some(LoadPhysicMaterial(rest));
    // Text gets the full path, not rest, because its folder is part of the resource's path. The
    // test is for a value, so an empty text still counts as found.
    if (auto text = LoadTextFile(pathObjectName)) return *text;
    return std::monostate{};
}

}  // namespace brakk
