/*
 * Creates cameras from a template and reconfigures them, either by binding a whole named set or by
 * writing one field by name. The list and the active camera live in the shared State, and the
 * overloads that take no camera pass the active one on. AddCamera has to come first, since the
 * setters and getters do nothing to a camera that is missing or has no CameraScript. Single fields
 * are found by sending a visitor through the Reflect declarations of the camera's records, so a
 * field becomes reachable by being declared there. Reset destroys the listed cameras and empties
 * the State.
 */
#include "camera/CameraManager.h"

#include "camera/CameraScript.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/render/PostEffect.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/World.h"
#include "world/Loader.h"

namespace brakk {

// Must stay above CameraFollowSets, which reads its name while being constructed; objects within
// one source file are constructed in the order they are written.
const SharedSection<CameraData> CameraSets{"Cameras"};
// The camera sets are read into the follow settings too.
const SharedSection<CameraSettingsFollow> CameraFollowSets{CameraSets.name()};
const SharedSection<CameraMouseSettings> CameraMouseSets{"CameraMouseSettings"};

namespace {

CameraScript* ScriptOf(eng::GameObject* camera) { return camera ? camera->GetComponent<CameraScript>() : nullptr; }

const char* KindName(const CameraSettingValue& value) {
    // Indexed by the variant's alternative, so the order must match the type list of
    // CameraSettingValue: a float is alternative 2 and gives "a float".
    static const char* const names[] = {"a bool", "an int", "a float", "a string", "a 2-vector", "a 3-vector", "an object"};
    return names[value.index()];
}

// Sets or reads one field by name, whatever its kind, through the field declarations. A value of
// another kind than the field's is refused, and the refusal says what the field takes.
class FieldByName final : public eng::FieldVisitorBase {
public:
    // A null in makes the visit a read. Otherwise in is kept as a pointer, so the value must
    // outlive the visitor.
    FieldByName(std::string_view name, const CameraSettingValue* in) : name_(name), in_(in) {}
    CameraSettingValue out = false;
    bool found = false;
    // Empty when the value was taken; else what the field takes.
    std::string refusal;

