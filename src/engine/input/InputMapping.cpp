/*
 * Parses the controls file into a list of bindings, one for each valid section, in file order.
 * Parse cuts the text into lines and feeds them to a Parser, which keeps one section open, fills
 * it from the settings that follow and closes it at the next header or at Finish. Faulty lines are
 * logged with their source and skipped, so one mistake does not cost the rest of the file.
 * Sections that share a name stay separate entries.
 */
#include "engine/input/InputMapping.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/log/Log.h"
#include "engine/resources/TextFile.h"

namespace eng {

namespace {

// The cast matters because isspace is undefined for negative char values, which UTF-8 bytes can
// be. Trimming also removes the '\r' of Windows line ends.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Expects a trimmed, lower-case name, which List provides.
std::optional<AnalogControl> AnalogFromName(std::string_view name) {
    if (name == "mouse x") return AnalogControl{AnalogControl::Kind::MouseX};
    if (name == "mouse y") return AnalogControl{AnalogControl::Kind::MouseY};
    if (name == "mouse wheel") return AnalogControl{AnalogControl::Kind::Wheel};
    if (auto a = PadAxisFromName(name)) return AnalogControl{AnalogControl::Kind::Pad, *a};
    return std::nullopt;
}

std::optional<float> ParseFloat(std::string_view s) {
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be one finite number: "2x" stops early, an empty value fails to parse,
    // and "inf" parses but is turned down.
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> ParseBool(std::string_view s) {
    std::string v = Lower(s);
    if (v == "yes" || v == "true" || v == "on") return true;
    if (v == "no" || v == "false" || v == "off") return false;
    return std::nullopt;
}

// Holds only a view of the source name, so that string must outlive the parser. The bindings own
// their strings and do not depend on the text.
class Parser {
public:
    Parser(std::string_view source) : source_(source) {}

    void Line(int number, std::string_view line) {
        line_ = number;
        // A '#' starts a comment anywhere in the line, so neither section names nor values can
        // contain one.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) return;
        if (line.front() == '[') {
            Section(line);
            return;
        }
        // True before the first header and also after a bad one, so settings below a broken header
        // are reported and not added to the previous section.
        if (!current_) {
            Warn("setting outside a section");
            return;
        }
        auto eq = line.find('=');
        if (eq == std::string_view::npos) {
            Warn("expected 'setting = value'");
            return;
        }
        // Splits at the first '='. The setting's name ignores case, while the value is passed on
        // as written.
        Setting(Lower(Trim(line.substr(0, eq))), Trim(line.substr(eq + 1)));
    }

    std::vector<InputBinding> Finish() {
        // The last section has no header after it to close it.
        Close();
        return std::move(bindings_);
    }

private:
    void Warn(std::string_view what) {
        Log::Warning("[Input] " + std::string(source_) + ":" + std::to_string(line_) + ": " + std::string(what));
    }

    void Section(std::string_view line) {
        Close();
        if (line.back() != ']' || Trim(line.substr(1, line.size() - 2)).empty()) {
            Warn("bad section header");
            return;
        }
        current_ = InputBinding{};
        // Case is kept here, unlike in setting and control names: "[ Jump ]" gives "Jump".
        current_->name = std::string(Trim(line.substr(1, line.size() - 2)));
        sensitivity_.reset();
        gravity_.reset();
        sectionLine_ = line_;
    }

    // Finishes the open section, if there is one. Defaults wait until here because sensitivity
    // depends on whether the section has axes, and an axis line may come after other settings:
    // unset, it becomes 1 for axes and 1000 for buttons.
    void Close() {
        if (!current_) return;
        InputBinding& b = *current_;
        if (b.analog() && (!b.negative.empty() || !b.positive.empty())) {
            line_ = sectionLine_;
            Warn("section '" + b.name + "' mixes buttons and axes; the buttons are ignored");
            b.negative.clear();
            b.positive.clear();
        }
        b.sensitivity = sensitivity_.value_or(b.analog() ? 1.0f : 1000.0f);
        b.gravity = gravity_.value_or(1000.0f);
        bindings_.push_back(std::move(b));
        // An optional stays engaged after its value is moved out, so without the reset a second
        // Close would add an emptied binding.
        current_.reset();
    }

    // Splits at commas and looks up each name in lower case. Empty items are skipped and unknown
    // ones only warned about, so "space,, foo, pad a" still yields two controls.
    template <class T, class F>
    std::vector<T> List(std::string_view value, F fromName) {
        std::vector<T> out;
        while (!value.empty()) {
            auto comma = value.find(',');
            std::string name = Lower(Trim(value.substr(0, comma)));
            value = comma == std::string_view::npos ? std::string_view{} : value.substr(comma + 1);
            if (name.empty()) continue;
            if (auto c = fromName(name))
                out.push_back(*c);
            else
                Warn("unknown control '" + name + "'");
        }
        return out;
    }

    // On bad or out-of-range input the target stays untouched, so an earlier valid line or the
    // default still holds.
    void Number(std::string_view value, std::optional<float>& into, float lo, float hi) {
        auto v = ParseFloat(value);
        if (!v || *v < lo || *v > hi) {
            Warn("bad number '" + std::string(value) + "'");
            return;
        }
        into = *v;
    }

    void Flag(std::string_view value, bool& into) {
        if (auto v = ParseBool(value))
            into = *v;
        else
            Warn("expected yes or no, got '" + std::string(value) + "'");
    }

    // Control and axis lines add to what the section already has, so a long list can be spread
    // over several lines. For the other settings the last valid line wins.
    void Setting(const std::string& key, std::string_view value) {
        InputBinding& b = *current_;
        if (key == "negative" || key == "positive") {
            auto controls = List<InputControl>(value, InputControl::FromName);
            auto& into = key == "negative" ? b.negative : b.positive;
            into.insert(into.end(), controls.begin(), controls.end());
        } else if (key == "axis") {
            auto axes = List<AnalogControl>(value, AnalogFromName);
            b.axes.insert(b.axes.end(), axes.begin(), axes.end());
        } else if (key == "sensitivity") {
            Number(value, sensitivity_, 0.0f, 1e6f);
        } else if (key == "gravity") {
            Number(value, gravity_, 0.0f, 1e6f);
        } else if (key == "dead") {
            std::optional<float> dead;
            // The limit stays below 1 so that some range is left above the dead zone to stretch.
            Number(value, dead, 0.0f, 0.99f);
            if (dead) b.deadZone = *dead;
        } else if (key == "snap") {
            Flag(value, b.snap);
        } else if (key == "invert") {
            Flag(value, b.invert);
        } else {
            Warn("unknown setting '" + key + "'");
        }
    }

    std::string_view source_;
    int line_ = 0, sectionLine_ = 0;
    std::optional<InputBinding> current_;
    std::optional<float> sensitivity_, gravity_;
    std::vector<InputBinding> bindings_;
};

}  // namespace

// Tries keys, then mouse buttons, then pad buttons; a name known to more than one would go to the
// first.
std::optional<InputControl> InputControl::FromName(std::string_view name) {
    if (auto k = KeyFromName(name)) return InputControl::Of(*k);
    if (auto m = MouseButtonFromName(name)) return InputControl::Of(*m);
    if (auto p = PadButtonFromName(name)) return InputControl::Of(*p);
    return std::nullopt;
}

std::string_view InputControl::Name() const {
    // The code means nothing without the kind, since the three enums use overlapping numbers.
    switch (kind) {
        case Kind::Key: return KeyName(static_cast<Key>(code));
        case Kind::Mouse: return MouseButtonName(static_cast<MouseButton>(code));
        case Kind::Pad: return PadButtonName(static_cast<PadButton>(code));
    }
    return "none";
}

InputMapping InputMapping::Parse(std::string_view text, std::string_view source) {
    Parser parser(source);
    int number = 0;
    while (!text.empty()) {
        auto nl = text.find('\n');
        parser.Line(++number, text.substr(0, nl));
        // Without a newline the rest was the last line, and emptying the text ends the loop. A
        // final newline adds no extra line.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    }
    InputMapping mapping;
    mapping.bindings_ = parser.Finish();
    return mapping;
}

InputMapping InputMapping::Load(const std::string& path) {
    auto text = ReadTextFile(path);
    // An unreadable file is not fatal: the caller gets a mapping without bindings, and the warning
    // is the only sign of it.
    if (!text) {
        Log::Warning("[Input] Cannot read the controls file " + path + "; every input name reads 0");
        return {};
    }
    return Parse(*text, path);
}

}  // namespace eng
