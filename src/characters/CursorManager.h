#pragma once
// The mouse pointer: shown and free in menus and pauses, hidden and held in play. Phones have none.
namespace brakk {

class CursorManager {
public:
    CursorManager() = delete;
    static void SetCursor(bool show);
};

}  // namespace brakk
