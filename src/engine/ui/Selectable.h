#pragma once
// Something the pointer or the keyboard and game pad can select: it shows its state (normal,
// highlighted, pressed, selected, disabled) as a tint of its target graphic and knows its
// neighbours for navigation, given explicitly or found by direction.
#include <vector>

#include "engine/math/Color.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvents.h"

namespace eng {


enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };
BRAKK_ENUM(NavigationMode, None, Horizontal, Vertical, Automatic, Explicit)
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    // Seconds of real time a colour change takes.
    float fadeDuration = 0.1f;
    NavigationMode navigation = NavigationMode::Automatic;
    Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
    // The graphic tinted; the graphic on the same object unless set.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, enabled, and no canvas group above forbids it.
    bool IsInteractable() const;
    SelectionState state() const;
    Graphic* graphic() const;

    // The neighbour in a direction: the explicit one, or the best placed interactable selectable.
    Selectable* FindSelectable(Vec2 direction) const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    void Select();
    static const std::vector<Selectable*>& allSelectables();

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnMove(AxisEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("interactable", interactable_);
        v("normalColor", normalColor);
        v("highlightedColor", highlightedColor);
        v("pressedColor", pressedColor);
        v("selectedColor", selectedColor);
        v("disabledColor", disabledColor);
        v("colorMultiplier", colorMultiplier);
        v("fadeDuration", fadeDuration);
        v("navigation", navigation);
        v("selectOnUp", selectOnUp);
        v("selectOnDown", selectOnDown);
        v("selectOnLeft", selectOnLeft);
        v("selectOnRight", selectOnRight);
        v("targetGraphic", targetGraphic);
    }

protected:
    // Shows the current state; instant skips the fade.
    void ApplyState(bool instant);
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;

private:
    Color StateColor() const;
    bool interactable_ = true;
    Color shown_ = Color::White();
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeTime_ = 0;
};

}  // namespace eng
