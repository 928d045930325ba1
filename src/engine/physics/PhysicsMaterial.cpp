/*
 * Loads surface materials from JSON text through the resource cache, filling them by way of
 * Reflect, and merges the friction or bounce values of two surfaces into one.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/Resources.h"

namespace eng {

std::shared_ptr<const PhysicsMaterial> PhysicsMaterial::Load(std::string_view path) {
    return Engine::Get().resources().Cached<const PhysicsMaterial>(path, [&]() -> std::shared_ptr<const PhysicsMaterial> {
        auto text = Engine::Get().resources().LoadText(path);
        if (!text) {
            Log::Warning("[PhysicsMaterial] not found: " + std::string(path));
            return nullptr;
        }
        try {
            Json json = Json::parse(*text);
            auto m = std::make_shared<PhysicsMaterial>();
            std::string_view p = path;
            // Keeps what follows the last slash: "Dir/Ice" gives "Ice", and a path without a slash
            // is taken whole.
            m->name = std::string(p.substr(p.find_last_of('/') == std::string_view::npos ? 0 : p.find_last_of('/') + 1));
            JsonFieldReader reader(json, std::string(path), nullptr);
            m->Reflect(reader);
            reader.CheckAllKeysUsed();
            return m;
        } catch (const std::exception& e) {
            Log::Error("[PhysicsMaterial] " + std::string(path) + ": " + e.what());
            return nullptr;
        }
    });
}

const PhysicsMaterial& PhysicsMaterial::Default() {
    static const PhysicsMaterial m{"Default"};
    return m;
}

float PhysicsMaterial::Combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB) {
    // Relies on the enum being declared from weakest to strongest, so reordering it changes
    // results. 0.6 with Average against 0.2 with Minimum picks Minimum and gives 0.2.
    switch (std::max(modeA, modeB)) {
        case PhysicsMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicsMaterialCombine::Minimum: return std::min(a, b);
        case PhysicsMaterialCombine::Multiply: return a * b;
        case PhysicsMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

}  // namespace eng
