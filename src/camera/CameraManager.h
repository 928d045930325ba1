#pragma once
// The one scene camera: created at level start, reconfigured by named camera sets from Shared
// "Cameras". Every view change in the game goes through UpdateSettings.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/data/GameState.h"
#include "engine/math/Vec.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/GameObject.h"

namespace brakk {

class CameraScript;
struct CameraData;

// A value for UpdateSetting and GetSetting; an enumeration field takes its member's name.
using CameraSettingValue = std::variant<bool, int, float, std::string, eng::Vec2, eng::Vec3, eng::GameObject*>;

class CameraManager {
public:
    enum class STATES { None, Follow, Mimic, Free };

    struct State {
        bool initialized = false;
        std::vector<eng::Ref<eng::GameObject>> cameraList;
        eng::Ref<eng::GameObject> activeCamera;
        eng::Ref<CameraScript> activeCameraScript;
    };
    static State& state() { return GameState::Of<State>(); }
    static CameraData* activeCameraData();

    static void Initialize();
    static eng::GameObject* AddCamera();
    static void UpdateSettings(const std::string& setting);
    static void UpdateSettings(const std::string& setting, eng::GameObject* target);
    static void UpdateSettings(eng::GameObject* camera, const std::string& setting, eng::GameObject* target);
    static void UpdateSetting(const std::string& setting, const CameraSettingValue& value);
    static void UpdateSetting(const std::string& setting, const CameraSettingValue& value, eng::GameObject* camera);
    static std::optional<CameraSettingValue> GetSetting(const std::string& setting);
    static std::optional<CameraSettingValue> GetSetting(const std::string& setting, eng::GameObject* camera);
    static void AllowInput(bool allow);
    static void AllowInput(eng::GameObject* camera, bool allow);
    static void SetPostProcessingEffects(bool enabled);
    static void SetPostProcessingEffects(eng::GameObject* camera, bool enabled);
    static void SetCullingDistances(const std::string& qualitySetting);
    static void SetCullingDistances(eng::GameObject* camera, const std::string& qualitySetting);
    // At level end: destroys every camera (with its rig) and forgets them.
    static void Reset();

    // The per-layer culling distances of a quality level (layers 11 to 16; 0 is the far plane).
    static std::vector<float> CullingDistancesFor(const std::string& qualitySetting);
};

BRAKK_ENUM(CameraManager::STATES, None, Follow, Mimic, Free)

}  // namespace brakk
