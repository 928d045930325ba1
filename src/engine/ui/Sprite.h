#pragma once
// A named rectangle of an atlas page. The border marks the edges kept unstretched when the sprite
// is drawn sliced (left, bottom, right, top, in pixels).
#include <memory>
#include <string>

#include "engine/math/Vec.h"
#include "engine/ui/AtlasPage.h"

namespace eng {

struct Sprite {
    std::string name;
    std::string atlas;  // the name of the sheet it belongs to
    const AtlasPage* page = nullptr;
    PixelRect pixels;
    Vec4 border;

    // The sprite a missing name yields: it draws nothing.
    bool empty() const { return page == nullptr || pixels.width <= 0 || pixels.height <= 0; }
    Vec2 size() const { return {static_cast<float>(pixels.width), static_cast<float>(pixels.height)}; }
    static std::shared_ptr<const Sprite> Empty();
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace eng
