/*
 * Applies a named lighting preset to the render settings, the sun light and the sky object.
 * SetAmbientStyle copies the record into the shared state, turns the sun before the sky is
 * handled, and passes the direction towards it to ApplySky, so that a painted sky agrees with the
 * light. ApplySky keeps the last painted picture in that same state and reuses it while sky and
 * sun are unchanged.
 */
#include "world/AmbientManager.h"

#include "engine/log/Log.h"
#include "engine/render/MaterialDesc.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "world/SkyPainter.h"

namespace brakk {

const SharedSection<AmbientStyleData> AmbientStyleRecords{"AmbientStyle"};

void AmbientManager::SetAmbientStyle(const std::string& style) {
    if (!AmbientStyleRecords.Contains(style)) {
        eng::Log::WarningOnce("[AmbientManager] No ambient style " + style + ": the lighting stays as it was");
        return;
    }
    State& s = state();
    s.ambientStyleString = style;
    s.ambientStyle = AmbientStyleRecords.Get(style);
    const AmbientStyleData& a = s.ambientStyle;

    s.ambientColor = a.ALC;
    eng::RenderSettings::ambientLight = a.ALC;
    eng::RenderSettings::selfIllumination = a.WG;

    // The scene is searched by name only while no light is held; later styles reuse the one found.
    if (!s.lightSet)
        if (eng::GameObject* sun = eng::GameObject::Find("SunLight")) s.lightSet = sun->GetComponent<eng::Light>();
    // Straight up stands in when there is no sun light, so a sky can still be painted.
    eng::Vec3 toSun{0, 1, 0};
    if (eng::Light* light = s.lightSet.Get()) {
        light->transform().SetRotation(eng::Quat::Euler(a.SLR));
        // The light shines along its forward axis, so the sun stands the opposite way.
        toSun = -light->transform().forward();
        s.sunColor = a.SLC;
        light->color = a.SLC;
        s.sunIntensity = a.SLI;
        light->intensity = a.SLI;
        s.shadowStrength = a.HSS;
        light->shadowStrength = a.HSS;
        light->shadowBias = 0.15f;
    }
    ApplySky(s, toSun);

    // The fog stays on: the city's far ground and edges fade into the sky through it.
    eng::RenderSettings::fog = true;
    // Linear fog thickens evenly between the two distances: with 0 and 300, something 150 away is
    // half hidden.
    eng::RenderSettings::fogMode = eng::FogMode::Linear;
    s.fogColor = a.FC;
    eng::RenderSettings::fogColor = a.FC;
    eng::RenderSettings::fogStartDistance = a.FSD;
    eng::RenderSettings::fogEndDistance = a.FED;
    s.fogDensity = a.FD;
    eng::RenderSettings::fogDensity = a.FD;
}

void AmbientManager::ApplySky(State& s, const eng::Vec3& toSun) {
    const std::string& sky = s.ambientStyle.SBT;
    if (SkyRecords.Contains(sky)) {
        // Painting fills a 2048 by 1024 picture, so it is repeated only for a missing picture,
        // another sky, or a sun direction that moved by more than 0.001, about 0.06 degrees.
        if (!s.skyboxTexture || s.paintedSky != sky || eng::Vec3::Distance(s.paintedSun, toSun) > 1e-3f) {
            s.skyboxTexture = SkyPainter::Paint(SkyRecords.Get(sky), toSun, kSkyWidth, kSkyHeight);
            s.paintedSky = sky;
            s.paintedSun = toSun;
            eng::RegisterTexture("Textures/World/Skybox" + sky + "_Texture", s.skyboxTexture);
        }
    } else {
        s.skyboxTexture = eng::FindTexture("Textures/World/Skybox" + sky + "_Texture");
        // The held texture is no longer a painted one, so the name is forgotten; otherwise going
        // back to the earlier painted sky would keep this picture.
        s.paintedSky.clear();
    }
    eng::GameObject* skybox = eng::GameObject::Find("Skybox_Prefab");
    eng::MeshRenderer* renderer = skybox ? skybox->GetComponent<eng::MeshRenderer>() : nullptr;
    if (!renderer) return;
    eng::Material& material = renderer->material();
    material.mainTexture = s.skyboxTexture;
    // The plain colour the sky shows before its picture comes would tint the picture.
    if (s.skyboxTexture) material.color = eng::Color::White();
    s.skyboxMaterial = renderer->sharedMaterial();
}

}  // namespace brakk
