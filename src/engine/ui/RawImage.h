#pragma once
// A whole texture (a picture a camera rendered, a generated map) shown in an element.
#include <memory>

#include "engine/math/Geometry.h"
#include "engine/ui/Graphic.h"

namespace eng {

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& textureRef() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    Texture* texture() const override { return texture_.get(); }
    // The part of the texture shown, in texture coordinates.
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& r);

protected:
    void PopulateMesh(std::vector<UiVertex>& out, const MeshContext& context) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace eng
