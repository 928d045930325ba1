#include "camera/CameraManager.h"

#include "camera/CameraScript.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/SharedRecords.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/render/PostEffect.h"
#include "engine/scene/World.h"
#include "world/Loader.h"

namespace brakk {

const SharedSection<CameraData> CameraSets{"Cameras"};
// The camera sets are read into the follow settings too.
const SharedSection<CameraSettingsFollow> CameraFollowSets{CameraSets.name()};
const SharedSection<CameraMouseSettings> CameraMouseSets{"CameraMouseSettings"};

namespace {

CameraScript* ScriptOf(eng::GameObject* camera) { return camera ? camera->GetComponent<CameraScript>() : nullptr; }

// Sets or reads one field by name, whatever its kind, through the field declarations.
class FieldByName final : public eng::FieldVisitorBase {
public:
    FieldByName(std::string_view name, const CameraSettingValue* in) : name_(name), in_(in) {}
    CameraSettingValue out = false;
    bool found = false;

    void Visit(std::string_view n, bool& v) override { Take(n, v); }
    void Visit(std::string_view n, int& v) override { Take(n, v); }
    void Visit(std::string_view n, float& v) override { Take(n, v); }
    void Visit(std::string_view n, std::string& v) override { Take(n, v); }
    void Visit(std::string_view n, eng::Vec2& v) override { Take(n, v); }
    void Visit(std::string_view n, eng::Vec3& v) override { Take(n, v); }
    void VisitRef(std::string_view n, eng::RefBase& ref, const eng::RefType& type) override {
        if (n != name_ || !type.toGameObject) return;
        found = true;
        if (in_) {
            if (auto* g = std::get_if<eng::GameObject*>(in_)) ref.SetObject(*g);
        }
        out = static_cast<eng::GameObject*>(ref.GetObject());
    }

private:
    template <class T>
    void Take(std::string_view n, T& field) {
        if (n != name_) return;
        found = true;
        if (in_) {
            if (auto* v = std::get_if<T>(in_))
                field = *v;
            else if constexpr (std::is_same_v<T, float>) {
                if (auto* i = std::get_if<int>(in_)) field = static_cast<float>(*i);
            }
        }
        out = field;
    }
    std::string_view name_;
    const CameraSettingValue* in_;
};

std::optional<CameraSettingValue> AccessSetting(eng::GameObject* camera, const std::string& name,
                                                const CameraSettingValue* value) {
    CameraScript* script = ScriptOf(camera);
    if (!script) return std::nullopt;
    FieldByName access(name, value);
    script->cameraData.Reflect(access);
    if (!access.found && script->cameraData.state == CameraManager::STATES::Follow) script->follow.Reflect(access);
    if (!access.found) return std::nullopt;
    return access.out;
}

}  // namespace

CameraData* CameraManager::activeCameraData() {
    CameraScript* s = activeCameraScript.Get();
    return s ? &s->cameraData : nullptr;
}

void CameraManager::Initialize() {
    cameraList.clear();
    activeCamera = nullptr;
    activeCameraScript = nullptr;
    initialized = true;
}

eng::GameObject* CameraManager::AddCamera() {
    bool low = eng::Application::isWebPlayer() || GameData::state().mobile;
    eng::GameObject* camera = Loader::LoadGameObject(low ? "Cameras/DefaultCameraLQ" : "Cameras/DefaultCameraHQ");
    if (!camera) {
        eng::Log::Error("[CameraManager] No camera template");
        return nullptr;
    }
    int n = static_cast<int>(cameraList.size()) + 1;
    camera->SetName("Camera" + std::to_string(n));
    CameraData data;
    CameraSets.Bind("Default", data);
    data.id = n;
    auto* script = camera->AddComponent<CameraScript>();
    script->Initialize(data);
    if (!activeCamera) {
        activeCamera = camera;
        activeCameraScript = script;
    } else {
        camera->SetActive(false);
    }
    cameraList.emplace_back(camera);
    SetPostProcessingEffects(Data::state().quality == "Fantastic");
    SetCullingDistances(Data::state().quality);
    return camera;
}

void CameraManager::UpdateSettings(const std::string& aSetting) { UpdateSettings(activeCamera.Get(), aSetting, nullptr); }

void CameraManager::UpdateSettings(const std::string& aSetting, eng::GameObject* aTarget) {
    UpdateSettings(activeCamera.Get(), aSetting, aTarget);
}

void CameraManager::UpdateSettings(eng::GameObject* aCamera, const std::string& aSetting, eng::GameObject* aTarget) {
    if (!CameraSets.Contains(aSetting)) {
        eng::Log::Warning("[CameraManager] Set does not exist. Please check SharedData.txt");
        return;
    }
    CameraScript* script = ScriptOf(aCamera);
    if (!script) return;
    CameraSets.Bind(aSetting, script->cameraData);
    script->cameraData.settings = aSetting;
    script->InitializeSettings();
    CameraSettingsFollow& f = script->follow;
    if (aTarget) {
        f.targetName = aTarget->name();
        f.target = aTarget;
    } else if (f.targetName != "None") {
        f.target = eng::GameObject::Find(f.targetName);
    }
}

void CameraManager::UpdateSetting(const std::string& aSetting, const CameraSettingValue& aValue) {
    UpdateSetting(aSetting, aValue, activeCamera.Get());
}

void CameraManager::UpdateSetting(const std::string& aSetting, const CameraSettingValue& aValue,
                                  eng::GameObject* aCamera) {
    AccessSetting(aCamera, aSetting, &aValue);
    Data::state().FollowBrakkr = aSetting == "Brakk";
}

std::optional<CameraSettingValue> CameraManager::GetSetting(const std::string& aSetting) {
    return GetSetting(aSetting, activeCamera.Get());
}

std::optional<CameraSettingValue> CameraManager::GetSetting(const std::string& aSetting, eng::GameObject* aCamera) {
    return AccessSetting(aCamera, aSetting, nullptr);
}

void CameraManager::AllowInput(bool aState) { AllowInput(activeCamera.Get(), aState); }

void CameraManager::AllowInput(eng::GameObject* aCamera, bool aState) {
    CameraScript* script = ScriptOf(aCamera);
    if (!script) return;
    script->cameraData.allowInput = aState;
    script->Reset();
}

void CameraManager::SetPostProcessingEffects(bool aState) { SetPostProcessingEffects(activeCamera.Get(), aState); }

void CameraManager::SetPostProcessingEffects(eng::GameObject* aCamera, bool aState) {
    if (!aCamera) return;
    for (auto* effect : aCamera->GetComponents<eng::PostEffect>()) effect->SetEnabled(aState);
}

std::vector<float> CameraManager::CullingDistancesFor(const std::string& aQualitySetting) {
    std::string quality = eng::Application::isWebPlayer() || GameData::state().mobile ? "Fastest" : aQualitySetting;
    std::vector<float> d(32, 0.0f);
    const float fastest[] = {150, 500, 0, 200, 275, 75};
    const float simple[] = {300, 750, 0, 500, 700, 150};
    const float* row = quality == "Fastest" ? fastest : quality == "Simple" ? simple : nullptr;
    if (row)
        for (int layer = 11; layer <= 16; ++layer) d[layer] = row[layer - 11];
    return d;
}

void CameraManager::SetCullingDistances(const std::string& aQualitySetting) {
    SetCullingDistances(activeCamera.Get(), aQualitySetting);
}

void CameraManager::SetCullingDistances(eng::GameObject* aCamera, const std::string& aQualitySetting) {
    if (!aCamera) return;
    auto* camera = aCamera->GetComponent<eng::Camera>();
    if (!camera) return;
    camera->layerCullSpherical = true;
    camera->SetLayerCullDistances(CullingDistancesFor(aQualitySetting));
}

void CameraManager::Reset() {
    for (auto& c : cameraList)
        if (c) eng::Destroy(c.Get());
    cameraList.clear();
    activeCamera = nullptr;
    activeCameraScript = nullptr;
}

}  // namespace brakk
