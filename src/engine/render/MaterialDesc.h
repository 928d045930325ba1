#pragma once
// A material written as data: in a renderer's fields, or in a file under content/Materials.
// Equal descriptions share one material, so static scenery that looks alike batches together.
#include <string>

#include "engine/render/Material.h"

namespace eng {

struct MaterialDesc {
    Color color = Color::White();
    // "" none; "Generated/Asphalt", "Generated/Windows", "Generated/Camouflage", "Generated/Noise"
    // painted in code; anything else a picture file below content/ ("Textures/World/Skybox1_Texture").
    std::string texture;
    Vec2 textureScale{1, 1};
    Vec2 textureOffset{0, 0};
    bool lit = true;
    BlendMode blend = BlendMode::Opaque;
    bool vertexColors = false;
    bool doubleSided = false;
    bool fog = true;

    template <class V>
    void Reflect(V& v) {
        v("color", color);
        v("texture", texture);
        v("textureScale", textureScale);
        v("textureOffset", textureOffset);
        v("lit", lit);
        v("blend", blend);
        v("vertexColors", vertexColors);
        v("doubleSided", doubleSided);
        v("fog", fog);
    }

    // The shared material for this description.
    MaterialPtr Resolve() const;
    // A material file ("Materials/Concrete"); none and one log line when missing or broken.
    static MaterialPtr LoadFile(const std::string& path);
    static void ClearCache();
};

// Textures by the names MaterialDesc uses: registered names first, then painted ones, then
// picture files; missing files give the magenta fallback.
TexturePtr TextureByName(const std::string& name);
// The texture resource of that name, or none when there is no such picture (no fallback, no log).
TexturePtr FindTexture(const std::string& name);
// Makes a texture painted in code answer to a resource name ("Textures/World/Skybox1_Texture").
void RegisterTexture(const std::string& name, TexturePtr texture);

}  // namespace eng
