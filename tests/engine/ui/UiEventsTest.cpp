/*
 * Feeds pointers, keys and device input to the event system and checks which interface elements
 * receive which events, in what order. In most tests Frame stores a list of pointer samples and
 * runs one engine frame; the source installed in SetUp hands that list to the event system, and
 * Recorder components append one text entry per event to the fixture's log, which is compared with
 * an expected list. Tests of real input drop that source and drive InputDevices instead. Widgets
 * are placed from the canvas centre, which is screen position (400, 300), with y pointing up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "UiFixture.h"

using namespace eng;

namespace brakk::test {
namespace {

// Writes down every pointer event it gets as "Name:Kind#id@x,y".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Points at the fixture's list and does not own it. It has to be set before the first event
    // arrives, since Note uses it without a check.
    std::vector<std::string>* log = nullptr;
    // Coordinates are cut to whole pixels so that entries compare exactly as text. A press by
    // pointer 0 at (200, 300) on "Left" becomes "Left:down#0@200,300".
    void Note(const char* kind, const PointerEventData& e) {
        log->push_back(name() + ":" + kind + "#" + std::to_string(e.pointerId) + "@" +
                       std::to_string(static_cast<int>(e.position.x)) + "," +
                       std::to_string(static_cast<int>(e.position.y)));
    }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
};

class UiEventsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        // The lambda returns a copy of the member at the time of the call, so a test changes what
        // the event system sees just by assigning pointers, without installing the source again.
        events->SetPointerSource([this] { return pointers; });
    }
    // The object's name becomes the prefix of its log entries, so names within a test should
    // differ. A position of (-200, 0) puts the widget's centre at screen (200, 300).
    Image* Target(const char* name, Vec2 pos, Vec2 size, Transform* parent = nullptr) {
        auto* img = Widget<Image>(name, pos, size, parent);
        img->gameObject().AddComponent<Recorder>()->log = &log;
        return img;
    }
    // Frames with these pointers; positions are screen pixels (the canvas is 800 x 600 at scale 1).
    void Frame(std::vector<PointerSample> p) {
        // The list stays in place after the frame, so a later RunFrames sees the same pointers
        // again, still held or still hovering. A sample gives the id, the position, whether it is
        // pressed and whether it is a touch.
        pointers = std::move(p);
        engine->RunFrames(1);
    }
    std::vector<PointerSample> pointers;
    std::vector<std::string> log;
    EventSystem* events = nullptr;
};

TEST_F(UiEventsTest, HitsTheTopmostTargetAndSkipsThoseThatTakeNoHits) {
    Target("Back", {0, 0}, {200, 200});
    auto* front = Target("Front", {50, 0}, {50, 50});
    // Raycast is called here without running a frame, so the layout has to be brought up to date
    // by hand first.
    ui->UpdateLayout();
    // Back covers x 300 to 500 and Front, created later, x 425 to 475. The point at 400 is
    // therefore on Back alone, while 450 lies on both and goes to Front.
    EXPECT_EQ(events->Raycast({400, 300})->name(), "Back");
    EXPECT_EQ(events->Raycast({450, 300})->name(), "Front");
    EXPECT_EQ(events->Raycast({10, 10}), nullptr);

    front->SetRaycastTarget(false);
    EXPECT_EQ(events->Raycast({450, 300})->name(), "Back");
    // Turned on again first, so that the canvas group alone is the reason Front is passed over in
    // the next check.
    front->SetRaycastTarget(true);
    front->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(events->Raycast({450, 300})->name(), "Back");

    // A rotated element is hit where it is drawn.
    auto* bar = Target("Bar", {0, -250}, {200, 20});
    // Centred on (400, 50), the bar covers y 40 to 60 before the turn and y -50 to 150 after it.
    // So (400, 140) hits only the turned shape, and (480, 50) only the unturned one.
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    ui->UpdateLayout();
    EXPECT_EQ(events->Raycast({400, 50 + 90})->name(), "Bar");
    EXPECT_EQ(events->Raycast({480, 50}), nullptr);
}

TEST_F(UiEventsTest, TwoTouchesPressDragAndReleaseIndependently) {
    Target("Left", {-200, 0}, {200, 200});
    Target("Right", {200, 0}, {200, 200});
    // Set low so that the 10 pixel move of finger 0 and the 20 pixel move of finger 1 both start a
    // drag in the frame they happen.
    events->dragThreshold = 5;

    Frame({{0, {200, 300}, true, true}});
    Frame({{0, {210, 300}, true, true}, {1, {600, 300}, true, true}});
    Frame({{0, {230, 310}, true, true}, {1, {600, 280}, true, true}});
    // Finger 1 is listed first on purpose: events come out in the order of the samples, so Right's
    // drag precedes Left's release in the expected list. Finger 0 is still over Left when it
    // lifts, so it gets a click although it has dragged.
    Frame({{1, {600, 250}, true, true}, {0, {230, 310}, false, true}});
    Frame({{1, {620, 250}, false, true}});  // a lifting finger reports where it lifted, without a drag

    std::vector<std::string> expected = {
        "Left:enter#0@200,300",  "Left:down#0@200,300",
        "Left:begin#0@210,300",  "Left:drag#0@210,300",  "Right:enter#1@600,300", "Right:down#1@600,300",
        "Left:drag#0@230,310",   "Right:begin#1@600,280", "Right:drag#1@600,280",
        "Right:drag#1@600,250",  "Left:up#0@230,310",    "Left:click#0@230,310", "Left:end#0@230,310",
        "Left:exit#0@230,310",
        "Right:up#1@620,250",   "Right:click#1@620,250", "Right:end#1@620,250",
        "Right:exit#1@620,250",
    };
    // Comparing the whole log also catches events that are missing, extra or out of order, which
    // separate checks would let through.
    EXPECT_EQ(log, expected);
    EXPECT_EQ(events->pointer(0), nullptr);  // lifted fingers are forgotten
}

TEST_F(UiEventsTest, ReleaseElsewhereGivesNoClickAndMouseHoverEntersAndExits) {
    Target("Panel", {0, 0}, {300, 300});
    Target("Inner", {0, 0}, {50, 50}, &GameObject::Find("Panel")->transform());
    Target("Other", {300, 0}, {100, 100});

    // A child's hover counts for its parent as well: Panel is entered before Inner, although the
    // pointer is over Inner.
    Frame({{-1, {400, 300}, false, false}});  // over Inner, inside Panel
    Frame({{-1, {400, 300}, true, false}});
    // The press stays with Inner even though the pointer has left it, so the drag goes to Inner
    // and not to Panel beneath the pointer. Panel gets no exit, because the pointer is still
    // within it.
    Frame({{-1, {500, 300}, true, false}});   // still inside Panel, off Inner
    // Hover changes come first, then the release. Up and end go to Inner, which holds the press;
    // there is no click, because the pointer is over Other.
    Frame({{-1, {700, 300}, false, false}});  // released over Other
    std::vector<std::string> expected = {
        "Panel:enter#-1@400,300", "Inner:enter#-1@400,300", "Inner:down#-1@400,300",
        "Inner:exit#-1@500,300",  "Inner:begin#-1@500,300", "Inner:drag#-1@500,300",
        "Panel:exit#-1@700,300",  "Other:enter#-1@700,300", "Inner:up#-1@700,300",
        "Inner:end#-1@700,300",
    };
    EXPECT_EQ(log, expected);
    // A released mouse goes on hovering, here over Other, whereas a lifted finger is dropped
    // altogether.
    EXPECT_TRUE(events->IsPointerOverGameObject(-1));
}

// A stick wants every movement: it turns the threshold off when pressed.
class Stick : public Recorder {
public:
    void OnPointerDown(PointerEventData& e) override {
        // Set on the event data of this press, so another pointer pressed at the same time keeps
        // its threshold. The base call must stay, or the press would be missing from the log.
        e.useDragThreshold = false;
        Recorder::OnPointerDown(e);
    }
};

TEST_F(UiEventsTest, DragsStartPastTheThresholdUnlessTheHandlerTurnsItOff) {
    Target("Slider", {-200, 0}, {200, 200});
    auto* stick = Widget<Image>("Stick", {200, 0}, {200, 200});
    stick->gameObject().AddComponent<Stick>()->log = &log;
    events->dragThreshold = 10;
    Frame({{0, {200, 300}, true, true}, {1, {600, 300}, true, true}});
    // Finger 0 has moved 4 pixels, less than the threshold of 10, and gives no event. Finger 1 has
    // moved only 2, which is enough on the stick.
    Frame({{0, {204, 300}, true, true}, {1, {602, 300}, true, true}});
    // Finger 0 is now 11 pixels from where it pressed but only 7 from the last frame, so the drag
    // begins only if the distance is measured from the press. Finger 1 has not moved and gets no
    // further drag event.
    Frame({{0, {211, 300}, true, true}, {1, {602, 300}, true, true}});
    std::vector<std::string> expected = {
        "Slider:enter#0@200,300", "Slider:down#0@200,300", "Stick:enter#1@600,300", "Stick:down#1@600,300",
        "Stick:begin#1@602,300",  "Stick:drag#1@602,300",  "Slider:begin#0@211,300", "Slider:drag#0@211,300",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(UiEventsTest, ADestroyedPressTargetGetsNothingMore) {
    auto* img = Target("Doomed", {0, 0}, {100, 100});
    Frame({{0, {400, 300}, true, true}});
    Destroy(&img->gameObject());
    // Destruction takes effect at the end of a frame, so this frame with a resting finger lets the
    // object go before the release. The release then has no target left and must log nothing.
    Frame({{0, {400, 300}, true, true}});
    Frame({{0, {400, 300}, false, true}});
    EXPECT_EQ(log, (std::vector<std::string>{"Doomed:enter#0@400,300", "Doomed:down#0@400,300"}));
}

TEST_F(UiEventsTest, ButtonClicksOnlyWhileEnabledAndInteractable) {
    auto* img = Widget<Image>("PlayButton", {0, 0}, {100, 40});
    auto* button = img->gameObject().AddComponent<Button>();
    std::vector<std::string> clicked;
    button->onClick.AddListener([&](GameObject& g) { clicked.push_back(g.name()); });
    // A press and a release in separate frames, by the mouse (id -1) at the button's centre.
    // Whatever blocks the button has to be in place before this runs.
    auto click = [&] {
        Frame({{-1, {400, 300}, true, false}});
        Frame({{-1, {400, 300}, false, false}});
    };
    click();
    EXPECT_EQ(clicked, (std::vector<std::string>{"PlayButton"}));

    // The three blocks are tried one at a time, each undone before the next, so that a click
    // getting through points to the one that failed: the interactable flag, the enabled flag, then
    // the canvas group.
    button->SetInteractable(false);
    click();
    button->SetInteractable(true);
    button->SetEnabled(false);
    click();
    button->SetEnabled(true);
    auto* group = img->gameObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    click();
    // Still the single click from the start: none of the three blocked ones reached the listener.
    EXPECT_EQ(clicked.size(), 1u);
    group->interactable = true;

    // Listeners are replaced the way the interface rebinds its buttons every frame.
    button->onClick.RemoveAllListeners();
    int plain = 0;
    // A listener may also take no argument; the first one received the clicked object.
    button->onClick.AddListener([&] { ++plain; });
    click();
    EXPECT_EQ(plain, 1);
    // Unchanged, which shows that the first listener is really gone and not merely joined by the
    // second.
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(UiEventsTest, AClickThatSwitchesTheEventSystemOffEndsItsFrameCleanly) {
    // A menu button that closes the menu together with its event system.
    auto* img = Widget<Image>("CloseButton", {0, 0}, {100, 40});
    int clicks = 0;
    img->gameObject().AddComponent<Button>()->onClick.AddListener([&] {
        ++clicks;
        // This runs while the event system is still in the middle of delivering the click, so the
        // rest of that frame must cope with being switched off and with its pointers being
        // dropped.
        events->SetEnabled(false);
    });
    for (bool isTouch : {true, false}) {
        // The listener switched it off in the previous round, and without this the second round
        // would deliver nothing.
        events->SetEnabled(true);
        Frame({{0, {400, 300}, true, isTouch}});
        Frame({{0, {400, 300}, false, isTouch}});
        // A mouse pointer would normally remain after its release in order to hover, so finding
        // none here shows that switching off lets go of it.
        EXPECT_EQ(events->pointer(0), nullptr) << (isTouch ? "touch" : "mouse") << ": pointers are let go";
    }
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventsTest, ButtonTintsItsGraphicByState) {
    auto* img = Widget<Image>("B", {0, 0}, {100, 40});
    auto* button = img->gameObject().AddComponent<Button>();
    // Without a fade the tint reaches its new colour within the frame, so each state can be
    // checked exactly.
    button->fadeDuration = 0;
    button->normalColor = Color::White();
    button->highlightedColor = Color::Yellow();
    button->pressedColor = Color::Red();
    button->disabledColor = Color::Grey();
    button->selectedColor = Color::Green();
    // (10, 10) is far outside the button, which covers x 350 to 450 and y 280 to 320.
    Frame({{-1, {10, 10}, false, false}});
    EXPECT_EQ(img->tint(), Color::White());
    Frame({{-1, {400, 300}, false, false}});
    EXPECT_EQ(img->tint(), Color::Yellow());
    Frame({{-1, {400, 300}, true, false}});
    EXPECT_EQ(img->tint(), Color::Red());
    Frame({{-1, {10, 10}, false, false}});
    EXPECT_EQ(img->tint(), Color::Green());  // the press selected it
    // The button is still selected at this point, so grey shows that the disabled colour wins over
    // the selected one.
    button->SetInteractable(false);
    Frame({{-1, {10, 10}, false, false}});
    EXPECT_EQ(img->tint(), Color::Grey());

    // With a fade the tint moves over the fade's real time.
    button->SetInteractable(true);
    // Set after the button is made interactable again, so the tint is already back at the selected
    // green when the fade starts. The check below relies on that: red starts at 0, where from grey
    // it would start higher.
    button->fadeDuration = 0.1f;
    // Clearing the selection makes the normal white the colour to fade to.
    events->SetSelectedGameObject(nullptr);
    Frame({{-1, {10, 10}, false, false}});
    Color mid = img->tint();
    EXPECT_NEAR(mid.r, 1.0f / 6, 0.01f);  // green to white, one frame of 1/60 s into 0.1 s
    // With the frame above this makes 11/60 s, about 0.18 s and well past the 0.1 s fade. The tint
    // must then be exactly white, with no overshoot or remainder.
    engine->RunFrames(10);
    EXPECT_EQ(img->tint(), Color::White());
}

TEST_F(UiEventsTest, ButtonAddedBeforeItsGraphicStillTintsIt) {
    RectTransform* rt = Element("Late", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40});
    auto* button = rt->gameObject().AddComponent<Button>();
    button->fadeDuration = 0;
    button->pressedColor = Color::Red();
    // Added after the button on purpose: the button must find its graphic even though there was
    // none when it was added itself.
    auto* img = rt->gameObject().AddComponent<Image>();
    Frame({{-1, {400, 300}, true, false}});
    EXPECT_EQ(img->tint(), Color::Red());
}

TEST_F(UiEventsTest, EventTriggerListenersGetPointerDownAndExit) {
    auto* img = Widget<Image>("JumpButton", {0, 0}, {100, 100});
    auto* trigger = img->gameObject().AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData& e) {
        seen.push_back("down " + std::to_string(static_cast<int>(e.position.x)));
    });
    trigger->AddListener(EventTriggerType::PointerExit, [&](PointerEventData&) { seen.push_back("exit"); });
    // A touch enters, presses, lifts, clicks and leaves, but the trigger passes on just the two
    // kinds that have listeners. The exit comes from the finger being lifted, as it has not moved.
    Frame({{3, {420, 300}, true, true}});
    Frame({{3, {420, 300}, false, true}});
    EXPECT_EQ(seen, (std::vector<std::string>{"down 420", "exit"}));
}

TEST_F(UiEventsTest, OnAPhoneTheMouseIsAFinger) {
    auto* img = Target("Stick", {0, 0}, {200, 200});
    (void)img;
    // A null source makes the event system read the engine's input devices, so the calls on dev
    // below take effect.
    events->SetPointerSource(nullptr);  // real input
    InputDevices& dev = engine->System<InputSystem>()->devices();
    Application::SetPlatformOverride("Android");
    dev.MouseMovedTo({400, 300});
    engine->RunFrames(1);
    EXPECT_TRUE(log.empty());  // no hovering without a press
    dev.MouseButtonDown(MouseButton::Left);
    engine->RunFrames(1);
    dev.MouseButtonUp(MouseButton::Left);
    engine->RunFrames(1);
    // The mouse keeps its id of -1 but behaves like a touch: it enters when pressed and exits when
    // released, instead of hovering on.
    EXPECT_EQ(log, (std::vector<std::string>{"Stick:enter#-1@400,300", "Stick:down#-1@400,300",
                                             "Stick:up#-1@400,300", "Stick:click#-1@400,300",
                                             "Stick:exit#-1@400,300"}));

    // A real finger works beside it.
    log.clear();
    dev.TouchDown(7, {410, 310});
    engine->RunFrames(1);
    dev.TouchUp(7, {410, 310});
    engine->RunFrames(2);
    ASSERT_GE(log.size(), 2u);
    // The text is compared up to the "#", which is 11 characters, so the test leaves open which id
    // a finger gets. Entry 0 is the enter that comes before it.
    EXPECT_EQ(log[1].substr(0, 11), "Stick:down#");

    // On the desktop the mouse hovers, unless the cursor is locked for aiming.
    Application::Reset();
    log.clear();
    dev.MouseMovedTo({400, 300});
    engine->RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Stick:enter#-1@400,300"}));
    // Locking the cursor ends the hover at once: the element gets an exit although the mouse has
    // not moved, and the pointer no longer counts as being over anything.
    Input::SetCursorFree(false);
    engine->RunFrames(1);
    EXPECT_EQ(log.back(), "Stick:exit#-1@400,300");
    EXPECT_FALSE(events->IsPointerOverGameObject(-1));
    Input::SetCursorFree(true);
}

TEST_F(UiEventsTest, AClickDownAndUpInsideOneFrameStillPressesAndClicks) {
    Target("Button", {0, 0}, {200, 200});
    events->SetPointerSource(nullptr);  // real input
    InputDevices& dev = engine->System<InputSystem>()->devices();
    for (const char* platform : {"PC", "Android"}) {
        SCOPED_TRACE(platform);
        Application::SetPlatformOverride(platform);
        dev.MouseMovedTo({400, 300});
        engine->RunFrames(1);
        // Drops the enter that the desktop mouse has just caused by hovering; on the phone nothing
        // has been logged yet in this round.
        log.clear();
        dev.MouseButtonDown(MouseButton::Left);
        // Both changes arrive before a frame runs, so the button is already up when the frame
        // looks. Reading only its current state would miss the click.
        dev.MouseButtonUp(MouseButton::Left);
        // Two frames leave room for the release to be handled in the frame after the press.
        engine->RunFrames(2);
        std::vector<std::string> pressAndClick;
        // Only presses and clicks are kept, because enter and exit differ between the platforms: a
        // desktop mouse is already hovering, while the phone's enters with the press and leaves
        // with the release.
        for (const std::string& entry : log)
            if (entry.find(":down#") != std::string::npos || entry.find(":click#") != std::string::npos)
                pressAndClick.push_back(entry);
        EXPECT_EQ(pressAndClick, (std::vector<std::string>{"Button:down#-1@400,300", "Button:click#-1@400,300"}));
    }
}

// Navigation between buttons: a grid of automatic ones, and explicit neighbours that override it.
TEST_F(UiEventsTest, NavigationMovesTheSelectionByDirectionOrExplicitNeighbours) {
    auto make = [&](const char* name, Vec2 pos) {
        auto* img = Widget<Image>(name, pos, {80, 30});
        return img->gameObject().AddComponent<Button>();
    };
    Button* a = make("A", {-100, 50});
    Button* b = make("B", {100, 50});
    Button* c = make("C", {-100, -50});
    Button* d = make("D", {100, -50});
    ui->UpdateLayout();
    // Follows the selection without a null check, so something must be selected whenever it is
    // called.
    auto selected = [&] { return events->currentSelectedGameObject()->name(); };

    events->SetSelectedGameObject(&a->gameObject());
    struct Step {
        MoveDirection dir;
        const char* expect;
    };
    // A and B form the upper row, C and D the lower. The first four steps go once round the grid;
    // the last two point off its edge, where the selection has to stay on A.
    for (Step s : {Step{MoveDirection::Right, "B"}, Step{MoveDirection::Down, "D"}, Step{MoveDirection::Left, "C"},
                   Step{MoveDirection::Up, "A"}, Step{MoveDirection::Up, "A"}, Step{MoveDirection::Left, "A"}}) {
        events->Move(s.dir);
        EXPECT_EQ(selected(), s.expect);
    }
    // A disabled neighbour is passed over for the next one in that direction.
    b->SetInteractable(false);
    // The selection is at A. B is out, and D also lies to the right, though lower, so it is taken
    // next.
    events->Move(MoveDirection::Right);
    EXPECT_EQ(selected(), "D");

    // Buttons of another interface that is switched off are out of reach.
    GameObject* other = GameObject::Create("OtherCanvas");
    auto* otherCanvas = other->AddComponent<Canvas>();
    auto* far = Widget<Image>("Far", {0, -150}, {80, 30}, &other->transform());
    far->gameObject().AddComponent<Button>();
    // Far lies below D and would be the next one down, so while its canvas is off the move must
    // leave the selection on D. Switching the canvas on makes the same move succeed.
    otherCanvas->SetEnabled(false);
    events->SetSelectedGameObject(&d->gameObject());
    events->Move(MoveDirection::Down);
    EXPECT_EQ(selected(), "D");
    otherCanvas->SetEnabled(true);
    events->Move(MoveDirection::Down);
    EXPECT_EQ(selected(), "Far");

    a->navigation = NavigationMode::Explicit;
    // Automatic navigation would go down from A to C, straight below it; ending on D shows that
    // the explicit neighbour is used instead.
    a->selectOnDown = d;
    events->SetSelectedGameObject(&a->gameObject());
    events->Move(MoveDirection::Down);
    EXPECT_EQ(selected(), "D");
    events->SetSelectedGameObject(&a->gameObject());
    // Automatic navigation found a button to the right of A earlier in this test, so staying put
    // shows there is no fallback to it in explicit mode.
    events->Move(MoveDirection::Right);  // explicit without a right neighbour stays
    EXPECT_EQ(selected(), "A");
    (void)c;
}

class CancelCounter : public Component, public ICancelHandler {
public:
    int cancels = 0;
    void OnCancel() override { ++cancels; }
};

TEST_F(UiEventsTest, KeyboardNavigatesSubmitsCancelsAndRepeatsWhenHeld) {
    auto make = [&](const char* name, Vec2 pos) {
        auto* img = Widget<Image>(name, pos, {80, 30});
        return img->gameObject().AddComponent<Button>();
    };
    Button* top = make("Top", {0, 100});
    make("Mid", {0, 0});
    make("Low", {0, -100});
    make("Bottom", {0, -200});
    int submitted = 0;
    // Return has no event of its own here: submitting shows up as an ordinary click on the
    // selected button.
    top->onClick.AddListener([&] { ++submitted; });
    events->SetSelectedGameObject(&top->gameObject());
    InputDevices& dev = engine->System<InputSystem>()->devices();

    dev.KeyDown(Key::Return);
    engine->RunFrames(1);
    dev.KeyUp(Key::Return);
    engine->RunFrames(1);
    EXPECT_EQ(submitted, 1);
    // Cancel goes to the selected object, so the counter has to sit on Top, which is still
    // selected.
    auto* cancel = top->gameObject().AddComponent<CancelCounter>();
    dev.KeyDown(Key::Escape);
    engine->RunFrames(1);
    dev.KeyUp(Key::Escape);
    engine->RunFrames(1);
    EXPECT_EQ(cancel->cancels, 1);
    // Escape must not count as a submit as well.
    EXPECT_EQ(submitted, 1);

    // Held down: one step at once, the next after the repeat delay, then ten a second.
    dev.KeyDown(Key::S);
    // Stops at the frame in which the first step is seen, so the frame counts below start from
    // that step. The limit of 30 frames ends the wait if the key does nothing.
    engine->RunUntil([&] { return events->currentSelectedGameObject()->name() == "Mid"; }, 30);
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "Mid");
    engine->RunFrames(20);  // 0.33 s: still before the repeat
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "Mid");
    // 35 frames, or 0.58 s, after the first step. Exactly one repeat must have happened: with ten
    // a second, that holds for a delay of more than 0.48 s and at most 0.58 s.
    engine->RunFrames(15);
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "Low");
    // Seven frames are 0.117 s, a little more than the 0.1 s between repeats, so one more step is
    // due. Bottom is the last button, so a further repeat could not move past it.
    engine->RunFrames(7);
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "Bottom");
    dev.KeyUp(Key::S);
}

}  // namespace
}  // namespace brakk::test