    void Visit(std::string_view n, bool& v) override { Take(n, v); }
    void Visit(std::string_view n, int& v) override { Take(n, v); }
    void Visit(std::string_view n, float& v) override { Take(n, v); }
    void Visit(std::string_view n, std::string& v) override { Take(n, v); }
    void Visit(std::string_view n, eng::Vec2& v) override { Take(n, v); }
    void Visit(std::string_view n, eng::Vec3& v) override { Take(n, v); }
    // Counts as found even though it is refused, so the caller hears about the kind instead of
    // being told there is no such setting. Reads are refused as well.
    void Visit(std::string_view n, eng::Quat&) override {
        if (n != name_) return;
        found = true;
        refusal = "a rotation, which settings by name cannot carry";
    }
    void VisitEnum(std::string_view n, int& v, const eng::EnumInfo& info) override {
        if (n != name_) return;
        found = true;
        if (in_) {
            const auto* member = std::get_if<std::string>(in_);
            // A value that is not a string ends up as nullopt, just like an unknown member name,
            // so both get the same refusal and the field keeps its old value.
            std::optional<int> value = member ? info.Value(*member) : std::nullopt;
            if (value)
                v = *value;
            else
                refusal = "one of " + MemberList(info);
        }
        out = std::string(info.Name(v));
    }
    // A layer mask goes as the whole number of its bits.
    void VisitMask(std::string_view n, eng::LayerMask& mask) override {
        if (n != name_) return;
        found = true;
        if (in_) {
            if (auto* bits = std::get_if<int>(in_))
                mask = static_cast<eng::LayerMask>(*bits);
            else
                refusal = "a layer mask (an int)";
        }
        out = static_cast<int>(mask);
    }
    void VisitRef(std::string_view n, eng::RefBase& ref, const eng::RefType& type) override {
        // A reference that cannot lead to a game object is passed over as if it were not declared,
        // so found stays false.
        if (n != name_ || !type.toGameObject) return;
        found = true;
        if (in_) {
            if (auto* g = std::get_if<eng::GameObject*>(in_))
                ref.SetObject(*g);
            else
                refusal = KindName(static_cast<eng::GameObject*>(nullptr));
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
            else if (!TakeWholeNumber(field))
                refusal = KindName(CameraSettingValue(T{}));
        }
        // Taken after the write, so a successful set hands back the new value, already converted
        // to the field's type.
        out = field;
    }
    // A float setting also takes a whole number.
    template <class T>
    bool TakeWholeNumber(T& field) {
        // Has to be decided at compile time, because the cast from int would not compile for
        // strings and vectors. An int 5 becomes 5.0f in a float field, while a float offered to an
        // int field is refused.
        if constexpr (std::is_same_v<T, float>) {
            if (auto* i = std::get_if<int>(in_)) {
                field = static_cast<float>(*i);
                return true;
            }
        }
        return false;
    }
    static std::string MemberList(const eng::EnumInfo& info) {
        std::string list;
        for (const std::string& name : info.names()) list += (list.empty() ? "" : ", ") + name;
        return list;
    }
    std::string_view name_;
    const CameraSettingValue* in_;
};

// The field of that name on the camera's record, or else (following) on its follow settings.
std::optional<CameraSettingValue> AccessSetting(CameraScript& script, FieldByName& access) {
    // One visitor goes through both records. A name declared in both reaches the camera's record
    // only, and a refusal there also ends the search because found is already set.
    script.cameraData.Reflect(access);
    if (!access.found && script.cameraData.state == CameraManager::STATES::Follow) script.follow.Reflect(access);
    if (!access.found || !access.refusal.empty()) return std::nullopt;
    return access.out;
}

std::string ValueText(const CameraSettingValue& value) {
    if (auto* s = std::get_if<std::string>(&value)) return "the string \"" + *s + "\"";
    return KindName(value);
}

}  // namespace

CameraData* CameraManager::activeCameraData() {
    CameraScript* s = state().activeCameraScript.Get();
    return s ? &s->cameraData : nullptr;
}

void CameraManager::Initialize() {
    state() = State{};
    state().initialized = true;
}

eng::GameObject* CameraManager::AddCamera() {
    State& s = state();
    bool low = eng::Application::isWebPlayer() || GameData::state().mobile;
    eng::GameObject* camera = Loader::LoadGameObject(low ? "Cameras/DefaultCameraLQ" : "Cameras/DefaultCameraHQ");
    if (!camera) {
        eng::Log::Error("[CameraManager] No camera template");
        return nullptr;
    }
    // Numbers start at 1, so the first camera is "Camera1".
    int n = static_cast<int>(s.cameraList.size()) + 1;
    camera->SetName("Camera" + std::to_string(n));
    CameraData data;
    CameraSets.Bind("Default", data);
    // Set after the bind, so that an id in the "Default" set cannot replace it, and before
    // Initialize, which names the rig objects after it ("Camera1Target").
    data.id = n;
    auto* script = camera->AddComponent<CameraScript>();
    script->Initialize(data);
    // The first camera becomes the active one; later ones are listed but switched off.
    if (!s.activeCamera) {
        s.activeCamera = camera;
        s.activeCameraScript = script;
    } else {
        camera->SetActive(false);
    }
    s.cameraList.emplace_back(camera);
    SetPostProcessingEffects(eng::QualitySettings::current().postEffects);
    SetCullingDistances(Data::state().quality);
    return camera;
}

void CameraManager::UpdateSettings(const std::string& setting) {
    UpdateSettings(state().activeCamera.Get(), setting, nullptr);
}

void CameraManager::UpdateSettings(const std::string& setting, eng::GameObject* target) {
    UpdateSettings(state().activeCamera.Get(), setting, target);
}

void CameraManager::UpdateSettings(eng::GameObject* camera, const std::string& setting, eng::GameObject* target) {
    CameraScript* script = ScriptOf(camera);
    // The set is bound onto a copy, so an unknown name leaves the camera as it was. Without a
    // script the bind still runs on a throwaway record, so the warning about a missing set appears
    // either way.
    CameraData applied = script ? script->cameraData.ForNextSet() : CameraData();
    if (!CameraSets.Bind(setting, applied)) {
        eng::Log::Warning("[CameraManager] Set does not exist. Please check SharedData.txt");
        return;
    }
    if (!script) return;
    script->cameraData = applied;
    script->cameraData.settings = setting;
    // Must run before the target is assigned: in the Follow state it replaces the follow settings
    // with a fresh record, and a target set earlier would be lost.
    script->InitializeSettings();
    CameraSettingsFollow& f = script->follow;
    // A target passed in wins over the one named by the set. The name "None" means there is
    // nothing to look up.
    if (target) {
        f.targetName = target->name();
        f.target = target;
    } else if (f.targetName != "None") {
        f.target = eng::GameObject::Find(f.targetName);
    }
}

void CameraManager::UpdateSetting(const std::string& setting, const CameraSettingValue& value) {
    UpdateSetting(setting, value, state().activeCamera.Get());
}

void CameraManager::UpdateSetting(const std::string& setting, const CameraSettingValue& value,
                                  eng::GameObject* camera) {
    if (CameraScript* script = ScriptOf(camera)) {
        FieldByName access(setting, &value);
        // Writes the field and nothing more: changing "settings" this way alters the stored name
        // without binding that set.
        AccessSetting(*script, access);
        // A string offered to deltaTime gives, for example: "deltaTime" takes a float, not the
        // string "fast".
        if (!access.found)
            eng::Log::Warning("[CameraManager] UpdateSetting: the camera has no setting \"" + setting + "\"");
        else if (!access.refusal.empty())
            eng::Log::Warning("[CameraManager] UpdateSetting: \"" + setting + "\" takes " + access.refusal + ", not " +
                              ValueText(value));
    }
    Data::state().FollowBrakkr = setting == "Brakk";
}

std::optional<CameraSettingValue> CameraManager::GetSetting(const std::string& setting) {
    return GetSetting(setting, state().activeCamera.Get());
}

std::optional<CameraSettingValue> CameraManager::GetSetting(const std::string& setting, eng::GameObject* camera) {
    CameraScript* script = ScriptOf(camera);
    // Nullopt stands for no camera script, an unknown name or a field that cannot be carried; no
    // warning is logged for them.
    if (!script) return std::nullopt;
    FieldByName access(setting, nullptr);
    return AccessSetting(*script, access);
}

void CameraManager::AllowInput(bool allow) { AllowInput(state().activeCamera.Get(), allow); }

void CameraManager::AllowInput(eng::GameObject* camera, bool allow) {
    CameraScript* script = ScriptOf(camera);
    if (!script) return;
    script->cameraData.allowInput = allow;
    // Runs whether input is switched on or off. In the Follow state it clears the mouse look and
    // sets the rig up again from the current follow settings, without reading the camera set anew.
    script->Reset();
}

void CameraManager::SetPostProcessingEffects(bool enabled) {
    SetPostProcessingEffects(state().activeCamera.Get(), enabled);
}

void CameraManager::SetPostProcessingEffects(eng::GameObject* camera, bool enabled) {
    if (!camera) return;
    for (auto* effect : camera->GetComponents<eng::PostEffect>()) effect->SetEnabled(enabled);
}

std::vector<float> CameraManager::CullingDistancesFor(const std::string& qualitySetting) {
    // Web and mobile builds use the "Fastest" row whatever quality was asked for.
    std::string quality = eng::Application::isWebPlayer() || GameData::state().mobile ? "Fastest" : qualitySetting;
    std::vector<float> d(32, 0.0f);
    const float fastest[] = {150, 500, 0, 200, 275, 75};
    const float simple[] = {300, 750, 0, 500, 700, 150};
    const float* row = quality == "Fastest" ? fastest : quality == "Simple" ? simple : nullptr;
    // Row entry 0 belongs to layer 11, so "Simple" gives layer 14 entry 3, which is 500. Quality
    // names without a row leave all 32 distances at 0.
    if (row)
        for (int layer = 11; layer <= 16; ++layer) d[layer] = row[layer - 11];
    return d;
}

void CameraManager::SetCullingDistances(const std::string& qualitySetting) {
    SetCullingDistances(state().activeCamera.Get(), qualitySetting);
}

void CameraManager::SetCullingDistances(eng::GameObject* camera, const std::string& qualitySetting) {
    if (!camera) return;
    auto* cameraComponent = camera->GetComponent<eng::Camera>();
    if (!cameraComponent) return;
    cameraComponent->layerCullSpherical = true;
    cameraComponent->SetLayerCullDistances(CullingDistancesFor(qualitySetting));
}

void CameraManager::Reset() {
    // Entries whose object is already gone are skipped. The rig objects go with the camera through
    // CameraScript::OnDestroy.
    for (auto& c : state().cameraList)
        if (c) eng::Destroy(c.Get());
    // Also clears the initialized flag and the active camera, so the next AddCamera starts again
    // at number 1 and becomes active.
    state() = State{};
}

}  // namespace brakk
