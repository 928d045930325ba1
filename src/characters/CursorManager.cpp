/*
 * Frees or holds the mouse pointer, and does nothing on mobile.
 */
#include "characters/CursorManager.h"

#include "core/data/GameData.h"
#include "engine/input/Input.h"

namespace brakk {

void CursorManager::SetCursor(bool show) {
    if (GameData::state().mobile) return;
    eng::Input::SetCursorFree(show);
}

}  // namespace brakk
