/*
 * Builds the scene each camera test starts from: the base engine comes up first, then the two data
 * texts are loaded and parsed, and only then is a camera added. A failed assertion in SetUp makes
 * GoogleTest skip the test body.
 */
#pragma once
// A headless engine with the camera test sets, one camera and an empty object to follow.
#include <gtest/gtest.h>

#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "camera/CameraScript.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "engine/app/Engine.h"
#include "support/EngineFixture.h"

namespace brakk::test {

class CameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto globals = eng::Engine::Get().resources().LoadText("Data/Globals");
        auto shared = eng::Engine::Get().resources().LoadText("Data/CameraTestShared");
        ASSERT_TRUE(globals && shared);
        Data::Initialize(*globals, *shared);
        // Set before AddCamera, because a new camera's post effect is switched on or off by the
        // quality at that moment.
        Data::state().quality = "Fantastic";
        GameData::state().mobile = false;
        target = eng::GameObject::Create("Target");
        CameraManager::Initialize();
        camera = CameraManager::AddCamera();
        ASSERT_TRUE(camera);
        script = camera->GetComponent<CameraScript>();
    }
    eng::GameObject* target = nullptr;
    eng::GameObject* camera = nullptr;
    CameraScript* script = nullptr;
};

}  // namespace brakk::test
