#pragma once
// Base of everything drawn on a canvas. A graphic builds its quads in its own rectangle; the batch
// moves them to the screen and applies the alpha of the groups above and the selection tint.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiVertex.h"

namespace eng {

class AtlasPage;
class RectTransform;
class Texture;

struct MeshContext {
    Rect rect;
    float pixelsPerUnit = 1;  // screen pixels per canvas unit
};

class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& c);
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { SetColor(color_.WithAlpha(a)); }
    // Pointer hits land on this graphic.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // Multiplies the colour at draw time without rebuilding (button states).
    const Color& tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }

    RectTransform& rectTransform();
    // The picture the quads sample: an atlas page, a texture, or neither (plain colour).
    virtual const AtlasPage* page() const { return nullptr; }
    virtual Texture* texture() const { return nullptr; }

    // The quads in the element's own space, rebuilt when something they depend on changed.
    const std::vector<UiVertex>& Mesh(const MeshContext& context);
    void SetVerticesDirty() { dirty_ = true; }

    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("color", color_);
        v("raycastTarget", raycastTarget_);
        dirty_ = true;
    }

protected:
    virtual void PopulateMesh(std::vector<UiVertex>& out, const MeshContext& context) = 0;
    // A graphic whose quads depend on more than its fields (a font page refilled) says so here.
    virtual bool NeedsRebuild() const { return false; }
    static void AddQuad(std::vector<UiVertex>& out, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& c);

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    bool dirty_ = true;
    bool builtModified_ = false;
    MeshContext built_;
    std::vector<UiVertex> mesh_;
    RectTransform* rect_ = nullptr;
};

}  // namespace eng
