/*
 * Gathers the registered canvases into one batch per frame and draws it through an overlay pass.
 * The pass calls BuildBatch, which lays out the canvases, then visits their graphics through
 * ForEachGraphic and Walk and appends each mesh in draw order. Layout has to come first because
 * the meshes are built from the rectangles it leaves behind. The batch is a member, so the last
 * one drawn stays readable.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKind.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

namespace eng {

BRAKK_ENGINE_SYSTEM(UiSystem, SystemOrder::Ui);

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    // Interfaces draw over every camera; the renderer never runs the pass headless.
    overlayPass_ = Renderer::AddOverlayPass(
        [this](int width, int height) {
            BuildBatch(batch_);
            // Created on the first pass rather than in the constructor, so no renderer exists
            // until there is something to draw into.
            if (!renderer_) renderer_ = std::make_unique<UiRenderer>();
            renderer_->Draw(batch_, width, height);
        },
        100);
}

// The pass captures this, so it must be gone before the members are destroyed.
UiSystem::~UiSystem() { Renderer::RemoveOverlayPass(overlayPass_); }

// An override wins, then the application's size if both sides are positive, then the configured
// size.
Vec2 UiSystem::screenSize() const {
    if (screenOverride_) return *screenOverride_;
    if (Application::screenWidth() > 0 && Application::screenHeight() > 0)
        return {static_cast<float>(Application::screenWidth()), static_cast<float>(Application::screenHeight())};
    const EngineConfig& c = engine_.config();
    return {static_cast<float>(c.width), static_cast<float>(c.height)};
}

// Adding twice has no effect. The list holds plain pointers that are dereferenced later, so a
// canvas must be removed before it is destroyed.
void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_)
        if (!c->IsNested()) out.push_back(c);
    // Stable, so canvases of equal order keep the order they were added in: A(1), B(0), C(1) gives
    // B, A, C.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UiSystem::UpdateLayout() {
    Vec2 screen = screenSize();
    for (Canvas* c : SortedCanvases()) c->UpdateLayout(screen);
}

namespace {
// Depth first, parent before children, so children draw on top. The state is passed by value: a
// group affects its own object and those below but not its siblings. An inactive object ends the
// walk for its whole subtree.
void Walk(Transform& t, UiSystem::GraphicState state,
          const std::function<void(Graphic&, const UiSystem::GraphicState&)>& visit) {
    GameObject& g = t.gameObject();
    if (!g.activeInHierarchy()) return;
    uint8_t kinds = 0;
    // All groups are applied before any graphic is visited, so the order of components on the
    // object does not matter. Nested alphas multiply: 0.5 inside 0.5 gives 0.25.
    for (const auto& c : g.components()) {
        if (!c->isActiveAndEnabled()) continue;
        uint8_t k = ui::KindOf(*c);
        kinds |= k;
        if (k & ui::kCanvasGroup) {
            auto* group = static_cast<CanvasGroup*>(c.get());
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
    }
    if (kinds & ui::kGraphic)
        for (const auto& c : g.components())
            if (c->isActiveAndEnabled() && (ui::KindOf(*c) & ui::kGraphic)) visit(*static_cast<Graphic*>(c.get()), state);
    for (Transform* child : t.children()) Walk(*child, state, visit);
}
}  // namespace

void UiSystem::ForEachGraphic(const std::function<void(Graphic&, const GraphicState&)>& visit) {
    for (Canvas* c : SortedCanvases()) {
        GraphicState state;
        state.canvas = c;
        Walk(c->transform(), state, visit);
    }
}

void UiSystem::BuildBatch(UiBatch& batch) {
    batch.Clear();
    UpdateLayout();
    ForEachGraphic([&](Graphic& g, const GraphicState& state) {
        // Skipped before the mesh is asked for, so fully faded graphics cost no rebuild and do not
        // count.
        if (state.alpha <= 0) return;
        MeshContext ctx{g.rectTransform().cachedRect(), state.canvas->scaleFactor()};
        const std::vector<UiVertex>& mesh = g.Mesh(ctx);
        if (mesh.empty()) return;
        ++batch.graphicCount;
        const AtlasPage* page = g.page();
        Texture* texture = g.texture();
        // Only the last command can be extended, since joining an earlier one would change the
        // draw order: pictures A, A, B, A make three commands.
        if (batch.commands.empty() || batch.commands.back().page != page || batch.commands.back().texture != texture)
            batch.commands.push_back({page, texture, static_cast<uint32_t>(batch.vertices.size()), 0});
        const Mat4& m = g.transform().localToWorldMatrix();
        // Tint and group alpha go onto the copied vertices, leaving the graphic's own mesh
        // untouched.
        Color tint = g.tint();
        tint.a *= state.alpha;
        for (const UiVertex& v : mesh) {
            Vec3 p = m.MultiplyPoint3x4({v.position.x, v.position.y, 0});
            batch.vertices.push_back({{p.x, p.y}, v.uv, v.color * tint});
        }
        batch.commands.back().vertexCount += static_cast<uint32_t>(mesh.size());
    });
}

}  // namespace eng
