#pragma once
// A whole texture (a picture a camera rendered, a generated map) shown in an element.
#include <memory>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/ui/Graphic.h"

namespace eng {

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& textureRef() const;
    void SetTexture(std::shared_ptr<Texture> texture);
    // A picture file below the resources ("Textures/Map"), loaded on first use.
    void SetTexturePath(std::string path);
    Texture* texture() const override { return textureRef().get(); }
    // The part of the texture shown, in texture coordinates.
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& r);

    template <class V>
    void Reflect(V& v) {
        Graphic::Reflect(v);
        v("texture", path_);
        v("uvRect", uvRectField_);
        uvRect_ = {uvRectField_.x, uvRectField_.y, uvRectField_.z, uvRectField_.w};
        loaded_ = false;
    }

protected:
    void PopulateMesh(std::vector<UiVertex>& out, const MeshContext& context) override;

private:
    mutable std::shared_ptr<Texture> texture_;
    std::string path_;
    mutable bool loaded_ = true;
    Rect uvRect_{0, 0, 1, 1};
    Vec4 uvRectField_{0, 0, 1, 1};  // x, y, width, height as templates give it
};

}  // namespace eng
