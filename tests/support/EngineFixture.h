#pragma once
// A headless engine per test, with the test fixtures as an extra content root.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"

namespace brakk::test {

inline eng::EngineConfig HeadlessConfig() {
    eng::EngineConfig c;
    c.headless = true;
    c.fixedFrameTime = 1.0f / 60.0f;
    c.seed = 1234;
    c.contentRoots = {BRAKK_TEST_FIXTURES, BRAKK_BUILD_CONTENT_DIR, BRAKK_CONTENT_DIR};
    return c;
}

// The same engine in a small window, for the tests that run under xvfb-run.
inline eng::EngineConfig WindowedConfig(int width = 640, int height = 360) {
    eng::EngineConfig c = HeadlessConfig();
    c.headless = false;
    c.width = width;
    c.height = height;
    return c;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine = std::make_unique<eng::Engine>(HeadlessConfig()); }
    void TearDown() override { engine.reset(); }
    eng::World& world() { return engine->world(); }
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace brakk::test
