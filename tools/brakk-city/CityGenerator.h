#pragma once
// Lays out the first city: a grid of streets with pavements and markings, blocks of buildings, parks
// and street furniture, closed all round by terraces and a harbour quay. The output is a template (JSON) committed under content/; the same seed gives the same city.
#include <cstdint>

#include <nlohmann/json.hpp>

namespace brakk::tools {

struct CityLayout {
    int blocksX = 6;
    int blocksZ = 6;
    float blockSize = 52;    // kerb to kerb
    float streetWidth = 14;  // kerb to kerb across the road
    float pavementWidth = 3.5f;
    uint64_t seed = 20261223;
};

nlohmann::ordered_json GenerateCity(const CityLayout& layout);

}  // namespace brakk::tools
