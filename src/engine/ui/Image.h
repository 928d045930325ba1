#pragma once
// A sprite from an atlas, or a plain colour without one: drawn whole, sliced at the sprite's border,
// or filled part way (horizontal, vertical or radial) for bars and timers.
#include <string>

#include "engine/reflect/EnumInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
BRAKK_ENUM(ImageType, Simple, Sliced, Filled)
enum class FillMethod { Horizontal, Vertical, Radial360 };
BRAKK_ENUM(FillMethod, Horizontal, Vertical, Radial360)

class Image : public Graphic {
public:
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
    // top. Radial: the start is 0 bottom, 1 right, 2 top, 3 left.
    enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    const SpritePtr& sprite() const;
    void SetSprite(SpritePtr sprite);
    // By name from a sprite sheet in the resources; a missing sheet or name gives the empty sprite.
    void SetSprite(const std::string& atlasPath, const std::string& spriteName);

    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; SetVerticesDirty(); }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; SetVerticesDirty(); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; SetVerticesDirty(); }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; SetVerticesDirty(); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; SetVerticesDirty(); }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    const AtlasPage* page() const override;

    template <class V>
    void Reflect(V& v) {
        Graphic::Reflect(v);
        v("atlas", atlas_);
        v("sprite", spriteName_);
        v("type", type_);
        v("preserveAspect", preserveAspect_);
        v("fillMethod", fillMethod_);
        v("fillOrigin", fillOrigin_);
        v("fillClockwise", fillClockwise_);
        v("fillAmount", fillAmount_);
        resolved_ = false;
    }

protected:
    void PopulateMesh(std::vector<UiVertex>& out, const MeshContext& context) override;
    // A sheet that grew after the quads were built moved their texture coordinates.
    bool NeedsRebuild() const override;

private:
    void Simple(std::vector<UiVertex>& out, const Rect& r) const;
    void Sliced(std::vector<UiVertex>& out, const Rect& r) const;
    void Filled(std::vector<UiVertex>& out, const Rect& r) const;
    Rect DrawRect(const Rect& r) const;

    std::string atlas_;
    std::string spriteName_;
    mutable SpritePtr sprite_;
    mutable bool resolved_ = false;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    int builtPageWidth_ = 0;
};

}  // namespace eng
