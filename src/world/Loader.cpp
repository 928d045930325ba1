#include "world/Loader.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/MaterialDesc.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace brakk {

eng::GameObject* Loader::LoadGameObject(const std::string& aPathGameObjectName) {
    auto tpl = eng::Engine::Get().resources().LoadTemplate("Prefabs/" + aPathGameObjectName);
    if (!tpl) return nullptr;
    eng::GameObject* copy = nullptr;
    try {
        copy = eng::Instantiate(*tpl);
    } catch (const eng::ContentError& e) {
        eng::Log::Error(std::string("[Loader] ") + e.what());
        return nullptr;
    }
    size_t first = aPathGameObjectName.find('/');
    std::string name = aPathGameObjectName;
    if (first != std::string::npos) {
        size_t second = aPathGameObjectName.find('/', first + 1);
        name = aPathGameObjectName.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                                  : second - first - 1);
    }
    copy->SetName(name);
    return copy;
}

eng::MaterialPtr Loader::LoadMaterial(const std::string& aPathMaterialName) {
    return eng::MaterialDesc::LoadFile("Materials/" + aPathMaterialName);
}

std::shared_ptr<eng::Texture> Loader::LoadTexture(const std::string& aPathTextureName) {
    return eng::FindTexture("Textures/" + aPathTextureName);
}

std::shared_ptr<eng::AudioClip> Loader::LoadAudio(const std::string& anAudioSourceName) {
    return eng::AudioClip::Load("Audio/" + anAudioSourceName);
}

std::shared_ptr<const eng::PhysicsMaterial> Loader::LoadPhysicMaterial(const std::string& aPathPhysicMaterialName) {
    return eng::PhysicsMaterial::Load("PhysicMaterials/" + aPathPhysicMaterialName);
}

std::optional<std::string> Loader::LoadTextFile(const std::string& aPathTextFileName) {
    return eng::Engine::Get().resources().LoadText(aPathTextFileName);
}

LoadedObject Loader::LoadObject(const std::string& aPathObjectName) {
    size_t slash = aPathObjectName.find('/');
    std::string folder = slash == std::string::npos ? "" : aPathObjectName.substr(0, slash);
    std::string rest = slash == std::string::npos ? aPathObjectName : aPathObjectName.substr(slash + 1);
    auto some = [](auto value) -> LoadedObject {
        if (value) return value;
        return std::monostate{};
    };
    if (folder == "Prefabs") return some(LoadGameObject(rest));
    if (folder == "Materials") return some(LoadMaterial(rest));
    if (folder == "Textures") return some(LoadTexture(rest));
    if (folder == "Audio") return some(LoadAudio(rest));
    if (folder == "PhysicMaterials") return some(LoadPhysicMaterial(rest));
    if (auto text = LoadTextFile(aPathObjectName)) return *text;
    return std::monostate{};
}

}  // namespace brakk
