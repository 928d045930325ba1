/*
 * Builds and replays a list of timed input events. Parse cuts text into lines, Words splits a
 * line, and ParseLine checks the words and calls the same builder methods that code can call
 * directly. At sets the current frame, and each builder method passes through Add, which files the
 * event under that frame so that events_ stays sorted. Apply relies on this order: it finds the
 * first event of a frame by binary search and feeds that frame's events to the devices or to the
 * virtual controls of the InputSystem.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/resources/TextFile.h"

namespace eng {

namespace {

// Splits a line into words; double quotes keep spaces inside one word.
std::optional<std::vector<std::string>> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        // A carriage return counts as space too, so files with Windows line endings split the same
        // way.
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        std::string word;
        // A quote opens a quoted word only at the start of a word; inside a bare word it is an
        // ordinary character. So ab"c d" gives the two words ab"c and d".
        if (line[i] == '"') {
            auto close = line.find('"', i + 1);
            // An unclosed quote gives nullopt, which Parse reports, unlike the empty list of a
            // blank line, which it passes over.
            if (close == std::string_view::npos) return std::nullopt;
            word = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

// The whole word must be a number: 1.5x stops before its end and is refused. from_chars ignores
// the locale, so the decimal mark is a point everywhere, and it takes no leading plus sign. It
// does accept inf and nan, hence the isfinite test.
std::optional<float> Number(const std::string& s) {
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Takes whole words like Number: 3.5 stops at the point and is refused, and a value too large for
// int comes back as an error.
std::optional<int> Integer(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The cast to unsigned char is needed because tolower is undefined for negative char values, which
// bytes above 127 can be.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Reads one line into the script; false when it is malformed.
bool ParseLine(InputScript& script, const std::vector<std::string>& w) {
    // w[0] exists because Parse skips lines without words.
    auto frame = Integer(w[0]);
    if (!frame || *frame < 0 || w.size() < 2) return false;
    // The frame is set before the action is checked, so a line refused below still moves it; the
    // next line that gets this far sets its own.
    script.At(*frame);
    const std::string& a = w[1];
    const std::size_t n = w.size();
    // These helpers give nullopt for an index past the end, so a branch can read its arguments
    // first and test the word count afterwards.
    auto key = [&](std::size_t i) { return i < n ? KeyFromName(Lower(w[i])) : std::nullopt; };
    auto mouse = [&](std::size_t i) {
        // The script writes just the button, and the lookup wants the full name: left is looked up
        // as "mouse left".
        return i < n ? MouseButtonFromName("mouse " + Lower(w[i])) : std::nullopt;
    };
    auto num = [&](std::size_t i) { return i < n ? Number(w[i]) : std::nullopt; };
    auto integer = [&](std::size_t i) { return i < n ? Integer(w[i]) : std::nullopt; };
    auto point = [&](std::size_t i) -> std::optional<Vec2> {
        auto x = num(i), y = num(i + 1);
        if (!x || !y) return std::nullopt;
        return Vec2{*x, *y};
    };

    // Every branch asks for an exact word count, so a line with extra words is refused rather than
    // partly used. Action words are compared as written, in lower case.
    if (a == "key-down" || a == "key-up" || a == "tap") {
        auto k = key(2);
        if (!k || n != 3) return false;
        if (a == "key-down") script.KeyDown(*k);
        else if (a == "key-up") script.KeyUp(*k);
        else script.Tap(*k);
    } else if (a == "text") {
        if (n != 3) return false;
        // Typed text keeps its case, whereas key, mouse and pad control names go through Lower.
        script.Type(w[2]);
    } else if (a == "mouse-move" || a == "mouse-delta") {
        auto p = point(2);
        if (!p || n != 4) return false;
        if (a == "mouse-move") script.MouseMoveTo(*p);
        else script.MouseMoveBy(*p);
    } else if (a == "mouse-down" || a == "mouse-up") {
        auto b = mouse(2);
        if (!b || n != 3) return false;
        if (a == "mouse-down") script.MouseDown(*b);
        else script.MouseUp(*b);
    } else if (a == "wheel") {
        auto v = num(2);
        if (!v || n != 3) return false;
        script.Wheel(*v);
    } else if (a == "pad-connect") {
        auto id = integer(2);
        if (!id || n != 4) return false;
        script.PadConnect(*id, w[3]);
    } else if (a == "pad-disconnect") {
        auto id = integer(2);
        if (!id || n != 3) return false;
        script.PadDisconnect(*id);
    } else if (a == "pad-axis") {
        auto id = integer(2);
        // w[3] is indexed directly here, so the count is tested first; a short line leaves axis
        // empty and fails below.
        auto axis = n > 3 ? PadAxisFromName(Lower(w[3])) : std::nullopt;
        auto v = num(4);
        if (!id || !axis || !v || n != 5) return false;
        script.PadAxisTo(*id, *axis, *v);
    } else if (a == "pad-down" || a == "pad-up") {
        auto id = integer(2);
        auto b = n > 3 ? PadButtonFromName(Lower(w[3])) : std::nullopt;
        if (!id || !b || n != 4) return false;
        if (a == "pad-down") script.PadDown(*id, *b);
        else script.PadUp(*id, *b);
    } else if (a == "touch-down" || a == "touch-move" || a == "touch-up") {
        auto id = integer(2);
        auto p = point(3);
        if (!id || !p || n != 5) return false;
        if (a == "touch-down") script.TouchDown(*id, *p);
        else if (a == "touch-move") script.TouchMove(*id, *p);
        else script.TouchUp(*id, *p);
    } else if (a == "axis") {
        // A value at index 3 proves that w[2], the name used below, exists.
        auto v = num(3);
        if (!v || n != 4) return false;
        script.SetAxis(w[2], *v);
    } else if (a == "press" || a == "release") {
        if (n != 3) return false;
        if (a == "press") script.Press(w[2]);
        else script.Release(w[2]);
    } else if (a == "focus-lost") {
        if (n != 2) return false;
        script.FocusLost();
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Bad lines cost one warning each and never stop the parse, so the result holds whatever lines
// were good.
InputScript InputScript::Parse(std::string_view text, std::string_view source) {
    InputScript script;
    int number = 0;
    while (!text.empty()) {
        auto nl = text.find('\n');
        // Without a newline nl is npos, and substr then takes all that is left; the next line
        // empties text and so ends the loop.
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Counted before blank and comment lines are skipped, so the logged number matches the one
        // a text editor shows.
        ++number;
        // The comment is cut off before the words are split, so a # inside quotes starts one as
        // well.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = Words(line);
        if (words && words->empty()) continue;
        if (!words || !ParseLine(script, *words))
            Log::Warning("[Input] " + std::string(source) + ":" + std::to_string(number) +
                         ": bad script line skipped");
    }
    return script;
}

// A script that cannot be read comes back empty, so playing it feeds nothing and ends at its first
// frame.
InputScript InputScript::Load(const std::string& path) {
    auto text = ReadTextFile(path);
    if (!text) {
        Log::Warning("[Input] Cannot read the input script " + path);
        return {};
    }
    return Parse(*text, path);
}

// Negative frames become 0. Frames may be given in any order, since Add sorts the events as they
// arrive.
InputScript& InputScript::At(int frame) {
    frame_ = std::max(0, frame);
    return *this;
}

// The returned reference points into events_, and the next insertion may move the elements.
// Callers fill in the event at once and don't keep the reference.
InputScript::Event& InputScript::Add(Action action) {
    // Kept in frame order; events of one frame keep the order they were written in.
    auto at = std::upper_bound(events_.begin(), events_.end(), frame_,
                               [](int f, const Event& e) { return f < e.frame; });
    // upper_bound gives the place after the events of the same frame: with frames 0, 5, 5, 9 and
    // frame_ at 5, the new event goes just before the 9.
    Event& e = *events_.insert(at, Event{});
    e.frame = frame_;
    e.action = action;
    return e;
}

InputScript::Event& InputScript::Add(Action action, int id) {
    Event& e = Add(action);
    e.id = id;
    return e;
}

InputScript& InputScript::KeyDown(Key key) { Add(Action::KeyDown).key = key; return *this; }
InputScript& InputScript::KeyUp(Key key) { Add(Action::KeyUp).key = key; return *this; }
// Both events land on the current frame, and Add keeps their order, so the press is fed before the
// release.
InputScript& InputScript::Tap(Key key) { return KeyDown(key).KeyUp(key); }
InputScript& InputScript::Type(std::string text) { Add(Action::Text).text = std::move(text); return *this; }
InputScript& InputScript::MouseMoveTo(Vec2 p) { Add(Action::MouseMove).point = p; return *this; }
InputScript& InputScript::MouseMoveBy(Vec2 d) { Add(Action::MouseDelta).point = d; return *this; }
InputScript& InputScript::MouseDown(MouseButton b) { Add(Action::MouseDown).mouseButton = b; return *this; }
InputScript& InputScript::MouseUp(MouseButton b) { Add(Action::MouseUp).mouseButton = b; return *this; }
InputScript& InputScript::Wheel(float notches) { Add(Action::Wheel).value = notches; return *this; }

InputScript& InputScript::PadConnect(int pad, std::string name) {
    Add(Action::PadConnect, pad).text = std::move(name);
    return *this;
}

InputScript& InputScript::PadDisconnect(int pad) { Add(Action::PadDisconnect, pad); return *this; }

InputScript& InputScript::PadAxisTo(int pad, PadAxis axis, float value) {
    // Holding the reference over two writes works because no other event is added between them.
    Event& e = Add(Action::PadAxis, pad);
    e.padAxis = axis;
    e.value = value;
    return *this;
}

InputScript& InputScript::PadDown(int pad, PadButton button) {
    Add(Action::PadDown, pad).padButton = button;
    return *this;
}

InputScript& InputScript::PadUp(int pad, PadButton button) {
    Add(Action::PadUp, pad).padButton = button;
    return *this;
}

InputScript& InputScript::TouchDown(int finger, Vec2 p) {
    Add(Action::TouchDown, finger).point = p;
    return *this;
}

InputScript& InputScript::TouchMove(int finger, Vec2 p) {
    Add(Action::TouchMove, finger).point = p;
    return *this;
}

InputScript& InputScript::TouchUp(int finger, Vec2 p) {
    Add(Action::TouchUp, finger).point = p;
    return *this;
}

InputScript& InputScript::SetAxis(std::string name, float value) {
    Event& e = Add(Action::Axis);
    e.text = std::move(name);
    e.value = value;
    return *this;
}

InputScript& InputScript::Press(std::string name) { Add(Action::Press).text = std::move(name); return *this; }
InputScript& InputScript::Release(std::string name) { Add(Action::Release).text = std::move(name); return *this; }
InputScript& InputScript::FocusLost() { Add(Action::FocusLost); return *this; }

// The list is sorted, so its last event has the highest frame. The -1 of an empty script is below
// any frame counted from 0, which lets InputSystem::StartFrame end it at once.
int InputScript::lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

// No position is kept between calls: the frame number alone picks the events. A frame that is
// never asked for is never fed, so the caller has to step through them one by one.
void InputScript::Apply(int frame, InputSystem& input) const {
    auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                  [](const Event& e, int f) { return e.frame < f; });
    InputDevices& d = input.devices();
    for (auto it = first; it != events_.end() && it->frame == frame; ++it) {
        const Event& e = *it;
        switch (e.action) {
            case Action::KeyDown: d.KeyDown(e.key); break;
            case Action::KeyUp: d.KeyUp(e.key); break;
            case Action::Text: d.AddText(e.text); break;
            case Action::MouseMove:
                // The motion is the distance from the pending position to the new point, so it is
                // taken before the position is moved: going from 600,360 to 640,360 feeds a motion
                // of 40,0.
                d.MouseMovedBy(e.point - d.nextMousePosition());
                d.MouseMovedTo(e.point);
                break;
            case Action::MouseDelta: d.MouseMovedBy(e.point); break;
            case Action::MouseDown: d.MouseButtonDown(e.mouseButton); break;
            case Action::MouseUp: d.MouseButtonUp(e.mouseButton); break;
            // A script's wheel value is vertical; the horizontal part is always 0.
            case Action::Wheel: d.MouseWheel({0.0f, e.value}); break;
            case Action::PadConnect: d.ConnectPad(e.id, e.text); break;
            case Action::PadDisconnect: d.DisconnectPad(e.id); break;
            case Action::PadAxis: d.PadAxisMoved(e.id, e.padAxis, e.value); break;
            case Action::PadDown: d.PadButtonDown(e.id, e.padButton); break;
            case Action::PadUp: d.PadButtonUp(e.id, e.padButton); break;
            case Action::TouchDown: d.TouchDown(e.id, e.point); break;
            case Action::TouchMove: d.TouchMoved(e.id, e.point); break;
            case Action::TouchUp: d.TouchUp(e.id, e.point); break;
            // Virtual controls go through the InputSystem rather than the devices; it registers a
            // name that has no such control yet.
            case Action::Axis: input.SetAxis(e.text, e.value); break;
            case Action::Press: input.SetButtonDown(e.text); break;
            case Action::Release: input.SetButtonUp(e.text); break;
            case Action::FocusLost: d.ReleaseAll(); break;
        }
    }
}

}  // namespace eng
