#pragma once
// The avatar's one special power, a plain object made by the class "Power" + its kind and driven
// once a frame with the power input.
#include <string>

#include "engine/scene/GameObject.h"

namespace brakk {

class Power : public eng::Object {
public:
    std::string type = "Default";  // the class name once set up

    void Initialize(eng::GameObject& parent) {
        type = std::string(ClassName());
        InitializeSpecific(parent);
    }
    virtual void InitializeSpecific(eng::GameObject& /*parent*/) {}
    // Whether the power works this frame.
    virtual bool Update(bool /*powerOn*/) { return false; }
    virtual void UpdateEffects() {}
    virtual void Destroy() {}
};

}  // namespace brakk
