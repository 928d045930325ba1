// Brakk: the game program. It takes no options; configuration is the data files and saved settings.
#include <csignal>

#include "engine/app/Engine.h"

namespace {
eng::Engine* running = nullptr;
void OnSignal(int) {
    if (running) running->Quit();
}
}  // namespace

int main() {
    eng::EngineConfig config;
    config.headless = false;
    config.fixedFrameTime = 0;
    eng::Engine engine(config);
    running = &engine;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!engine.scenes().LoadScene("StartUp")) return 1;
    int code = engine.Run();
    running = nullptr;
    return code;
}
