/*
 * Tests derive from UiTest and place elements on an 800 x 600 screen whose canvas has the same
 * reference size, so one canvas unit is one screen unit until a test changes either. Element
 * builds the bare rectangle, and Widget adds a component to one anchored at its parent's centre.
 */
#pragma once
// A headless engine with one canvas, and helpers to hang elements below it.
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace brakk::test {

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui = engine->System<eng::UiSystem>();
        ui->SetScreenSize({800, 600});
        eng::GameObject* root = eng::GameObject::Create("Canvas");
        canvas = root->AddComponent<eng::Canvas>();
        canvas->referenceResolution = {800, 600};
    }

    // An element with the given anchors, pivot, anchored position and size.
    eng::RectTransform* Element(const char* name, eng::Transform* parent, eng::Vec2 anchorMin, eng::Vec2 anchorMax,
                                eng::Vec2 pos, eng::Vec2 size, eng::Vec2 pivot = {0.5f, 0.5f}) {
        // A null parent means the canvas itself; elements made that way become its children in
        // call order, which is also the order they are drawn in.
        eng::GameObject* g = eng::GameObject::Create(name, parent ? parent : &canvas->transform());
        auto* rt = g->AddComponent<eng::RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }

    template <class T>
    T* Widget(const char* name, eng::Vec2 pos, eng::Vec2 size, eng::Transform* parent = nullptr) {
        eng::RectTransform* rt = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        return rt->gameObject().AddComponent<T>();
    }

    // Lays out at once, so world rectangles can be read right after the call.
    void Resize(eng::Vec2 screen) {
        ui->SetScreenSize(screen);
        ui->UpdateLayout();
    }

    eng::UiSystem* ui = nullptr;
    eng::Canvas* canvas = nullptr;
};

}  // namespace brakk::test
