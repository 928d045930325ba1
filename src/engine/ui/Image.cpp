/*
 * Builds the vertices of a sprite drawn plain, in nine slices or partly filled. The sprite can be
 * held as names and looked up on the first call of sprite(); the setters either store a ready
 * sprite or reset that lookup. For a mesh, PopulateMesh fits the rectangle to the sprite's aspect
 * when asked and passes it to the builder for the image type.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"

namespace eng {

BRAKK_COMPONENT(Image, Graphic);

namespace {

struct Uvs {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

Uvs SpriteUvs(const Sprite* s) {
    Uvs uv;
    // Without a page the full 0 to 1 range stays.
    if (s && s->page) s->page->Uv(s->pixels, uv.u0, uv.v0, uv.u1, uv.v1);
    return uv;
}

}  // namespace

const SpritePtr& Image::sprite() const {
    if (!resolved_) {
        // Set before the lookup, so a name that is not found is not searched for again on every
        // call.
        resolved_ = true;
        if (!spriteName_.empty()) {
            // A name without a sheet cannot be found either: the stand-in says so on screen.
            std::shared_ptr<SpriteAtlas> atlas;
            if (!atlas_.empty()) atlas = SpriteAtlas::FindLive(atlas_);
            if (!atlas && !atlas_.empty()) atlas = SpriteAtlas::Load(atlas_);
            sprite_ = atlas ? atlas->Get(spriteName_) : Sprite::Missing();
        }
    }
    return sprite_;
}

void Image::SetSprite(SpritePtr sprite) {
    // Stops sprite() from looking up by name and replacing this one. Null is accepted and clears
    // both names.
    resolved_ = true;
    sprite_ = std::move(sprite);
    // Kept as names too, so that a copy of this image finds the same sprite.
    spriteName_ = sprite_ ? sprite_->name : "";
    atlas_ = sprite_ ? sprite_->atlas : "";
    SetVerticesDirty();
}

void Image::SetSprite(const std::string& atlasPath, const std::string& spriteName) {
    atlas_ = atlasPath;
    spriteName_ = spriteName;
    resolved_ = false;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    amount = math::Clamp01(amount);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

const AtlasPage* Image::page() const {
    const SpritePtr& s = sprite();
    return s ? s->page : nullptr;
}

void Image::SetNativeSize() {
    const SpritePtr& s = sprite();
    if (s && !s->empty()) rectTransform().SetSize(s->size());
}

// Shrinks one side and centres the result: a square sprite in a 200 by 100 rectangle gets width
// 100 and moves right by 50.
Rect Image::DrawRect(const Rect& r) const {
    const SpritePtr& s = sprite();
    if (!preserveAspect_ || !s || s->empty() || r.width <= 0 || r.height <= 0) return r;
    float aspect = s->size().x / s->size().y;
    Rect out = r;
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x = r.x + (r.width - out.width) * 0.5f;
    } else {
        out.height = r.width / aspect;
        out.y = r.y + (r.height - out.height) * 0.5f;
    }
    return out;
}

bool Image::NeedsRebuild() const {
    const AtlasPage* p = page();
    // Texture coordinates are fractions of the page size, so those built before the page grew no
    // longer fit.
    return p && p->width() != builtPageWidth_;
}

void Image::PopulateMesh(std::vector<UiVertex>& out, const MeshContext& context) {
    const SpritePtr& s = sprite();
    // Noted before the early return below; otherwise an empty sprite on a page would ask for a
    // rebuild every time.
    builtPageWidth_ = s && s->page ? s->page->width() : 0;
    // An empty sprite draws nothing, while no sprite at all still draws a plain coloured shape.
    if (s && s->empty()) return;
    Rect r = DrawRect(context.rect);
    switch (type_) {
        case ImageType::Simple: Simple(out, r); break;
        case ImageType::Sliced: Sliced(out, r); break;
        case ImageType::Filled: Filled(out, r); break;
    }
}

void Image::Simple(std::vector<UiVertex>& out, const Rect& r) const {
    Uvs uv = SpriteUvs(sprite().get());
    AddQuad(out, r.Min(), r.Max(), {uv.u0, uv.v0}, {uv.u1, uv.v1}, color());
}

void Image::Sliced(std::vector<UiVertex>& out, const Rect& r) const {
    const Sprite* s = sprite().get();
    if (!s || (s->border.x <= 0 && s->border.y <= 0 && s->border.z <= 0 && s->border.w <= 0)) return Simple(out, r);
    Uvs uv = SpriteUvs(s);
    float l = s->border.x, b = s->border.y, rt = s->border.z, t = s->border.w;
    // Borders wider than the rectangle shrink together.
    float sx = l + rt > r.width && l + rt > 0 ? r.width / (l + rt) : 1.0f;
    float sy = b + t > r.height && b + t > 0 ? r.height / (b + t) : 1.0f;
    // Texture distance per sprite pixel. The cuts below use the full borders even when sx or sy
    // shrinks them on screen: borders of 30 and 10 in a width of 20 are drawn 15 and 5 wide,
    // squeezed and not cropped.
    float du = (uv.u1 - uv.u0) / s->size().x, dv = (uv.v1 - uv.v0) / s->size().y;
    float xs[4] = {r.x, r.x + l * sx, r.XMax() - rt * sx, r.XMax()};
    float ys[4] = {r.y, r.y + b * sy, r.YMax() - t * sy, r.YMax()};
    float us[4] = {uv.u0, uv.u0 + l * du, uv.u1 - rt * du, uv.u1};
    float vs[4] = {uv.v0, uv.v0 + b * dv, uv.v1 - t * dv, uv.v1};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // A missing border or a middle squeezed to nothing leaves a strip without size, which
            // gets no quad.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            AddQuad(out, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, color());
        }
}

void Image::Filled(std::vector<UiVertex>& out, const Rect& r) const {
    float f = fillAmount_;
    if (f <= 0) return;
    Uvs uv = SpriteUvs(sprite().get());
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Vec2 min = r.Min(), max = r.Max();
        Vec2 uvMin{uv.u0, uv.v0}, uvMax{uv.u1, uv.v1};
        bool horizontal = fillMethod_ == FillMethod::Horizontal;
        // References let one piece of code trim either axis. Position and texture are cut by the
        // same fraction, so the picture is cropped and not squashed: from 0 to 200 at 0.25, origin
        // 1 keeps 150 to 200 and other origins keep 0 to 50.
        float& lo = horizontal ? min.x : min.y;
        float& hi = horizontal ? max.x : max.y;
        float& ulo = horizontal ? uvMin.x : uvMin.y;
        float& uhi = horizontal ? uvMax.x : uvMax.y;
        if (fillOrigin_ == 1) {
            lo = hi - (hi - lo) * f;
            ulo = uhi - (uhi - ulo) * f;
        } else {
            hi = lo + (hi - lo) * f;
            uhi = ulo + (uhi - ulo) * f;
        }
        AddQuad(out, min, max, uvMin, uvMax, color());
        return;
    }

    // Radial: a fan from the centre over the part of the rectangle the sweep covers. Angles are taken
    // in the rectangle squashed to a square, so equal fill steps cover equal areas at any aspect.
    // The corners split the sweep so that every triangle's outer edge runs along one side.
    Vec2 c = r.Center();
    Vec2 half{r.width * 0.5f, r.height * 0.5f};
    if (half.x <= 0 || half.y <= 0) return;
    // Degrees counter-clockwise from the x axis: origins 0 to 3 start at the middle of the bottom,
    // right, top and left sides.
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    float start = kStart[std::clamp(fillOrigin_, 0, 3)];
    float dir = fillClockwise_ ? -1.0f : 1.0f;
    float sweep = 360.0f * f;
    std::vector<float> steps{0};
    // With origin 2 (90 degrees), clockwise, the corners lie at 45, 315, 225 and 135 along the
    // sweep. Half a fill keeps 45 and 135, giving steps 0, 45, 135, 180. The corners come out of
    // order, hence the sort.
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Distance along the sweep from the start to this corner.
        float d = math::Repeat((corner - start) * dir, 360.0f);
        if (d > 0 && d < sweep) steps.push_back(d);
    }
    steps.push_back(sweep);
    std::sort(steps.begin(), steps.end());
    // Stretches the direction until its larger part is 1, which puts it on the square's edge, then
    // scales to the rectangle. At 30 degrees that is (1, 0.577), or an offset of (100, 28.9) for
    // half sizes 100 and 50.
    auto border = [&](float along) {
        float a = (start + dir * along) * math::kDeg2Rad;
        Vec2 d{std::cos(a), std::sin(a)};
        float t = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));
        return c + Vec2{d.x * t * half.x, d.y * t * half.y};
    };
    auto uvAt = [&](Vec2 p) {
        return Vec2{uv.u0 + (uv.u1 - uv.u0) * (p.x - r.x) / r.width, uv.v0 + (uv.v1 - uv.v0) * (p.y - r.y) / r.height};
    };
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        // Skips the sliver left when the sweep ends just past a corner.
        if (steps[i + 1] - steps[i] <= 1e-4f) continue;
        Vec2 a = border(steps[i]), b = border(steps[i + 1]);
        out.push_back({c, uvAt(c), color()});
        out.push_back({a, uvAt(a), color()});
        out.push_back({b, uvAt(b), color()});
        // The last corner is repeated so that the triangle has four vertices, like the quads from
        // AddQuad.
        out.push_back({b, uvAt(b), color()});
    }
}

}  // namespace eng
