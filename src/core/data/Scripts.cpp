#include "core/data/Scripts.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/reflect/ClassRegistry.h"

namespace brakk {

std::vector<std::unique_ptr<eng::Object>>& Scripts::Owned() {
    static std::vector<std::unique_ptr<eng::Object>> owned;
    return owned;
}

void Scripts::Initialize() {
    CreateManager("AudioManager");
    CreateManager("InputManager");
    CreateManager("CheatManager");
}

eng::Object* Scripts::CreateManager(std::string_view aClassName) {
    std::unique_ptr<eng::Object> manager = eng::ClassRegistry::Create<eng::Object>(aClassName);
    if (!manager) {
        eng::Log::Warning("[Scripts] No class " + std::string(aClassName) + " is registered; its manager is not created.");
        return nullptr;
    }
    Owned().push_back(std::move(manager));
    return Owned().back().get();
}

void Scripts::Reset() {
    inputManager = nullptr;
    audioManager = nullptr;
    cheatManager = nullptr;
    medalsManager = nullptr;
    levelScript.Reset();
    interfaceScript.Reset();
    videoSet.Reset();
    brakk.Reset();
    map.Reset();
    Owned().clear();
}

}  // namespace brakk
