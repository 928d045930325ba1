#pragma once
// A headless engine with the shipped data, ground to stand on, the camera and the managers a
// mission sets up, and helpers that make the avatar and stand-in enemies.
#include <gtest/gtest.h>

#include <string>

#include "audio/AudioManager.h"
#include "camera/CameraManager.h"
#include "characters/Brakk.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/WeaponManager.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/PrimitiveColliders.h"
#include "support/GameFixture.h"

namespace brakk::test {

class CharacterTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadData(ReadContentFile("Data/Shared.txt"));
    }

    // The shipped Globals with the given Shared, and a level around it as a mission sets it up.
    void LoadData(const std::string& shared, const std::map<std::string, std::string>& globals = {}) {
        Data::Initialize(GlobalsWith(globals), shared);
        GameData::CopyFromGlobalsToGameData();
        Scripts::CreateManager("AudioManager");
        auto* ground = eng::GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<eng::BoxCollider>()->size = {400, 1, 400};
        CameraManager::Initialize();
        CameraManager::AddCamera();
        CharacterManager::Initialize();
        WeaponManager::Initialize();
    }

    eng::GameObject* Holder() const { return CharacterManager::state().characterHolder.Get(); }
    size_t CharacterCount() const { return Holder()->transform().children().size(); }

    // The avatar as the mission makes it, with input on.
    Brakk* MakeBrakk(const eng::Vec3& position = {0, 0.05f, 0}, float yaw = 90) {
        SpawnData spawn;
        spawn.position = position;
        spawn.rotation = eng::Quat::Euler(0, yaw, 0);
        EXPECT_TRUE(CharacterManager::AddCharacter("Brakk", CharacterManager::CONTROLLER::User, spawn));
        Brakk* brakk = Scripts::state().brakk.Get();
        EXPECT_NE(brakk, nullptr);
        if (brakk) brakk->AllowInput(true);
        return brakk;
    }

    // A computer-controlled character under the holder, standing at position.
    Character* MakeEnemy(const std::string& name, const eng::Vec3& position) {
        auto* body = eng::GameObject::Create(name, &Holder()->transform());
        body->transform().SetPosition(position);
        auto* enemy = body->AddComponent<Character>();
        enemy->characterData.AI = true;
        return enemy;
    }

    // The clip names of the sound effects started so far, oldest first.
    std::vector<std::string> SoundsPlayed() const {
        std::vector<std::string> names;
        for (const auto& source : Scripts::state().audioManager->effectsAudioSources)
            if (source && source->clip()) names.push_back(source->clip()->name());
        return names;
    }
    bool Played(const std::string& clip) const {
        auto names = SoundsPlayed();
        return std::find(names.begin(), names.end(), clip + "_SFX") != names.end();
    }
};

}  // namespace brakk::test
