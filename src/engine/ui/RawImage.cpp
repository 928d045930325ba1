#include "engine/ui/RawImage.h"

namespace eng {

BRAKK_COMPONENT(RawImage, Graphic);

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& r) {
    uvRect_ = r;
    SetVerticesDirty();
}

void RawImage::PopulateMesh(std::vector<UiVertex>& out, const MeshContext& context) {
    AddQuad(out, context.rect.Min(), context.rect.Max(), uvRect_.Min(), uvRect_.Max(), color());
}

}  // namespace eng
