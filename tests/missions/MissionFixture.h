#pragma once
// A mission of the shipped data set up in an empty level with the avatar at the default spawn,
// the medals manager made, and ways to change the record and report destroyed things.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Notices.h"
#include "core/data/Scripts.h"
#include "core/save/UserData.h"
#include "engine/physics/PrimitiveColliders.h"
#include "missions/MedalsBaseManager.h"
#include "ui/GamePanel.h"
#include "ui/InterfaceScript.h"
#include "missions/MissionManager.h"
#include "support/GameFixture.h"
#include "world/DestroyedNotices.h"

namespace brakk::test {

class MissionTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot();
    }

    // The shipped data with the Globals keys in globals changed and the lines in shared added to
    // their Shared sections ({"Spawners", "Test [#amount:3]"}); the saved settings loaded.
    void Boot(const std::map<std::string, std::string>& globals = {},
              const std::vector<std::pair<std::string, std::string>>& shared = {}) {
        std::string sharedText = ReadContentFile("Data/Shared.txt");
        for (const auto& [section, line] : shared) {
            size_t end = sharedText.find(section + "_End");
            EXPECT_NE(end, std::string::npos) << section;
            if (end != std::string::npos) sharedText.insert(end, line + "\n");
        }
        Data::Initialize(GlobalsWith(globals), sharedText);
        GameData::CopyFromGlobalsToGameData();
        UserData::Load();
        Scripts::CreateManager("MedalsManager");
        GameData::Start();
        // The HUD, which pays pick-ups and shows the points; the interface runs in a level that
        // start-up opened.
        if (!eng::GameObject::Find("StartUp")) eng::GameObject::Create("StartUp");
        eng::GameObject* ui = eng::GameObject::Create("Interface");
        GamePanel* hud = eng::GameObject::Create("GamePanel", &ui->transform())->AddComponent<GamePanel>();
        ui->AddComponent<InterfaceScript>()->gamePanelScript = hud;
    }

    // Mission n set up and running on a wide floor, its target changed when target is given.
    void Setup(int n, const std::string& target = "", int amount = 0) {
        if (!eng::GameObject::Find("BrakkSpawnDefault")) {
            eng::GameObject::Create("BrakkSpawnDefault");
            eng::GameObject* floor = eng::GameObject::Create("Floor");
            floor->transform().SetPosition({0, -0.5f, 0});
            floor->AddComponent<eng::BoxCollider>()->size = {400, 1, 400};
        }
        MissionManager::SetupMission(n);
        // As the HUD does when its get-ready sequence ends.
        MissionManager::StartMission();
        if (!target.empty()) {
            MissionManager::state().missionData.target = target;
            MissionManager::state().missionData.targetAmount = amount;
            MissionManager::state().missionData.targetsLeft = amount;
        }
    }

    static void Destroyed(const std::string& type, int score = 0) { Notices<TargetDestroyed>::Send({type, score}); }

    static MissionManager::State& Missions() { return MissionManager::state(); }
    static MedalsBaseManager& Medals() { return *Scripts::state().medalsManager; }
};

}  // namespace brakk::test
