#pragma once
// How a surface is drawn. Renderers share materials; a renderer's own copy is made on request.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/render/Texture.h"

namespace eng {

enum class BlendMode { Opaque, Transparent, Additive };
BRAKK_ENUM(BlendMode, Opaque, Transparent, Additive)

class Material {
public:
    Material() = default;
    explicit Material(Color c) : color(c) {}

    std::string name;
    Color color = Color::White();
    TexturePtr mainTexture;               // none draws the colour alone
    Vec2 mainTextureScale{1, 1};          // tiling
    Vec2 mainTextureOffset{0, 0};
    bool lit = true;                      // sun, ambient; unlit shows the colour as it is
    BlendMode blend = BlendMode::Opaque;
    bool vertexColors = false;            // multiply by the mesh's vertex colours (alpha too)
    bool doubleSided = false;
    bool fog = true;
    // Transparent and additive surfaces draw after opaque ones, then by this, then back to front.
    int renderQueue = 0;

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
    bool transparent() const { return blend != BlendMode::Opaque; }

    static std::shared_ptr<Material> Make(Color c, bool lit = true, BlendMode blend = BlendMode::Opaque);
    // The material of renderers given none.
    static std::shared_ptr<Material> Default();
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
