#include "world/Loader.h"

#include "engine/log/Log.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace brakk {

eng::GameObject* Loader::LoadGameObject(const std::string& aPathGameObjectName) {
    auto tpl = eng::Resources::Get().LoadTemplate("Prefabs/" + aPathGameObjectName);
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

std::optional<std::string> Loader::LoadTextFile(const std::string& aPathTextFileName) {
    return eng::Resources::Get().LoadText(aPathTextFileName);
}

}  // namespace brakk
