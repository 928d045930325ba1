#pragma once
// A facility that plugs into the frame loop (input, physics, rendering, audio, interface...).
// Systems register themselves with BRAKK_ENGINE_SYSTEM in a slot of the order table; the engine
// makes one of each, in order.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/app/SystemOrder.h"

namespace eng {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Before the frame's physics steps (input polling, window events).
    virtual void BeginFrame() {}
    // After the components' FixedUpdate of one physics step; dt is the step.
    virtual void PhysicsStep(float /*dt*/) {}
    // After all per-frame updates and LateUpdate (dynamic meshes, listener placement).
    virtual void AfterUpdate() {}
    virtual void Render() {}
    // After the end-of-frame destroys.
    virtual void EndFrame() {}
    // A scene was loaded and the previous one's objects are gone.
    virtual void OnSceneLoaded(std::string_view /*scene*/) {}
};

using SystemFactory = std::unique_ptr<EngineSystem> (*)(Engine&);

struct SystemRegistration {
    SystemOrder order;
    const char* name;
    SystemFactory factory;
};

std::vector<SystemRegistration>& RegisteredSystems();
bool RegisterSystem(SystemOrder order, const char* name, SystemFactory factory);

}  // namespace eng

// slot names a SystemOrder. Systems that share a slot run in an unspecified order among themselves.
#define BRAKK_ENGINE_SYSTEM(Type, slot)                                                                 \
    [[maybe_unused]] static const bool BRAKK_SYSTEM_CONCAT(kSystem_, __LINE__) = ::eng::RegisterSystem( \
        ::eng::SystemOrder(slot), #Type, [](::eng::Engine& e) -> std::unique_ptr<::eng::EngineSystem> { return std::make_unique<Type>(e); })
#define BRAKK_SYSTEM_CONCAT_INNER(a, b) a##b
#define BRAKK_SYSTEM_CONCAT(a, b) BRAKK_SYSTEM_CONCAT_INNER(a, b)
