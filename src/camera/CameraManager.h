#pragma once
// The one scene camera: created at level start, reconfigured by named camera sets from Shared
// "Cameras". Every view change in the game goes through UpdateSettings.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/GameObject.h"

namespace brakk {

class CameraScript;
struct CameraData;

// A value for UpdateSetting and GetSetting.
using CameraSettingValue = std::variant<bool, int, float, std::string, eng::Vec2, eng::Vec3, eng::GameObject*>;

class CameraManager {
public:
    enum class STATES { None, Follow, Mimic, Free };

    static inline bool initialized = false;
    static inline std::vector<eng::Ref<eng::GameObject>> cameraList;
    static inline eng::Ref<eng::GameObject> activeCamera;
    static inline eng::Ref<CameraScript> activeCameraScript;
    static CameraData* activeCameraData();

    static void Initialize();
    static eng::GameObject* AddCamera();
    static void UpdateSettings(const std::string& aSetting);
    static void UpdateSettings(const std::string& aSetting, eng::GameObject* aTarget);
    static void UpdateSettings(eng::GameObject* aCamera, const std::string& aSetting, eng::GameObject* aTarget);
    static void UpdateSetting(const std::string& aSetting, const CameraSettingValue& aValue);
    static void UpdateSetting(const std::string& aSetting, const CameraSettingValue& aValue, eng::GameObject* aCamera);
    static std::optional<CameraSettingValue> GetSetting(const std::string& aSetting);
    static std::optional<CameraSettingValue> GetSetting(const std::string& aSetting, eng::GameObject* aCamera);
    static void AllowInput(bool aState);
    static void AllowInput(eng::GameObject* aCamera, bool aState);
    static void SetPostProcessingEffects(bool aState);
    static void SetPostProcessingEffects(eng::GameObject* aCamera, bool aState);
    static void SetCullingDistances(const std::string& aQualitySetting);
    static void SetCullingDistances(eng::GameObject* aCamera, const std::string& aQualitySetting);
    static void Reset();

    // The per-layer culling distances of a quality level (layers 11 to 16; 0 is the far plane).
    static std::vector<float> CullingDistancesFor(const std::string& aQualitySetting);
};

BRAKK_ENUM(CameraManager::STATES, None, Follow, Mimic, Free)

}  // namespace brakk
