#pragma once
// The phone's floating thumb stick: a touch moves the knob under the finger, dragging pushes it
// up to MovementRange away, and its offset is written to two virtual axes (-1..1). Let go, the
// knob eases home and the axes read 0 once it is there. The right-hand stick (JoyStickTag 2) also
// holds "Fire1" and marks the drag for the look axes; a double tap on it can reset the camera.
// Sits on the knob's own interface element; an optional ring shows where the touch began.
#include <memory>
#include <string>

#include "engine/input/VirtualAxis.h"
#include "engine/math/Vec.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvents.h"

namespace brakk {

class MobileJoystick : public eng::Component,
                       public eng::IPointerDownHandler,
                       public eng::IDragHandler,
                       public eng::IPointerUpHandler {
public:
    enum class AxisOption { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

    // In canvas units (pixels at the interface's reference resolution), so the reach matches
    // the drawing on every screen.
    int MovementRange = 100;
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    int JoyStickTag = 0;  // 2: the right-hand stick, which also fires
    bool holdsFire = true;  // whether the right-hand stick holds "Fire1" while touched
    bool lerp = true;     // the knob eases toward the finger
    float lerpFactor = 0;
    float lerpMultiplier = 7.5f;  // easing weight gained per second
    bool onTouch = false;
    bool onJoystickDrag = false;  // away from rest: dragged or on its way back
    eng::PointerEventData storedData;
    float x = 0, y = 0;  // the axis values last written
    bool allowDoubleTap = false;
    bool doubleTap = false;
    float tapTimer = 0;
    float tapLimit = 0.3f;
    eng::Vec3 m_StartPos;
    eng::Vec3 m_TouchPos;
    bool m_UseX = false, m_UseY = false;
    std::shared_ptr<eng::VirtualAxis> m_HorizontalVirtualAxis, m_VerticalVirtualAxis;
    eng::Ref<eng::GameObject> ring;  // drawn around the touch point, if set

    // Records where the knob rests.
    void SetStartPosition();
    // Knob home, axes 0.
    void onReset();
    // Writes the axes for a knob at this screen point.
    void UpdateVirtualAxes(const eng::Vec3& value);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnPointerDown(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("MovementRange", MovementRange);
        v("axesToUse", axesToUse);
        v("horizontalAxisName", horizontalAxisName);
        v("verticalAxisName", verticalAxisName);
        v("JoyStickTag", JoyStickTag);
        v("lerp", lerp);
        v("lerpMultiplier", lerpMultiplier);
        v("allowDoubleTap", allowDoubleTap);
        v("tapLimit", tapLimit);
        v("ring", ring);
    }

private:
    void CreateVirtualAxes();
    void Drag(eng::Vec2 point, bool updateAxes);
    // MovementRange in screen pixels.
    float RangeInPixels() const;
    void PlaceRing(const eng::Vec3& at);
    // The double tap: the avatar's own camera again, unless it drives.
    void ResetCamera();
    bool firing_ = false;  // this touch holds "Fire1"
};

BRAKK_ENUM(MobileJoystick::AxisOption, Both, OnlyHorizontal, OnlyVertical)

}  // namespace brakk
