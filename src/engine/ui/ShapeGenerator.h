#pragma once
// Anti-aliased shapes drawn in code for the sprite sheets: there are no art files. Shapes are
// white by default so that an image's colour tints them.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/PixelBuffer.h"

namespace eng {

enum class ArrowDirection { Up, Down, Left, Right };

namespace shapes {

PixelBuffer RoundedRect(int width, int height, float radius, Color fill = Color::White(), float outline = 0,
                        Color outlineColor = Color::Black());
PixelBuffer Circle(int diameter, Color fill = Color::White());
PixelBuffer Ring(int diameter, float thickness, Color fill = Color::White());
PixelBuffer Arrow(int width, int height, ArrowDirection direction, Color fill = Color::White());
// A named pictogram, or none for a name that is not drawn here.
std::optional<PixelBuffer> Icon(std::string_view name, int size, Color fill = Color::White());
const std::vector<std::string_view>& IconNames();

}  // namespace shapes
}  // namespace eng
