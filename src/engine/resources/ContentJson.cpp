#include "engine/resources/ContentJson.h"

#include <algorithm>
#include <vector>

#include "engine/resources/ContentError.h"

namespace eng {

namespace {

// Reads the text again after a failed parse, keeping track of the objects and keys it is inside,
// to say where the fault is.
class FaultLocator {
public:
    using Exception = Json::exception;

    bool null() { return Done(); }
    bool boolean(bool) { return Done(); }
    bool number_integer(Json::number_integer_t) { return Done(); }
    bool number_unsigned(Json::number_unsigned_t) { return Done(); }
    bool number_float(Json::number_float_t, const std::string&) { return Done(); }
    bool binary(Json::binary_t&) { return Done(); }
    bool string(std::string& s) {
        if (!stack_.empty() && stack_.back().object) {
            Frame& f = stack_.back();
            if (f.key == "name" && f.name.empty()) f.name = s;
            if (f.key == "class" && f.cls.empty()) f.cls = s;
        }
        return Done();
    }
    bool start_object(std::size_t) {
        stack_.push_back(Frame{true, {}, {}, {}});
        return true;
    }
    bool key(std::string& k) {
        stack_.back().key = k;
        return true;
    }
    bool end_object() { return End(); }
    bool start_array(std::size_t) {
        stack_.push_back(Frame{false, {}, {}, {}});
        return true;
    }
    bool end_array() { return End(); }
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        failed_ = true;
        position_ = position;
        problem_ = Problem(e, token);
        return false;
    }

    bool failed() const { return failed_; }
    std::size_t position() const { return position_; }
    const std::string& problem() const { return problem_; }

    // "object 'A/B': component 'C': field 'f': " for the place reading stopped; a field inside a
    // field's value adds its own "field '...'".
    std::string Place(const std::string& rootName) const {
        std::string objects, component, fields;
        for (size_t i = 0; i < stack_.size(); ++i) {
            const Frame& f = stack_[i];
            if (!f.object) continue;
            std::string name = !f.name.empty() ? f.name : i == 0 ? rootName : std::string();
            if (!name.empty()) objects += (objects.empty() ? "" : "/") + name;
            if (!f.cls.empty()) component = f.cls;
            if (!name.empty() || !f.cls.empty()) fields.clear();
            if (!f.key.empty()) fields += "field '" + f.key + "': ";
        }
        std::string place;
        if (!objects.empty()) place += "object '" + objects + "': ";
        if (!component.empty()) place += "component '" + component + "': ";
        return place + fields;
    }

private:
    struct Frame {
        bool object;
        std::string key, name, cls;
    };

    static std::string Problem(const Exception& e, const std::string& token) {
        // Numbers beyond a double: the library's own words name neither the limit nor the field.
        if (e.id == 406) return "the number " + token + " is too large";
        std::string m = e.what();
        if (size_t b = m.find("] "); m.rfind("[json.exception.", 0) == 0 && b != std::string::npos) m.erase(0, b + 2);
        // The line and column are said once, in front.
        if (m.rfind("parse error", 0) == 0)
            if (size_t c = m.find(": "); c != std::string::npos) m.erase(0, c + 2);
        return m;
    }

    // A value read in full: its key no longer tells where reading is.
    bool Done() {
        if (!stack_.empty() && stack_.back().object) stack_.back().key.clear();
        return true;
    }
    bool End() {
        stack_.pop_back();
        return Done();
    }

    std::vector<Frame> stack_;
    bool failed_ = false;
    std::size_t position_ = 0;
    std::string problem_;
};

}  // namespace

Json ParseContentJson(const std::string& text, const std::string& fileName, const std::string& rootName) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        FaultLocator locator;
        Json::sax_parse(text, &locator);
        if (!locator.failed()) throw ContentError(fileName + ": not valid JSON: " + e.what());
        size_t end = std::min(locator.position(), text.size());
        long line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
        throw ContentError(fileName + ":" + std::to_string(line) + ": " + locator.Place(rootName) +
                           "not valid JSON: " + locator.problem());
    }
}

}  // namespace eng
