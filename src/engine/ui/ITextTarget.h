#pragma once
// Something on a scene object that shows a text: the interface toolkit's text element
// implements it, so game components can fill a text without knowing the toolkit.
#include <string>

namespace eng {

class GameObject;

class ITextTarget {
public:
    virtual ~ITextTarget() = default;
    virtual void SetText(std::string text) = 0;

    // The first component of the object that shows a text, or none.
    static ITextTarget* On(const GameObject& object);
};

}  // namespace eng
