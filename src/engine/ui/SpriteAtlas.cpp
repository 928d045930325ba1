#include "engine/ui/SpriteAtlas.h"

#include <stb_image.h>

#include <map>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ShapeGenerator.h"

namespace eng {

SpritePtr Sprite::Missing() {
    static std::shared_ptr<SpriteAtlas> sheet;
    if (!sheet) {
        sheet = SpriteAtlas::Create("Missing");
        const Color magenta{1, 0, 1, 1};
        PixelBuffer box = shapes::RoundedRect(64, 64, 6, Color{0.25f, 0, 0.25f, 0.9f}, 5, magenta);
        // IconField must go on knowing "Cross", since the result is used without a test.
        PixelBuffer cross = *shapes::Icon("Cross", 64, magenta);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (float a = cross.Get(x, y).a; a > 0) box.Set(x, y, Color::Lerp(box.Get(x, y), cross.Get(x, y), a));
        sheet->Add("Missing", box);
    }
    return sheet->At(0);
}

SpriteAtlas::SpriteAtlas(std::string name) : name_(std::move(name)) {}

namespace {
// The transparent comparator lets FindLive search by string_view without building a string. An
// entry can outlive its atlas; lock then gives null.
std::map<std::string, std::weak_ptr<SpriteAtlas>, std::less<>>& Live() {
    static std::map<std::string, std::weak_ptr<SpriteAtlas>, std::less<>> live;
    return live;
}
}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Create(std::string name) {
    auto atlas = std::make_shared<SpriteAtlas>(name);
    // A later atlas of the same name takes over the entry; the earlier one lives on for its
    // holders but is no longer found by name.
    Live()[std::move(name)] = atlas;
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FindLive(std::string_view name) {
    auto it = Live().find(name);
    return it == Live().end() ? nullptr : it->second.lock();
}

bool SpriteAtlas::Add(std::string name, const PixelBuffer& pixels, Vec4 border) {
    auto at = page_.Allocate(pixels.width(), pixels.height());
    if (!at) {
        Log::Warning("[SpriteAtlas] No room for sprite '" + name + "' in '" + name_ + "'");
        return false;
    }
    page_.Write(*at, pixels);
    // Leaves an existing entry alone, so the first sprite of a name wins in Find. Later ones still
    // go into names_ and sprites_, which keeps their indexes matched, and can be reached with At.
    // The size is read before the push, so it is the new sprite's index.
    byName_.try_emplace(name, sprites_.size());
    names_.push_back(name);
    // name is moved last, after the map and the list have copied it. The sprite points at this
    // atlas's own page, so it is valid only while the atlas lives.
    sprites_.push_back(Sprite{std::move(name), name_, &page_, *at, border});
    return true;
}

SpritePtr SpriteAtlas::At(size_t index) const {
    if (index >= sprites_.size()) return nullptr;
    // The handle keeps the whole atlas (and its page) alive.
    return SpritePtr(shared_from_this(), &sprites_[index]);
}

SpritePtr SpriteAtlas::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : At(it->second);
}

SpritePtr SpriteAtlas::Get(std::string_view name) const {
    if (SpritePtr s = Find(name)) return s;
    Log::WarningOnce("[SpriteAtlas] No sprite '" + std::string(name) + "' in '" + name_ + "'");
    return Sprite::Missing();
}

namespace {

using nlohmann::json;

Color ColorOf(const json& e, const char* key, Color fallback) {
    if (!e.contains(key) || !e[key].is_array() || e[key].size() < 3) return fallback;
    const json& c = e[key];
    // A missing or non-numeric channel counts as 1, so [1, 0.6, 0.1] is opaque. The fallback
    // colour is used whole or not at all.
    auto f = [&](size_t i, float d) { return i < c.size() && c[i].is_number() ? c[i].get<float>() : d; };
    return {f(0, 1), f(1, 1), f(2, 1), f(3, 1)};
}

float NumberOf(const json& e, const char* key, float fallback) {
    return e.contains(key) && e[key].is_number() ? e[key].get<float>() : fallback;
}

bool SizeOf(const json& e, int& w, int& h) {
    if (!e.contains("size")) return false;
    const json& s = e["size"];
    // A single number means a square. Fractions are dropped, so 0.5 becomes 0 and is refused
    // below.
    if (s.is_number()) {
        w = h = s.get<int>();
    } else if (s.is_array() && s.size() == 2 && s[0].is_number() && s[1].is_number()) {
        w = s[0].get<int>(), h = s[1].get<int>();
    } else {
        return false;
    }
    // Anything larger would not fit a page anyway.
    return w > 0 && h > 0 && w <= 2048 && h <= 2048;
}

std::optional<PixelBuffer> LoadImageFile(const std::string& path) {
    auto file = Engine::Get().resources().Resolve(path, {".png"});
    if (!file) return std::nullopt;
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds, which the copy of w * h * 4 bytes relies on; n
    // receives the file's own channel count.
    uint8_t* data = stbi_load(file->string().c_str(), &w, &h, &n, 4);
    if (!data) return std::nullopt;
    PixelBuffer out(w, h);
    std::copy(data, data + static_cast<size_t>(w) * h * 4, out.rgba().begin());
    stbi_image_free(data);
    return out;
}

// The parts of a "Vector" entry: each names its kind by the key that holds its numbers.
std::optional<std::vector<shapes::VectorPart>> VectorParts(const json& e, Color color, std::string& problem) {
    using Kind = shapes::VectorPart::Kind;
    static const std::pair<const char*, Kind> kinds[] = {{"poly", Kind::Polygon}, {"line", Kind::Line},
                                                         {"circle", Kind::Circle}, {"ring", Kind::Ring},
                                                         {"rect", Kind::Rect}};
    if (!e.contains("parts") || !e["parts"].is_array()) return problem = "needs a \"parts\" list", std::nullopt;
    std::vector<shapes::VectorPart> parts;
    for (const json& p : e["parts"]) {
        shapes::VectorPart part;
        const json* numbers = nullptr;
        // The loop does not stop at a match, so a part with several of these keys takes the last
        // one in the table: "poly" with "rect" is a rectangle.
        for (const auto& [key, kind] : kinds)
            if (p.is_object() && p.contains(key)) {
                part.kind = kind;
                numbers = &p[key];
            }
        if (!numbers || !numbers->is_array() || numbers->size() % 2 != 0 || numbers->empty())
            return problem = "part " + std::to_string(parts.size() + 1) + " needs poly, line, rect, circle or ring numbers",
                   std::nullopt;
        std::vector<float> n;
        for (const json& v : *numbers) {
            if (!v.is_number()) return problem = "part " + std::to_string(parts.size() + 1) + " has a value that is not a number", std::nullopt;
            n.push_back(v.get<float>());
        }
        // Takes the numbers two at a time: [12, 4, 8, 6] becomes (12, 4) and (8, 6), for a rect
        // its corner and size.
        for (size_t i = 0; i + 1 < n.size(); i += 2) part.points.push_back({n[i], n[i + 1]});
        part.radius = NumberOf(p, "radius", 0);
        part.width = NumberOf(p, "width", 1);
        part.color = ColorOf(p, "color", color);
        part.cut = p.value("cut", false);
        parts.push_back(std::move(part));
    }
    return parts;
}

// Gives the entry's pixels, or none with problem set to the reason, which FromJson logs. An
// "image" key wins over "shape" and needs no size.
std::optional<PixelBuffer> BuildEntry(const json& e, std::string& problem) {
    Color color = ColorOf(e, "color", Color::White());
    if (e.contains("image")) {
        if (!e["image"].is_string()) return problem = "\"image\" must be a path", std::nullopt;
        auto img = LoadImageFile(e["image"].get<std::string>());
        if (!img) problem = "cannot read image '" + e["image"].get<std::string>() + "'";
        return img;
    }
    std::string shape = e.value("shape", "");
    int w = 0, h = 0;
    if (!SizeOf(e, w, h)) return problem = "needs a \"size\" of 1 to 2048 pixels", std::nullopt;
    if (shape == "RoundedRect")
        return shapes::RoundedRect(w, h, NumberOf(e, "radius", 0), color, NumberOf(e, "outline", 0),
                                   ColorOf(e, "outlineColor", Color::Black()));
    // Round shapes take the shorter side, so a size of [64, 32] gives a 32 by 32 sprite.
    if (shape == "Circle") return shapes::Circle(std::min(w, h), color);
    if (shape == "Ring") return shapes::Ring(std::min(w, h), NumberOf(e, "thickness", 4), color);
    if (shape == "Arrow") {
        std::string d = e.value("direction", "Up");
        ArrowDirection dir = d == "Down" ? ArrowDirection::Down
                             : d == "Left" ? ArrowDirection::Left
                             : d == "Right" ? ArrowDirection::Right
                                            : ArrowDirection::Up;
        return shapes::Arrow(w, h, dir, color);
    }
    if (shape == "Icon") {
        std::string icon = e.value("icon", "");
        auto img = shapes::Icon(icon, std::min(w, h), color);
        if (!img) problem = "unknown icon '" + icon + "'";
        return img;
    }
    if (shape == "Vignette") return shapes::Vignette(w, h, NumberOf(e, "inner", 0.5f), color);
    if (shape == "Vector") {
        auto parts = VectorParts(e, color, problem);
        if (!parts) return std::nullopt;
        Vec2 view{static_cast<float>(w), static_cast<float>(h)};
        if (e.contains("view") && e["view"].is_array() && e["view"].size() == 2 && e["view"][0].is_number() &&
            e["view"][1].is_number())
            view = {e["view"][0].get<float>(), e["view"][1].get<float>()};
        return shapes::Vector(w, h, view, *parts);
    }
    problem = "unknown shape '" + shape + "'";
    return std::nullopt;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(std::string name, std::string_view text) {
    // Made before parsing, so a broken sheet still gives an empty atlas under its name instead of
    // null.
    auto atlas = Create(name);
    // With exceptions switched off, malformed text comes back as a discarded value, tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
        Log::Error("[SpriteAtlas] '" + name + "' is not a sprite sheet (needs a \"sprites\" list)");
        return atlas;
    }
    for (const json& e : doc["sprites"]) {
        std::string spriteName = e.is_object() ? e.value("name", "") : "";
        if (spriteName.empty()) {
            Log::Error("[SpriteAtlas] '" + name + "': a sprite without a name");
            continue;
        }
        std::string problem;
        auto pixels = BuildEntry(e, problem);
        if (!pixels) {
            Log::Error("[SpriteAtlas] '" + name + "', sprite '" + spriteName + "': " + problem);
            continue;
        }
        float b = NumberOf(e, "border", 0);
        // Add logs a full page itself, so its result is not tested and the loop goes on with the
        // next entry.
        atlas->Add(spriteName, *pixels, {b, b, b, b});
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
    Resources& res = Engine::Get().resources();
    return res.Cached<SpriteAtlas>(path, [&]() -> std::shared_ptr<SpriteAtlas> {
        auto text = res.LoadText(path);
        if (!text) {
            Log::Error("[SpriteAtlas] Sprite sheet not found: " + std::string(path));
            return Create(std::string(path));
        }
        return FromJson(std::string(path), *text);
    });
}

}  // namespace eng
