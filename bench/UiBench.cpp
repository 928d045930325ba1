/*
 * Measures the interface system on one synthetic canvas in three ways: a frame where some elements
 * change, a frame where every text and image changes, and a whole windowed frame with drawing.
 * Build makes the same canvas for each and returns pointers to the parts the timed loops alter.
 * The first two call BuildBatch directly and run no engine frame; the third changes nothing and
 * lets the engine run its frames.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSetUp.h"
#include "engine/app/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeGenerator.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

// 500 elements: 50 panels of 9 children (8 images of every kind and one text of 40 characters),
// so 400 images and 50 texts holding 2,000 characters in all.
struct Interface {
    // Plain pointers to components that this struct does not own; they are used only while the
    // benchmark's engine lives.
    std::vector<eng::RectTransform*> panels;
    std::vector<eng::Text*> texts;
    // Nine per panel, the background first and then its eight items, so panel p starts at index
    // 9p.
    std::vector<eng::Image*> images;
    std::shared_ptr<eng::SpriteAtlas> atlas;
};

// Each caller constructs its Engine first, as the objects made here belong to the running scene.
Interface Build() {
    Interface ui;
    ui.atlas = eng::SpriteAtlas::Create("Bench");
    // The borders of 16 exceed the corner radius of 12, so the sliced panel stretches only
    // straight edges and the middle.
    ui.atlas->Add("Panel", eng::shapes::RoundedRect(48, 48, 12), {16, 16, 16, 16});
    ui.atlas->Add("Knob", eng::shapes::Circle(64));
    ui.atlas->Add("Star", *eng::shapes::Icon("Star", 64));
    eng::GameObject* root = eng::GameObject::Create("Canvas");
    root->AddComponent<eng::Canvas>()->referenceResolution = {1280, 720};
    for (int p = 0; p < 50; ++p) {
        eng::GameObject* panel = eng::GameObject::Create("Panel" + std::to_string(p), &root->transform());
        auto* rt = panel->AddComponent<eng::RectTransform>();
        rt->SetSizeDelta({240, 120});
        // Ten columns by five rows: p = 12 lands at x = -360, y = -170. Columns are 120 apart but
        // panels 240 wide, so neighbours in a row overlap.
        rt->SetAnchoredPosition({float(p % 10) * 120 - 600, float(p / 10) * 130 - 300});
        auto* bg = panel->AddComponent<eng::Image>();
        bg->SetSprite(ui.atlas->Find("Panel"));
        bg->SetType(eng::ImageType::Sliced);
        ui.images.push_back(bg);
        ui.panels.push_back(rt);
        for (int c = 0; c < 8; ++c) {
            eng::GameObject* g = eng::GameObject::Create("Item", &panel->transform());
            auto* crt = g->AddComponent<eng::RectTransform>();
            crt->SetAnchors({0, 0}, {0, 0});
            crt->SetSizeDelta({24, 24});
            crt->SetAnchoredPosition({16.0f + c * 28, 20});
            auto* img = g->AddComponent<eng::Image>();
            img->SetSprite(ui.atlas->Find(c % 2 ? "Knob" : "Star"));
            // Items 3 and 7 are the filled ones: 3 fills horizontally and 7 radially.
            if (c % 4 == 3) {
                img->SetType(eng::ImageType::Filled);
                img->SetFillMethod(c % 8 == 3 ? eng::FillMethod::Horizontal : eng::FillMethod::Radial360);
                img->SetFillAmount(0.6f);
            }
            ui.images.push_back(img);
        }
        eng::GameObject* label = eng::GameObject::Create("Label", &panel->transform());
        auto* lrt = label->AddComponent<eng::RectTransform>();
        lrt->SetAnchors({0, 0.4f}, {1, 1});
        lrt->SetSizeDelta({-16, -8});
        auto* text = label->AddComponent<eng::Text>();
        text->SetFontSize(14);
        // 1000 + p keeps the number at four digits, so each text has 34 characters here and gets
        // six dots below to reach 40.
        text->SetText("Mission " + std::to_string(1000 + p) + ": reach the tower fast");
        ui.texts.push_back(text);
    }
    // Exactly 2,000 characters of text.
    for (auto* t : ui.texts) t->SetText(t->text().substr(0, 40) + std::string(40 - std::min<size_t>(40, t->text().size()), '.'));
    return ui;
}

// A typical frame: a tenth of the elements move, a fifth of the texts change, bars refill, and
// the whole interface is laid out and batched.
void BM_UiLayoutAndBatch500Elements(benchmark::State& state) {
    eng::Engine engine;
    Interface ui = Build();
    auto* sys = engine.System<eng::UiSystem>();
    eng::UiBatch batch;
    // Keeps the first full build out of the timing.
    sys->BuildBatch(batch);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < 5; ++i) {
            // Five consecutive panels per frame, all fifty in ten frames. Each takes its nine
            // children along, so 50 of the 500 elements move.
            auto* p = ui.panels[(frame * 5 + i) % ui.panels.size()];
            p->SetAnchoredPosition(p->anchoredPosition() + eng::Vec2{0.5f, 0});
        }
        for (int i = 0; i < 10; ++i) {
            auto* t = ui.texts[(frame * 10 + i) % ui.texts.size()];
            std::string s = t->text();
            // Index 9 is the second digit of the mission number, so the length stays 40. A text
            // comes round again every five frames, when the digit differs from the last one
            // written, so each SetText brings a real change.
            s[9] = char('0' + frame % 10);
            t->SetText(s);
        }
        for (size_t i = 3; i < ui.images.size(); i += 9) ui.images[i]->SetFillAmount(float(frame % 100) * 0.01f);
        sys->BuildBatch(batch);
        benchmark::DoNotOptimize(batch.vertices.data());
    }
    // Both counters describe the last batch built, not a sum over the run.
    state.counters["quads"] = double(batch.quadCount());
    state.counters["draws"] = double(batch.commands.size());
}
BENCHMARK(BM_UiLayoutAndBatch500Elements)->Unit(benchmark::kMicrosecond);

// The worst frame: every text laid out again and every mesh rebuilt (a language switch).
void BM_UiRebuildEverything500Elements(benchmark::State& state) {
    eng::Engine engine;
    Interface ui = Build();
    auto* sys = engine.System<eng::UiSystem>();
    eng::UiBatch batch;
    sys->BuildBatch(batch);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (auto* t : ui.texts) {
            std::string s = t->text();
            // Switching case every frame makes each text differ from the frame before, starting
            // with 'm' against the 'M' from Build.
            s[0] = frame % 2 ? 'm' : 'M';
            t->SetText(s);
        }
        // The alpha alternates for the same reason; the step is tiny, but the colour is never the
        // one set a frame earlier.
        for (auto* i : ui.images) i->SetColor(eng::Color(1, 1, 1, frame % 2 ? 0.99f : 1.0f));
        sys->BuildBatch(batch);
        benchmark::DoNotOptimize(batch.vertices.data());
    }
}
BENCHMARK(BM_UiRebuildEverything500Elements)->Unit(benchmark::kMicrosecond);

// A whole windowed frame with the interface drawn by GL over an empty camera picture (software
// rasteriser under Xvfb: the pixel work dominates, not the interface code).
void BM_UiWindowedFrame500Elements(benchmark::State& state) {
    if (!brakk::bench::HasDisplay(state)) return;
    eng::EngineConfig c;
    c.headless = false;
    c.width = 1280;
    c.height = 720;
    eng::Engine engine(c);
    Interface ui = Build();
    // Two untimed frames take the first layout and drawing out of the measurement.
    engine.RunFrames(2);
    for (auto _ : state) engine.RunFrames(1);
    // The engine builds the batch inside RunFrames here, so the count is read back from the
    // system.
    state.counters["quads"] = double(engine.System<eng::UiSystem>()->lastBatch().quadCount());
}
BENCHMARK(BM_UiWindowedFrame500Elements)->Unit(benchmark::kMillisecond);

}  // namespace
