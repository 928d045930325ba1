#pragma once
// Named sprites packed into one page. Sheets are content: a JSON list of sprites, each either a
// generated shape or an image file, built when the sheet is first loaded:
//   { "sprites": [ { "name": "Panel", "shape": "RoundedRect", "size": [64, 64], "radius": 16, "border": 16 },
//                  { "name": "SoundOn", "shape": "Icon", "icon": "Speaker", "size": [64, 64] },
//                  { "name": "Logo", "image": "Textures/Logo.png" } ] }
// Shapes: RoundedRect (radius, outline, outlineColor), Circle, Ring (thickness), Arrow (direction
// Up/Down/Left/Right), Icon (icon), Vignette (inner: where the shading starts, 0 centre to 1 edge)
// and Vector: parts painted in order in "view" units (default the size; x right, y down):
//   { "name": "Grenade", "shape": "Vector", "size": [64, 64], "view": [32, 32], "parts": [
//       { "circle": [16, 19], "radius": 10 }, { "rect": [12, 4, 8, 6], "radius": 1 },
//       { "line": [20, 6, 26, 10], "width": 2, "color": [1, 0.6, 0.1] },
//       { "poly": [13, 15, 19, 15, 16, 22], "cut": true } ] }
// (poly: corners, filled even-odd; line: points, "width"; circle and ring: centre, "radius", a
// ring's "width"; rect: corner and size, "radius" of the corners; "cut" erases). Every entry may
// give "color" (a part's default) and "border".
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/AtlasPage.h"
#include "engine/ui/Sprite.h"

namespace eng {

class SpriteAtlas : public std::enable_shared_from_this<SpriteAtlas> {
public:
    explicit SpriteAtlas(std::string name);
    // A new atlas, found by its name while it lives (so copies of images keep their sprites).
    static std::shared_ptr<SpriteAtlas> Create(std::string name);
    // A living atlas of that name (made in code or loaded), or none.
    static std::shared_ptr<SpriteAtlas> FindLive(std::string_view name);
    // A sheet from the resources ("Sprites/Brakk2Icons" finds Sprites/Brakk2Icons.json), loaded once.
    // A missing or broken sheet gives an empty atlas and one log line.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view path);
    // The same from JSON text; entries that cannot be built are left out with a log line each.
    static std::shared_ptr<SpriteAtlas> FromJson(std::string name, std::string_view json);

    const std::string& name() const { return name_; }
    // Adds a sprite; false (and a log line) when the page is full.
    bool Add(std::string name, const PixelBuffer& pixels, Vec4 border = {});
    // The sprite of exactly that name (the first if several share it), or none.
    SpritePtr Find(std::string_view name) const;
    // As Find, but a missing name gives the loud stand-in (Sprite::Missing) and one log line naming it.
    SpritePtr Get(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }
    size_t size() const { return sprites_.size(); }
    SpritePtr At(size_t index) const;
    const AtlasPage& page() const { return page_; }

private:
    std::string name_;
    AtlasPage page_;
    std::deque<Sprite> sprites_;  // stable addresses for the handles
    std::vector<std::string> names_;
    std::unordered_map<std::string, size_t> byName_;
};

}  // namespace eng
