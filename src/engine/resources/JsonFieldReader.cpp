/*
 * Fills declared fields from one JSON object: the visited class names its fields, and each visit
 * looks up its key, checks kind and range and then writes the value. A key that is absent leaves
 * its field as it was. Take notes the keys that were asked for, so CheckAllKeysUsed has to run
 * after the visiting to find the ones left over. Records and list elements get a nested reader
 * with a longer context, so an error tells the whole way down to the value. Paths of references
 * are handed to the caller's sink instead of being resolved here.
 */
#include "engine/resources/JsonFieldReader.h"

#include <cmath>
#include <limits>

#include "engine/resources/ContentError.h"

namespace eng {

namespace {
// A number a float cannot hold would turn into infinity and spread through every sum it enters.
bool FitsFloat(const Json& j) {
    // Compared as a double, before narrowing: 1e39 is a valid double but lies above the float
    // limit of about 3.4e38.
    double d = j.get<double>();
    return std::fabs(d) <= std::numeric_limits<float>::max();
}
}  // namespace

// The JSON object is held by reference and must outlive the reader. Ignored keys start out as
// used, which keeps CheckAllKeysUsed from reporting them.
JsonFieldReader::JsonFieldReader(const Json& object, std::string context, RefSink refs,
                                 std::set<std::string> ignoredKeys)
    : object_(object), context_(std::move(context)), refs_(std::move(refs)), used_(std::move(ignoredKeys)) {}

void JsonFieldReader::Fail(std::string_view name, const std::string& problem) const {
    throw ContentError(context_ + ": field '" + std::string(name) + "': " + problem);
}

// Null means the key is absent. A JSON null counts as present, so it reaches the caller's check of
// the kind and is refused by fields other than references.
const Json* JsonFieldReader::Take(std::string_view name) {
    std::string key(name);
    auto it = object_.find(key);
    if (it == object_.end()) return nullptr;
    used_.insert(key);
    return &*it;
}

void JsonFieldReader::CheckAllKeysUsed() const {
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!used_.count(it.key())) throw ContentError(context_ + ": field '" + it.key() + "': no such field");
}

// Checks the count before the elements, so callers may index up to minCount - 1 without a test.
// With 3 and 4 the message reads "an array of 3 to 4 numbers", with 3 and 3 "an array of 3
// numbers".
std::vector<float> JsonFieldReader::Numbers(std::string_view name, const Json& j, size_t minCount,
                                            size_t maxCount) const {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        Fail(name, "expected an array of " + std::to_string(minCount) +
                       (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
    std::vector<float> out;
    for (const auto& e : j) {
        if (!e.is_number()) Fail(name, "expected numbers");
        if (!FitsFloat(e)) Fail(name, "out of range");
        out.push_back(e.get<float>());
    }
    return out;
}

void JsonFieldReader::Visit(std::string_view name, bool& v) {
    if (const Json* j = Take(name)) {
        if (!j->is_boolean()) Fail(name, "expected true or false");
        v = j->get<bool>();
    }
}

void JsonFieldReader::Visit(std::string_view name, int& v) {
    if (const Json* j = Take(name)) {
        // The test goes by value, not by notation: 3.0 passes as 3, while 3.5 fails.
        if (!j->is_number() || std::floor(j->get<double>()) != j->get<double>()) Fail(name, "expected a whole number");
        const double d = j->get<double>();
        // Must come before the cast, because converting a double outside the range of int is
        // undefined.
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) Fail(name, "out of range");
        v = static_cast<int>(d);
    }
}

void JsonFieldReader::Visit(std::string_view name, float& v) {
    if (const Json* j = Take(name)) {
        if (!j->is_number()) Fail(name, "expected a number");
        if (!FitsFloat(*j)) Fail(name, "out of range");
        v = j->get<float>();
    }
}

void JsonFieldReader::Visit(std::string_view name, std::string& v) {
    if (const Json* j = Take(name)) {
        if (!j->is_string()) Fail(name, "expected a string");
        v = j->get<std::string>();
    }
}

void JsonFieldReader::Visit(std::string_view name, std::vector<std::string>& v) {
    if (const Json* j = Take(name)) {
        if (!j->is_array()) Fail(name, "expected an array of strings");
        // The array replaces what the field held before instead of adding to it.
        v.clear();
        for (const auto& e : *j) {
            if (!e.is_string()) Fail(name, "expected an array of strings");
            v.push_back(e.get<std::string>());
        }
    }
}

void JsonFieldReader::Visit(std::string_view name, std::vector<bool>& v) {
    if (const Json* j = Take(name)) {
        if (!j->is_array()) Fail(name, "expected an array of true or false");
        v.clear();
        for (const auto& e : *j) {
            if (!e.is_boolean()) Fail(name, "expected an array of true or false");
            v.push_back(e.get<bool>());
        }
    }
}

void JsonFieldReader::Visit(std::string_view name, Vec2& v) {
    if (const Json* j = Take(name)) {
        auto n = Numbers(name, *j, 2, 2);
        v = {n[0], n[1]};
    }
}

void JsonFieldReader::Visit(std::string_view name, Vec3& v) {
    if (const Json* j = Take(name)) {
        auto n = Numbers(name, *j, 3, 3);
        v = {n[0], n[1], n[2]};
    }
}

void JsonFieldReader::Visit(std::string_view name, Vec4& v) {
    if (const Json* j = Take(name)) {
        auto n = Numbers(name, *j, 4, 4);
        v = {n[0], n[1], n[2], n[3]};
    }
}

void JsonFieldReader::Visit(std::string_view name, Quat& v) {
    // Rotations are written as Euler angles in degrees.
    if (const Json* j = Take(name)) {
        // Three numbers are required, so a quaternion written out with four components is refused.
        auto n = Numbers(name, *j, 3, 3);
        v = Quat::Euler(n[0], n[1], n[2]);
    }
}

void JsonFieldReader::Visit(std::string_view name, Color& v) {
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_string()) {
        std::string s = j->get<std::string>();
        // Seven characters are '#' and three pairs of digits, nine add a pair for alpha.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail(name, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        auto byte = [&](size_t at) {
            try {
                return static_cast<uint8_t>(std::stoul(s.substr(at, 2), nullptr, 16));
            } catch (const std::exception&) {
                Fail(name, "bad hexadecimal colour");
            }
        };
        // "#FF8000" gives the bytes 255, 128 and 0, with alpha 255 because the last pair is
        // absent.
        v = Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
        return;
    }
    // Array components are taken as they stand, not divided by 255, and alpha defaults to 1.
    auto n = Numbers(name, *j, 3, 4);
    v = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

