#pragma once
// Runs the interface for the engine: lays out every enabled canvas for the screen, builds the draw
// batch in tree order, and draws it over the cameras' pictures when there is a window.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/math/Vec.h"
#include "engine/ui/UiBatch.h"

namespace eng {

class Canvas;
class Graphic;
class UiRenderer;

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    // The screen in pixels: the window's size, or the configured one without a window; tests set it.
    Vec2 screenSize() const;
    void SetScreenSize(Vec2 size) { screenOverride_ = size; }

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Enabled outermost canvases, lowest sorting order first (drawn first, hit last).
    std::vector<Canvas*> SortedCanvases() const;

    void UpdateLayout();
    // Lays out and fills batch with every visible graphic.
    void BuildBatch(UiBatch& batch);
    // Visits the enabled graphics of active objects in draw order, with what the groups above say.
    struct GraphicState {
        Canvas* canvas = nullptr;
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    void ForEachGraphic(const std::function<void(Graphic&, const GraphicState&)>& visit);
    // The batch drawn last over the window.
    const UiBatch& lastBatch() const { return batch_; }

private:
    Engine& engine_;
    std::vector<Canvas*> canvases_;
    std::optional<Vec2> screenOverride_;
    UiBatch batch_;
    std::unique_ptr<UiRenderer> renderer_;
    int overlayPass_ = 0;
};

}  // namespace eng
