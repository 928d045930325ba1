/*
 * Turns one finger's touch into a knob position and two axis values. Enabling registers the axes
 * and Start records the rest position; pointer events then open, move and close a touch, while
 * Update keeps easing the knob between events. onTouch and onJoystickDrag together give three
 * states: at rest, dragged, and returning home after release. Both the knob offset and the axes
 * are measured from m_TouchPos, so it has to be set before the knob is moved or the axes are
 * written.
 */
#include "characters/MobileJoystick.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraManager.h"
#include "characters/Brakk.h"
#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/time/Time.h"

namespace brakk {

BRAKK_COMPONENT(MobileJoystick, eng::Component);

void MobileJoystick::OnEnable() { CreateVirtualAxes(); }

void MobileJoystick::OnDisable() {
    if (m_UseX) eng::Input::UnregisterVirtualAxis(horizontalAxisName);
    if (m_UseY) eng::Input::UnregisterVirtualAxis(verticalAxisName);
    m_HorizontalVirtualAxis.reset();
    m_VerticalVirtualAxis.reset();
    // A stick switched off mid-drag lets go of what it held.
    if (onTouch && JoyStickTag == 2) {
        // No pointer-up is waited for here, so the drag flag and the button are released now;
        // otherwise they would stay held while the stick is off.
        Data::state().IsDragRight = false;
        if (firing_) eng::Input::SetButtonUp("Fire1");
    }
    onTouch = false;
    firing_ = false;
}

void MobileJoystick::Start() { SetStartPosition(); }

void MobileJoystick::CreateVirtualAxes() {
    m_UseX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
    m_UseY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
    // Registering replaces whatever was registered under the name before.
    if (m_UseX) m_HorizontalVirtualAxis = eng::Input::RegisterVirtualAxis(horizontalAxisName);
    if (m_UseY) m_VerticalVirtualAxis = eng::Input::RegisterVirtualAxis(verticalAxisName);
}

void MobileJoystick::SetStartPosition() {
    m_StartPos = transform().position();
    m_TouchPos = m_StartPos;
    PlaceRing(m_StartPos);
}

float MobileJoystick::RangeInPixels() const {
    const eng::Transform* parent = transform().parent();
    // Positions are in screen pixels, so the canvas reach is scaled by the parent: 100 units at a
    // scale of 1.5 give 150 pixels. The result is used as a divisor and must not be zero.
    return static_cast<float>(MovementRange) * (parent ? parent->lossyScale().x : 1.0f);
}

void MobileJoystick::PlaceRing(const eng::Vec3& at) {
    if (eng::GameObject* r = ring.Get()) r->transform().SetPosition(at);
}

void MobileJoystick::UpdateVirtualAxes(const eng::Vec3& value) {
    float range = RangeInPixels();
    if (m_UseX) {
        // With a range of 150, a knob 75 pixels right of the touch point writes 0.5.
        x = (value.x - m_TouchPos.x) / range;
        if (m_HorizontalVirtualAxis) m_HorizontalVirtualAxis->Update(x);
    }
    if (m_UseY) {
        y = (value.y - m_TouchPos.y) / range;
        if (m_VerticalVirtualAxis) m_VerticalVirtualAxis->Update(y);
    }
}

void MobileJoystick::Drag(eng::Vec2 point, bool updateAxes) {
    // The weight grows with each call until it reaches 1, when the knob sits on the finger. At 7.5
    // a second, a 1/60 s frame adds 0.125. Unscaled time keeps the stick responsive when game time
    // is slowed or stopped.
    lerpFactor = std::min(1.0f, lerpFactor + eng::Time::unscaledDeltaTime() * lerpMultiplier);
    eng::Vec3 knob = transform().position() - m_TouchPos;
    // An axis not in use keeps offset 0, so a one-axis stick slides along a line.
    eng::Vec3 offset;
    if (m_UseX) {
        float d = std::trunc(point.x - m_TouchPos.x);
        offset.x = lerp ? eng::math::Lerp(knob.x, d, lerpFactor) : d;
    }
    if (m_UseY) {
        float d = std::trunc(point.y - m_TouchPos.y);
        offset.y = lerp ? eng::math::Lerp(knob.y, d, lerpFactor) : d;
    }
    float range = RangeInPixels();
    // Limits the reach to a circle, not a square: an offset of (150, 200) at range 150 becomes
    // (90, 120), which writes axes of 0.6 and 0.8.
    if (offset.Length() > range) offset = offset.Normalized() * range;
    transform().SetPosition(m_TouchPos + offset);
    if (updateAxes) UpdateVirtualAxes(transform().position());
}

void MobileJoystick::onReset() {
    onJoystickDrag = false;
    // Moved home before the axes are written, so that the difference, and with it both axes, comes
    // out as 0.
    m_TouchPos = m_StartPos;
    transform().SetPosition(m_StartPos);
    PlaceRing(m_StartPos);
    UpdateVirtualAxes(m_StartPos);
}

void MobileJoystick::OnPointerDown(eng::PointerEventData& e) {
    // The knob follows from the first pixel, not after the drag threshold.
    e.useDragThreshold = false;
    m_TouchPos = {e.position.x, e.position.y, 0};
    transform().SetPosition(m_TouchPos);
    PlaceRing(m_TouchPos);
    onTouch = onJoystickDrag = true;
    lerpFactor = 0;
    storedData = e;
    Drag(e.position, true);
    if (JoyStickTag == 2) {
        Data::state().IsDragRight = true;
        // Remembered for the whole touch, so the release matches the press even if holdsFire
        // changes in between.
        firing_ = holdsFire;
        if (firing_) eng::Input::SetButtonDown("Fire1");
    }
    // The timer runs from touch to touch, not from release. A second touch within tapLimit raises
    // the flag, which Update acts on only if allowDoubleTap is set.
    if (tapTimer > 0) doubleTap = true;
    tapTimer = tapLimit;
}

void MobileJoystick::OnDrag(eng::PointerEventData& e) {
    storedData = e;
    Drag(e.position, true);
}

void MobileJoystick::OnPointerUp(eng::PointerEventData& /*e*/) {
    // onJoystickDrag stays true, which is what makes Update ease the knob home; the weight
    // restarts from 0 for that trip.
    onTouch = false;
    lerpFactor = 0;
    if (JoyStickTag == 2) {
        Data::state().IsDragRight = false;
        if (firing_) eng::Input::SetButtonUp("Fire1");
        firing_ = false;
    }
}

void MobileJoystick::Update() {
    if (onJoystickDrag) {
        if (onTouch) {
            // A finger that holds still still draws the knob on toward it.
            Drag(storedData.position, true);
        } else {
            // The axes keep their last values while the knob eases home.
            m_TouchPos = m_StartPos;
            Drag({m_StartPos.x, m_StartPos.y}, false);
            // Within one pixel counts as home; onReset then snaps the knob into place and zeroes
            // the axes.
            if ((transform().position() - m_StartPos).Length() <= 1) onReset();
        }
    } else {
        // At rest the knob goes where the layout puts it (a resized screen moves its corner).
        m_StartPos = m_TouchPos = transform().position();
    }
    if (!allowDoubleTap) return;
    tapTimer = std::max(0.0f, tapTimer - eng::Time::unscaledDeltaTime());
    if (doubleTap) {
        ResetCamera();
        doubleTap = false;
    }
}

void MobileJoystick::ResetCamera() {
    Brakk* brakk = Scripts::state().brakk.Get();
    // In a vehicle the camera is left as it is.
    if (!brakk || brakk->vehicleData.isInVehicle) return;
    CameraManager::UpdateSettings("Brakk", &brakk->gameObject());
}

}  // namespace brakk