void JsonFieldReader::VisitEnum(std::string_view name, int& value, const EnumInfo& info) {
    if (const Json* j = Take(name)) {
        if (!j->is_string()) Fail(name, "expected one of the names of the enumeration");
        auto v = info.Value(j->get<std::string>());
        if (!v) Fail(name, "'" + j->get<std::string>() + "' is not a member of the enumeration");
        value = *v;
    }
}

void JsonFieldReader::VisitMask(std::string_view name, LayerMask& mask) {
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_array()) {
        // Collected in a local so that a bad name further on leaves the field untouched. An empty
        // list gives 0, no layer.
        LayerMask m = 0;
        for (const auto& e : *j) {
            // An element that is not a string becomes -1 too, so it fails with the same message as
            // an unknown name.
            int layer = e.is_string() ? Layers::NameToLayer(e.get<std::string>()) : -1;
            if (layer < 0) Fail(name, "expected layer names, not " + e.dump());
            m |= Layers::Mask(layer);
        }
        mask = m;
        return;
    }
    if (!j->is_number() || std::floor(j->get<double>()) != j->get<double>())
        Fail(name, "expected a whole number or a list of layer names");
    const double d = j->get<double>();
    // The range joins the signed and the unsigned 32-bit one, from -2147483648 to 4294967295.
    if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<uint32_t>::max()) Fail(name, "out of range");
    // Negative numbers pass through int32_t, since converting a negative double straight to an
    // unsigned type is undefined; -2 becomes 0xFFFFFFFE.
    mask = d < 0 ? static_cast<LayerMask>(static_cast<int32_t>(d)) : static_cast<LayerMask>(d);
}

void JsonFieldReader::VisitRef(std::string_view name, RefBase& ref, const RefType& type) {
    if (const Json* j = Take(name)) {
        if (j->is_null()) {
            ref.Reset();
            return;
        }
        if (!j->is_string()) Fail(name, "expected the path of an object of this file");
        // Without a sink a reference may still be absent or null, but a path has nowhere to go.
        if (!refs_) Fail(name, "references cannot be set here");
        // The place is passed along as text, so that a path which fails to resolve later can still
        // be reported with its field.
        refs_(ref, type, j->get<std::string>(), context_ + ": field '" + std::string(name) + "'");
    }
}

void JsonFieldReader::VisitTemplate(std::string_view name, TemplateRef& ref) {
    if (const Json* j = Take(name)) {
        if (!j->is_string()) Fail(name, "expected a template path");
        // The path is stored without looking for the file, so a wrong one is not noticed here.
        ref.path = j->get<std::string>();
    }
}

void JsonFieldReader::VisitRecord(std::string_view name, RecordAccess& record) {
    if (const Json* j = Take(name)) {
        if (!j->is_object()) Fail(name, "expected an object");
        // The inner reader has its own set of used keys, so unknown keys of the record must be
        // checked here; the outer reader sees just the record's name.
        JsonFieldReader inner(*j, context_ + ": field '" + std::string(name) + "'", refs_);
        record.Visit(inner);
        inner.CheckAllKeysUsed();
    }
}

void JsonFieldReader::VisitList(std::string_view name, ListAccess& list) {
    const Json* j = Take(name);
    if (!j) return;
    if (!j->is_array()) Fail(name, "expected an array");
    // The list takes the array's length before any element is visited, so there is a slot for each
    // index.
    list.Resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
        // Elements are visited under the empty name.
        Json wrapper = Json::object();
        wrapper[""] = (*j)[i];
        // The index becomes part of the context, as in "field 'wheels[2]'". The reader refers to
        // the wrapper, which therefore has to live until VisitElement returns.
        JsonFieldReader inner(wrapper, context_ + ": field '" + std::string(name) + "[" + std::to_string(i) + "]'",
                              refs_);
        list.VisitElement(i, inner);
    }
}

// For vectors read outside a field visit; the context must already name the place. The size is
// tested first, so j[0] to j[2] exist when they are read.
Vec3 JsonToVec3(const Json& j, const std::string& context) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        throw ContentError(context + ": expected an array of 3 numbers");
    if (!FitsFloat(j[0]) || !FitsFloat(j[1]) || !FitsFloat(j[2])) throw ContentError(context + ": out of range");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

}  // namespace eng
