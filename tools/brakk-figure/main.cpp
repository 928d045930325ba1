// brakk-figure CONTENT_DIR: writes the commando's and the enemies' bodies, guns, animator set-ups
// and skins below the content folder (see FigureFiles.h for the paths).
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "FigureFiles.h"

// Exits with 2 for a wrong argument count and 1 at the first file that fails; files written before
// that stay in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brakk-figure CONTENT_DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // Creates the missing folders on the way to a file, so the content folder may start out empty.
    auto prepare = [&](const std::string& path) {
        std::filesystem::path file = root / path;
        std::filesystem::create_directories(file.parent_path());
        return file;
    };
    brakk::tools::FigureFiles files = brakk::tools::GenerateBrakkFigure();
    for (const auto& [path, document] : files.documents) {
        // Binary mode keeps line ends the same on every platform.
        std::ofstream out(prepare(path), std::ios::binary);
        out << brakk::tools::DocumentText(document);
        // A failed open is caught here too, since writing to a failed stream leaves it failed.
        if (!out) {
            std::fprintf(stderr, "brakk-figure: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    for (const auto& [path, picture] : files.pictures) {
        std::filesystem::path file = prepare(path);
        // The last argument is the row stride in bytes, four per pixel with no padding.
        if (!stbi_write_png(file.string().c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4)) {
            std::fprintf(stderr, "brakk-figure: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
