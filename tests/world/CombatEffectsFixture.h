#pragma once
// The shipped data with a few records of known values added, and the effect managers and area
// damage set up as a mission does, with the sounds and camera shake they ask for recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "engine/physics/PrimitiveColliders.h"
#include "support/DamageProbe.h"
#include "support/GameFixture.h"
#include "world/AreaDamageManager.h"
#include "world/EffectServices.h"
#include "world/ExplosionManager.h"
#include "world/ImpactManager.h"
#include "world/PoolManager.h"

namespace brakk::test {

class CombatEffectsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string shared = ReadContentFile("Data/Shared.txt");
        Add(shared, "AreaDamage", "Plain [#damage:10.0]");
        Add(shared, "Explosions", "Shaker [#prefab:ExplosionSmall, #sound:Boom_3, #range:50.0, #shake:1.0]");
        Add(shared, "Explosions", "Quiet [#prefab:ExplosionDeluxe]");
        Add(shared, "Explosions", "Nothing [#prefab:None, #shake:1.0, #range:50.0]");
        Data::Initialize(GlobalsWith({}), shared);
        GameData::CopyFromGlobalsToGameData();
        PoolManager::Initialize();
        ImpactManager::Initialize();
        ExplosionManager::Initialize();
        AreaDamageManager::Initialize();
        camera = eng::GameObject::Create("Camera");
        EffectServices::State& services = EffectServices::state();
        services.PlaySFX3D = [this](const std::string& name, eng::GameObject& at, const std::string& set) {
            sounds.push_back(name + "@" + set + "@" + at.name());
        };
        services.ActiveCamera = [this] { return camera; };
        services.SetShakeIntensity = [this](float intensity) { shake = intensity; };
    }

    static void Add(std::string& shared, const std::string& section, const std::string& line) {
        std::string at = section + "_Begin";
        shared.insert(shared.find(at) + at.size(), "\r\n" + line);
    }

    // A small box on layer at position, optionally under parent, with a probe unless told.
    DamageProbe* Thing(int layer, const eng::Vec3& position, eng::GameObject* parent = nullptr, bool probe = true,
                       const std::string& name = "Thing", bool collider = true) {
        auto* object = eng::GameObject::Create(name, parent ? &parent->transform() : nullptr);
        object->SetLayer(layer);
        object->transform().SetPosition(position);
        if (collider) object->AddComponent<eng::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        return probe ? object->AddComponent<DamageProbe>() : nullptr;
    }

    eng::GameObject* camera = nullptr;
    std::vector<std::string> sounds;
    float shake = -1;
};

}  // namespace brakk::test
