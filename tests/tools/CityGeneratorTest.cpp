// The city generator: what it writes is what is committed, and its road markings leave the
// crossings clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "brakk-city/CityGenerator.h"

namespace brakk::test {
namespace {

using Json = nlohmann::ordered_json;

const Json& Child(const Json& parent, const std::string& name) {
    for (const Json& c : parent["children"])
        if (c["name"] == name) return c;
    ADD_FAILURE() << "no child " << name;
    static const Json none = Json::object({{"children", Json::array()}});
    return none;
}

TEST(CityGenerator, TheCommittedCityIsWhatTheGeneratorWrites) {
    std::ifstream in(std::string(BRAKK_CONTENT_DIR) + "/Prefabs/City/City_Prefab.json", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream committed;
    committed << in.rdbuf();
    EXPECT_TRUE(committed.str() == tools::GenerateCity({}).dump(1) + "\n")
        << "regenerate it: build/tools/brakk-city content/Prefabs/City/City_Prefab.json";
}

TEST(CityGenerator, MarkingsStopShortOfEveryCrossingAndStillMarkEveryStretch) {
    tools::CityLayout small;
    small.blocksX = 3;
    small.blocksZ = 2;
    small.streetWidth = 12;
    for (const tools::CityLayout& layout : {tools::CityLayout{}, small}) {
        SCOPED_TRACE(std::to_string(layout.blocksX) + " x " + std::to_string(layout.blocksZ));
        float pitch = layout.blockSize + layout.streetWidth, road = layout.streetWidth / 2;
        float x0 = -layout.blocksX * pitch / 2, z0 = -layout.blocksZ * pitch / 2;
        // Dashes seen on each stretch of street: by street and by the block it passes.
        std::vector<int> alongZ((layout.blocksX + 1) * layout.blocksZ), alongX((layout.blocksZ + 1) * layout.blocksX);
        Json city = tools::GenerateCity(layout);
        const Json& streets = Child(city, "Streets");
        ASSERT_FALSE(streets["children"].empty());
        for (const Json& m : streets["children"]) {
            float x = m["position"][0], z = m["position"][2], hx = m["scale"][0].get<float>() / 2,
                  hz = m["scale"][2].get<float>() / 2;
            // The nearest crossing, and how far the marking keeps from its square.
            float i = std::round((x - x0) / pitch), j = std::round((z - z0) / pitch);
            float cx = x0 + i * pitch, cz = z0 + j * pitch;
            bool clear = std::abs(x - cx) - hx >= road || std::abs(z - cz) - hz >= road;
            EXPECT_TRUE(clear) << m["name"] << " at " << x << ", " << z << " paints the crossing at " << cx << ", " << cz;
            if (m["name"].get<std::string>().rfind("Line", 0) != 0) continue;
            int block = static_cast<int>(std::floor(((hz > hx ? z - z0 : x - x0)) / pitch));
            if (hz > hx)
                ++alongZ[static_cast<int>(i) * layout.blocksZ + block];
            else
                ++alongX[static_cast<int>(j) * layout.blocksX + block];
        }
        for (int n : alongZ) EXPECT_GE(n, 3);
        for (int n : alongX) EXPECT_GE(n, 3);
    }
}

// Street furniture stands on the pavements, none of it over the kerb into the road.
TEST(CityGenerator, StreetFurnitureStandsOnThePavementsOffTheRoad) {
    tools::CityLayout small;
    small.blocksX = 3;
    small.blocksZ = 2;
    small.seed = 7;
    for (const tools::CityLayout& layout : {tools::CityLayout{}, small}) {
        SCOPED_TRACE(std::to_string(layout.blocksX) + " x " + std::to_string(layout.blocksZ));
        float pitch = layout.blockSize + layout.streetWidth;
        float x0 = -layout.blocksX * pitch / 2, z0 = -layout.blocksZ * pitch / 2;
        Json city = tools::GenerateCity(layout);
        const Json& misc = Child(city, "Misc");
        ASSERT_GT(misc["children"].size(), size_t(10 * layout.blocksX * layout.blocksZ));
        for (const Json& m : misc["children"]) {
            float x = m["position"][0], z = m["position"][2];
            // From the centre of the block it stands in, the kerb is half a block away.
            float cx = x0 + (std::floor((x - x0) / pitch) + 0.5f) * pitch;
            float cz = z0 + (std::floor((z - z0) / pitch) + 0.5f) * pitch;
            float reach = std::max(m["scale"][0].get<float>(), m["scale"][2].get<float>()) / 2;
            EXPECT_LE(std::max(std::abs(x - cx), std::abs(z - cz)) + reach, layout.blockSize / 2)
                << m["name"] << " at " << x << ", " << z << " stands in the street";
        }
    }
}

}  // namespace
}  // namespace brakk::test
