// Brakk: the game program. It takes no options; configuration is the data files and saved settings.
#include <csignal>
#include <cstdio>
#include <exception>

#include "engine/app/Engine.h"

namespace {
eng::Engine* running = nullptr;
void OnSignal(int) {
    if (running) running->Quit();
}
}  // namespace

int main() {
    try {
        eng::EngineConfig config;
        config.headless = false;
        config.fixedFrameTime = 0;
        eng::Engine engine(config);
        running = &engine;
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        int code = engine.scenes().LoadScene("StartUp") ? engine.Run() : 1;
        running = nullptr;
        return code;
    } catch (const std::exception& e) {
        // Without a window or GL 3.3 there is nowhere else to say it.
        running = nullptr;
        std::fprintf(stderr, "brakk: %s\n", e.what());
        return 1;
    }
}
