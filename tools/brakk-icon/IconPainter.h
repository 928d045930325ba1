#pragma once
// The game's icon for desktops, drawn with the interface's own shapes: an orange disc with a
// sight ring and cross on a dark rounded square, clear outside the square's rounded corners.
#include "engine/ui/PixelBuffer.h"

namespace brakk {

eng::PixelBuffer DrawIcon(int size);

}  // namespace brakk
