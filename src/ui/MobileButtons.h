#pragma once
// The phone's on-screen controls of the HUD: the two sticks and the control buttons, shown only on
// phones, where the HUD's weapon, explosive and vehicle prompts act as buttons as well. A control button presses its virtual button of the controls, held from
// the touch until the finger lifts or slides off; the weapon swap and vehicle buttons press for
// one frame. The pause button pauses the level. On the desktop the controls hide themselves.
#include "engine/scene/Component.h"

namespace brakk {

class MobileButtons : public eng::Component {
public:
    void Start() override;
    // The one-frame presses end here, after everything of the frame has read them.
    void LateUpdate() override;
    // Hidden mid-press, the controls let go of every virtual button they may be holding.
    void OnDisable() override;

private:
    void Wire(eng::GameObject& button);
};

}  // namespace brakk
