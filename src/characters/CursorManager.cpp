#include "characters/CursorManager.h"

#include "core/data/GameData.h"
#include "engine/input/Input.h"

namespace brakk {

void CursorManager::SetCursor(bool aShow) {
    if (GameData::state().mobile) return;
    eng::Input::SetCursorFree(aShow);
}

}  // namespace brakk
