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

    // Pixels to draw: a sprite without them draws nothing.
    bool empty() const { return page == nullptr || pixels.width <= 0 || pixels.height <= 0; }
    Vec2 size() const { return {static_cast<float>(pixels.width), static_cast<float>(pixels.height)}; }
    // What a name that cannot be found shows: a magenta frame round a cross, loud on any screen.
    static std::shared_ptr<const Sprite> Missing();
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace eng
