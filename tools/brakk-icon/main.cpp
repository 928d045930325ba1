// Writes the game's desktop icon.
//   brakk-icon OUT.png [SIZE]   SIZE pixels square (default 256)
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>

#include "IconPainter.h"

int main(int argc, char** argv) {
    // Text that is not a number becomes 0 in atoi, which the range check below turns away with the
    // usage message.
    const int size = argc == 3 ? std::atoi(argv[2]) : 256;
    if (argc < 2 || argc > 3 || size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: brakk-icon OUT.png [SIZE]   (SIZE 16 to 1024, default 256)\n");
        return 2;
    }
    // Drawing starts only after the checks, so argv[1] exists and the size is within 16 to 1024.
    const eng::PixelBuffer icon = brakk::DrawIcon(size);
    if (!stbi_write_png(argv[1], icon.width(), icon.height(), 4, icon.rgba().data(), icon.width() * 4)) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
