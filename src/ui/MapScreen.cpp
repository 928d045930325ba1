/*
 * Decides in each Update which of the two maps shows, if either, and which cameras draw. Update
 * reads the map button into fullMapOpen_, and Show turns that flag and the playing state into
 * active objects, enabled cameras and a canvas order. Awake has to come first, since it keeps the
 * canvas's own order and makes the texture that the full map's camera draws into.
 */
#include "ui/MapScreen.h"

#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "characters/Brakk.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "missions/MissionManager.h"
#include "ui/InterfaceScript.h"
#include "ui/Map.h"

namespace brakk {

BRAKK_COMPONENT(MapScreen, eng::Component);

namespace {

// Menus, pauses and the screens after a mission have no use for the map; it goes with the HUD, so
// cinematic shots, results and game over hide it too.
bool Playing() {
    Brakk* brakk = Scripts::state().brakk.Get();
    if (!brakk || brakk->characterData.playerDead || !MissionManager::state().missionInProgress || Data::state().pause)
        return false;
    // A missing interface or game panel counts as a shown HUD, so the map then depends on the
    // checks above alone. activeInHierarchy also notices a hidden parent.
    InterfaceScript* ui = Scripts::state().interfaceScript.Get();
    eng::GameObject* hud = ui ? ui->gamePanel.Get() : nullptr;
    return !ui || !hud || hud->activeInHierarchy();
}

}  // namespace

void MapScreen::Awake() {
    // Read before Show(false) below, which writes this value back to the canvas.
    if (auto* canvas = GetComponent<eng::Canvas>()) minimapSortingOrder_ = canvas->sortingOrder;
    if (eng::Camera* camera = fullMapCamera.Get()) {
        fullMapTexture_ = std::make_shared<eng::RenderTexture>(fullMapTextureSize, fullMapTextureSize);
        camera->SetTargetTexture(fullMapTexture_);
        camera->SetEnabled(false);
    }
    if (eng::RawImage* image = fullMapImage.Get(); image && fullMapTexture_) image->SetTexture(fullMapTexture_->texture());
    Show(false);
}

void MapScreen::ShowFullMap(bool open) {
    fullMapOpen_ = open;
    // Opening outside of play sets the flag but shows nothing, and the next Update clears it if
    // play has not begun.
    Show(Playing());
}

void MapScreen::Update() {
    bool playing = Playing();
    // Leaving play closes the full map, so it does not come back by itself when play resumes.
    if (!playing)
        fullMapOpen_ = false;
    else if (eng::Input::GetButtonDown("Map"))
        fullMapOpen_ = !fullMapOpen_;
    Show(playing);
}

void MapScreen::Show(bool playing) {
    bool full = playing && fullMapOpen_;
    // States are written only where they differ, so the call in each frame does not switch objects
    // again and again. In play with the full map closed only the minimap is on, opening swaps the
    // two, and out of play both are off.
    if (eng::GameObject* m = minimap.Get(); m && m->activeSelf() != (playing && !full)) m->SetActive(playing && !full);
    if (eng::GameObject* f = fullMap.Get(); f && f->activeSelf() != full) f->SetActive(full);
    if (eng::Camera* camera = fullMapCamera.Get(); camera && camera->enabled() != full) camera->SetEnabled(full);
    if (auto* canvas = GetComponent<eng::Canvas>()) canvas->sortingOrder = full ? fullMapSortingOrder : minimapSortingOrder_;
    // The minimap's camera draws only for a minimap on the screen.
    bool mini = minimap && minimap->activeInHierarchy();
    // The minimap's state was read after the switch above, so this camera follows in the same
    // frame.
    if (Map* map = Scripts::state().map.Get())
        if (eng::Camera* camera = map->mapCamera.Get(); camera && camera->enabled() != mini) camera->SetEnabled(mini);
}

}  // namespace brakk
