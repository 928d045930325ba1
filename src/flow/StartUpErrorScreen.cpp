/*
 * Builds the error screen in code, from one root object that carries the key handler, a camera and
 * a canvas. Show logs the reason, sets the exit code, and then uses Element to place a coloured
 * band and Label to lay three lines of text over it. The source argument changes only the hint at
 * the bottom.
 */
#include "flow/StartUpErrorScreen.h"

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace brakk {

namespace {

// The screen is the end of the run: Escape or Return closes it like the window's close button.
struct CloseOnKey : eng::Component {
    void Update() override {
        if (eng::Input::GetKeyDown(eng::Key::Escape) || eng::Input::GetKeyDown(eng::Key::Return) ||
            eng::Input::GetKeyDown(eng::Key::KeypadEnter))
            eng::Application::Quit();
    }
};

// Creates a child with a placed rectangle and returns that rectangle, so the caller can add an
// image or a text to the same object.
eng::RectTransform* Element(const char* name, eng::Transform& parent, eng::Vec2 anchorMin, eng::Vec2 anchorMax,
                            eng::Vec2 position, eng::Vec2 size) {
    eng::GameObject* g = eng::GameObject::Create(name, &parent);
    auto* rt = g->AddComponent<eng::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

eng::Text* Label(const char* name, eng::Transform& parent, float y, float height, const std::string& text,
                 float fontSize, const eng::Color& color) {
    // Anchored from 0.1 to 0.9 of the parent's width with no extra width, so a label takes 80
    // percent of it. The y value is an offset from mid-height.
    eng::RectTransform* rt = Element(name, parent, {0.1f, 0.5f}, {0.9f, 0.5f}, {0, y}, {0, height});
    auto* t = rt->gameObject().AddComponent<eng::Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(eng::TextAnchor::MiddleCenter);
    return t;
}

// What the player can do about it.
std::string Hint(StartUpErrorSource source) {
    std::string what = source == StartUpErrorSource::SavedSettings
                           ? "The value comes from the saved settings, not from a file of the game."
                           : "Fix the file named above and start the game again.";
    return what + " Press Escape or close the window to quit.";
}

}  // namespace

eng::GameObject* StartUpErrorScreen::Show(const std::string& reason, StartUpErrorSource source) {
    eng::Log::Error("[StartUpCode] Start-up stopped: " + reason);
    // Set here because the Quit call in CloseOnKey passes no code of its own.
    eng::Engine::Get().SetExitCode(1);
    eng::GameObject* root = eng::GameObject::Create("StartUpError");
    root->AddComponent<CloseOnKey>();
    auto* camera = root->AddComponent<eng::Camera>();
    camera->clearFlags = eng::ClearFlags::SolidColor;
    camera->backgroundColor = eng::Color::FromBytes(24, 26, 30);
    // The loading screen may still be up when this is called, so the camera and the canvas both
    // take a high order of 100.
    camera->depth = 100;
    auto* canvas = root->AddComponent<eng::Canvas>();
    canvas->referenceResolution = {1280, 720};
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = 100;
    eng::Transform& top = root->transform();
    // Taking each y as a centre, the band covers -110 to 150. The labels fit inside it without
    // overlapping: heading 70 to 130, reason -45 to 65, hint -100 to -60. Changing one height or
    // offset means checking the others.
    eng::RectTransform* band = Element("Band", top, {0, 0.5f}, {1, 0.5f}, {0, 20}, {0, 260});
    band->gameObject().AddComponent<eng::Image>()->SetColor(eng::Color(0.55f, 0.12f, 0.1f, 0.9f));
    Label("Heading", top, 100, 60, "Brakk could not start", 40, eng::Color::White());
    Label("Reason", top, 10, 110, reason, 22, eng::Color(1, 0.92f, 0.85f));
    Label("Hint", top, -80, 40, Hint(source), 16, eng::Color(0.85f, 0.85f, 0.85f));
    return root;
}

}  // namespace brakk
