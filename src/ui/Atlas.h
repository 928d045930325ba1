#pragma once
// A named set of sprites loaded from one sprite sheet ("Sprites/Brakk2Icons"), in the sheet's order.
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace brakk {

class Atlas {
public:
    Atlas() = default;
    explicit Atlas(const std::string& spritesheet);

    std::vector<eng::SpritePtr> sprites;
    std::vector<std::string> names;

    const std::string& sheet() const { return sheet_; }
    // The sprite of exactly that name (the first if several share it), or none.
    eng::SpritePtr Get(const std::string& name) const;
    // As Get, but a missing name logs once and gives eng::Sprite::Missing, so the gap shows on screen.
    eng::SpritePtr Shown(const std::string& name) const;

private:
    std::string sheet_;
};

}  // namespace brakk
