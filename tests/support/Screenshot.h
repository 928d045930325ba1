#pragma once
// Takes a screenshot of the next frame of a windowed engine and reads its pixels back.
#include <stb_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace brakk::test {

struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    // y counts from the bottom, as screen points do.
    eng::Color At(eng::Vec2 screen) const {
        int x = static_cast<int>(screen.x), y = height - 1 - static_cast<int>(screen.y);
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return eng::Color::FromBytes(p[0], p[1], p[2]);
    }

    // Whether a pixel within reach of where the main camera shows the point passes the test.
    bool Near(const eng::Vec3& world, const std::function<bool(const eng::Color&)>& is, float reach = 3) const {
        eng::Vec3 p = eng::Camera::main()->WorldToScreenPoint(world);
        for (float dy = -reach; dy <= reach; ++dy)
            for (float dx = -reach; dx <= reach; ++dx) {
                float x = p.x + dx, y = p.y + dy;
                if (x >= 0 && y >= 0 && x < width && y < height && is(At({x, y}))) return true;
            }
        return false;
    }

    // How many pixels within reach of where the main camera shows the point pass the test.
    int CountNear(const eng::Vec3& world, float reach, const std::function<bool(const eng::Color&)>& is) const {
        eng::Vec3 p = eng::Camera::main()->WorldToScreenPoint(world);
        int n = 0;
        for (float dy = -reach; dy <= reach; ++dy)
            for (float dx = -reach; dx <= reach; ++dx) {
                float x = p.x + dx, y = p.y + dy;
                n += x >= 0 && y >= 0 && x < width && y < height && is(At({x, y}));
            }
        return n;
    }

    // Takes the picture and, with BRAKK_TEST_SHOTS=folder, keeps the next frame there as name.png:
    // keeping pictures never changes what a test checks.
    static Screenshot Keep(eng::Engine& engine, const std::string& name) {
        Screenshot shot = Take(engine);
        if (const char* folder = std::getenv("BRAKK_TEST_SHOTS")) {
            eng::Renderer::CaptureScreenshot(std::string(folder) + "/" + name + ".png");
            engine.RunFrames(1);
        }
        return shot;
    }

    static Screenshot Take(eng::Engine& engine) {
        auto path = (std::filesystem::temp_directory_path() / ("brakk_shot_" + std::to_string(::getpid()) + ".png")).string();
        eng::Renderer::CaptureScreenshot(path);
        engine.RunFrames(1);
        Screenshot shot;
        int channels = 0;
        if (uint8_t* data = stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 4)) {
            shot.rgba.assign(data, data + static_cast<size_t>(shot.width) * shot.height * 4);
            stbi_image_free(data);
        }
        std::filesystem::remove(path);
        return shot;
    }
};

}  // namespace brakk::test
