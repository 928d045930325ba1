#pragma once
// Small scene-tree utilities shared by vehicles, weapons and effects.
#include <vector>

#include "engine/scene/GameObject.h"

namespace brakk {

class GameObjectExtensions {
public:
    // Sets the active flag of each direct child.
    static void SetChildrenActiveRecursively(eng::GameObject& object, bool active);
    // Detaches the object and every active descendant (only those with a mesh when onlyMeshes) and
    // returns them, so that a destroyed vehicle falls apart.
    static std::vector<eng::GameObject*> UnparentChildren(eng::GameObject& object, bool onlyMeshes = false);
    static void SetEmissionInChildren(eng::GameObject& object, bool enabled);
    static void EmitInChildren(eng::GameObject& object, int amount);
    static void PlayInChildren(eng::GameObject& object);
    static void StopInChildren(eng::GameObject& object);
    static void SetAudioSourcesInChildren(eng::GameObject& object, bool enabled);
    // The object's position, seen through the camera on cameraObject, lies on the screen (and in
    // front); never without a camera.
    static bool IsInView(const eng::GameObject& object, const eng::GameObject* cameraObject);
};

}  // namespace brakk
