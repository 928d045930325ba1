#pragma once
// Templates and scene files: JSON trees of objects with their components and fields.
//   { "name": "Crate", "layer": "Destructibles", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "class": "MeshRenderer", "color": [0.6, 0.4, 0.2] } ],
//     "children": [ { "template": "Prefabs/Lamp_Prefab", "name": "Lamp", "position": [1, 0, 0],
//                     "overrides": { "Bulb": { "active": false } } } ] }
// A field that refers to an object of the same file gives its path from the file's top
// ("." is the template root; in a scene the first name is a root object's).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/resources/ContentJson.h"

namespace eng {

class GameObject;
class Transform;

class Template {
public:
    // Throws ContentError when the text is not valid JSON or not a template.
    static Template Parse(const std::string& text, std::string fileName);
    const std::string& fileName() const { return fileName_; }
    const Json& root() const { return root_; }
    // The top name of the template (the file name without folders when the root gives none).
    std::string rootName() const;

private:
    std::string fileName_;
    Json root_;
};

// A scene file holds several top objects: { "objects": [ ... ] }.
class SceneFile {
public:
    static SceneFile Parse(const std::string& text, std::string fileName);
    const std::string& fileName() const { return fileName_; }
    const Json& objects() const { return objects_; }

private:
    std::string fileName_;
    Json objects_;
};

// Builds a copy of a template. The copy is named after the template file unless the file names its
// root. Throws ContentError naming the file, object and field; nothing half-built stays behind.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
// Builds every top object of a scene file at the root, or under parent; all or nothing.
// beforeActivation runs once everything is built and before anything wakes (the scene manager
// clears the previous scene there). Under an inactive parent nothing wakes at all.
void InstantiateScene(const SceneFile& scene, const std::function<void()>& beforeActivation = {},
                      Transform* parent = nullptr);

// Clones a live object tree with its components and their declared field values. References into
// the cloned tree point at the clone's own objects.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

}  // namespace eng
