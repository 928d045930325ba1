// brakk-city OUTPUT.json: writes the city template (content/Prefabs/City/City_Prefab.json).
#include <cstdio>
#include <fstream>

#include "CityGenerator.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brakk-city OUTPUT.json\n");
        return 2;
    }
    std::ofstream out(argv[1]);
    if (!out) {
        std::fprintf(stderr, "brakk-city: cannot write %s\n", argv[1]);
        return 1;
    }
    out << brakk::tools::GenerateCity({}).dump(1) << "\n";
    return out ? 0 : 1;
}
