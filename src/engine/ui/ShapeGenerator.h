#pragma once
// Anti-aliased shapes drawn in code for the sprite sheets: there are no art files. Shapes are
// white by default so that an image's colour tints them.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/ui/PixelBuffer.h"

namespace eng {

enum class ArrowDirection { Up, Down, Left, Right };

namespace shapes {

PixelBuffer RoundedRect(int width, int height, float radius, Color fill = Color::White(), float outline = 0,
                        Color outlineColor = Color::Black());
PixelBuffer Circle(int diameter, Color fill = Color::White());
PixelBuffer Ring(int diameter, float thickness, Color fill = Color::White());
PixelBuffer Arrow(int width, int height, ArrowDirection direction, Color fill = Color::White());
// One piece of a vector picture, in the picture's own units (x to the right, y down).
struct VectorPart {
    enum class Kind { Polygon, Line, Circle, Ring, Rect };
    Kind kind = Kind::Polygon;
    // Polygon corners (filled even-odd), the points of a line, the centre of a circle or ring, or
    // a rectangle's top left corner followed by its size.
    std::vector<Vec2> points;
    float radius = 0;  // circles, rings, rounded rectangle corners
    float width = 0;   // lines and rings
    Color color = Color::White();
    // Erases what the parts before it painted.
    bool cut = false;
};

// Paints the parts in order, each over the ones before, scaled from view units to the picture.
PixelBuffer Vector(int width, int height, Vec2 view, const std::vector<VectorPart>& parts);
// Clear in the middle, shading to the colour at the edges from inner (0 centre, 1 edge) outwards.
PixelBuffer Vignette(int width, int height, float inner, Color color);
// A named pictogram, or none for a name that is not drawn here.
std::optional<PixelBuffer> Icon(std::string_view name, int size, Color fill = Color::White());
const std::vector<std::string_view>& IconNames();

}  // namespace shapes
}  // namespace eng
