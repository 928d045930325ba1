#pragma once
// Lays out the city: a grid of streets with pavements and markings whose blocks take their district's
// character (towers and a plaza downtown, a park with a pond, an army base round the helipads, a dock
// of warehouses and containers with cranes on the quay, streets of houses), street furniture, a
// highway along the north edge, and terraces and a harbour quay all round. The output is a template (JSON)
// committed under content/; the same seed gives the same city.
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
