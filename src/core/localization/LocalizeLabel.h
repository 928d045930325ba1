#pragma once
// Fills the text or picture of its scene object from the localisation table, when it starts
// and again whenever the language is set.
#include <string>

#include "engine/scene/Component.h"

namespace brakk {

class LocalizeLabel : public eng::Component {
public:
    std::string Key;
    // The resource folder of localised pictures, read from the table's "FilePath".
    std::string filePath;

    void Start() override { LoadKey(); }
    // A text shows the key's text; an image shows the sprite, and a raw image the texture, at
    // filePath + the key's text. Other objects are left alone.
    void LoadKey();

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("Key", Key);
        v("filePath", filePath);
    }
};

}  // namespace brakk
