// Reading a Shared-like data file with our reader against the same content as JSON.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <malloc.h>

#include <random>
#include <string>

#include "core/data/TextLoader.h"

namespace {

// The same records written in two formats, built side by side so that both benches parse equal
// content.
struct Texts {
    std::string data;
    std::string json;
};

// About 1 MB: the sections of a Shared file, each with a few hundred records holding the
// mix of kinds real records hold.
const Texts& SharedLikeTexts() {
    // Built once, on the first call, which both benches make before their timed loops. The
    // returned reference stays good until the program exits.
    static const Texts texts = [] {
        const char* sections[] = {"Projectiles", "Weapons", "Characters", "CharactersAIData", "Vehicles",
                                  "CarSettings", "CarSoundSettings", "TankSettings", "HelicopterSettings",
                                  "PlaneSettings", "TurretSettings", "Explosions", "Impacts", "Explosives",
                                  "Destructibles", "Cameras", "CameraMouseSettings", "Missions", "Spawners",
                                  "PickUps", "Medals", "ShopItems", "MapIcons", "SoundSet", "AmbientStyle"};
        const char* words[] = {"Default", "Small", "Tank", "Sedan", "EnemySoldier", "Grenade", "None", "RpgRocket"};
        // The fixed seed gives the same draws on each run, so timings from different runs are of
        // the same text.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> number(-500.0f, 500.0f);
        std::uniform_int_distribution<int> whole(0, 5000);
        // Both bounds are inclusive, so 0 to 7 covers the eight words exactly. Change it along
        // with the list: too high reads past the array, too low leaves words unused.
        std::uniform_int_distribution<int> word(0, 7);
        Texts t;
        t.json = "{";
        int record = 0;
        for (const char* section : sections) {
            std::string name = section;
            t.data += name + "_Begin\r\n";
            // The text holds only the opening brace before the first section, so a size above 1
            // means a section came before and a comma is due.
            t.json += (t.json.size() > 1 ? ",\"" : "\"") + name + "\":{";
            // record is not reset between sections, so ids never repeat: the second section starts
            // at Type235, and 25 sections of 235 end at Type5874.
            for (int r = 0; r < 235; ++r, ++record) {
                // Turns a number into text once, and that same string goes into both formats, so
                // neither parser gets more digits than the other.
                auto f = [&] { return brakk::TextLoader::ValueText(brakk::DicEntry(number(random))); };
                std::string id = "Type" + std::to_string(record);
                std::string prefab = words[word(random)], sound = words[word(random)];
                // Drawn in separate declarations, which run left to right. Calls placed inside the
                // long concatenations below could be evaluated in another order by another
                // compiler.
                std::string speed = f(), damage = f(), x = f(), y = f(), z = f();
                int score = whole(random);
                bool dynamic = score % 2;
                t.data += id + " [#prefab:" + prefab + ", #speed:" + speed + ", #damage:" + damage +
                          ", #score:" + std::to_string(score) + ", #dynamic:" + (dynamic ? "true" : "false") +
                          ", #offset:[" + x + ", " + y + ", " + z + "], #sound:" + sound +
                          ", #spawners:[None, " + prefab + "]]\r\n";
                t.json += std::string(r ? "," : "") + "\"" + id + "\":{\"prefab\":\"" + prefab +
                          "\",\"speed\":" + speed + ",\"damage\":" + damage + ",\"score\":" +
                          std::to_string(score) + ",\"dynamic\":" + (dynamic ? "true" : "false") +
                          ",\"offset\":[" + x + "," + y + "," + z + "],\"sound\":\"" + sound +
                          "\",\"spawners\":[\"None\",\"" + prefab + "\"]}";
            }
            t.data += name + "_End\r\n";
            t.json += "}";
        }
        t.json += "}";
        return t;
    }();
    return texts;
}

void BM_DataFileLoad(benchmark::State& state) {
    const std::string& text = SharedLikeTexts().data;
    for (auto _ : state) {
        // Made anew for each pass, so freeing the entries is timed along with reading them; the
        // JSON bench does the same with its document.
        brakk::DicDictionary shared;
        brakk::TextLoader::LoadText(text, shared);
        benchmark::DoNotOptimize(shared);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DataFileLoad)->Unit(benchmark::kMillisecond);

void BM_JsonLoad(benchmark::State& state) {
    const std::string& text = SharedLikeTexts().json;
    // Let the document reuse the heap freed by the previous run, as our entries reuse their
    // blocks, instead of faulting in fresh pages each time.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 512 << 20);
    for (auto _ : state) {
        nlohmann::json shared = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(shared);
    }
    // Counted from the JSON's own length, which differs from the data file's, so compare the two
    // benches by time rather than by bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonLoad)->Unit(benchmark::kMillisecond);

}  // namespace
