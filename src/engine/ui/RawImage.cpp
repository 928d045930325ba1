/*
 * Shows one texture as a single quad, taken either from the caller or from a path. A path is only
 * remembered when set; the load waits until textureRef is asked.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"

namespace eng {

BRAKK_COMPONENT(RawImage, Graphic);

const std::shared_ptr<Texture>& RawImage::textureRef() const {
    if (!loaded_) {
        // Set before the load, so a failed one is not tried again on each call.
        loaded_ = true;
        texture_ = nullptr;
        if (!path_.empty()) texture_ = Texture::LoadResource(path_);
    }
    return texture_;
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    loaded_ = true;
    path_.clear();
    texture_ = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetTexturePath(std::string path) {
    path_ = std::move(path);
    loaded_ = false;
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& r) {
    uvRect_ = r;
    // Kept equal to uvRect_, which Reflect rebuilds from this field.
    uvRectField_ = {r.x, r.y, r.width, r.height};
    SetVerticesDirty();
}

void RawImage::PopulateMesh(std::vector<UiVertex>& out, const MeshContext& context) {
    AddQuad(out, context.rect.Min(), context.rect.Max(), uvRect_.Min(), uvRect_.Max(), color());
}

}  // namespace eng
