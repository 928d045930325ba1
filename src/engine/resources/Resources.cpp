/*
 * Turns resource paths into files below the content roots and loads text or parsed templates from
 * them. Loads go through Resolve, which refuses paths that leave the roots; templates are then
 * kept in the cache under the path as it was asked for.
 */
#include "engine/resources/Resources.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextFile.h"

namespace eng {

Resources::Resources(std::vector<std::string> roots) : roots_(std::move(roots)) {}
Resources::~Resources() = default;

// Judges the text of the path alone. Whole parts are compared, so "a..b" passes, while "A/../B" is
// refused although it would end up inside.
bool Resources::StaysInside(std::string_view path) {
    std::filesystem::path rel(path);
    if (path.empty() || rel.is_absolute() || rel.has_root_name()) return false;
    for (const auto& part : rel)
        if (part == "..") return false;
    return true;
}

// Earlier roots win, even when they match by extension and a later root has the exact name.
std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::initializer_list<std::string_view> extensions) const {
    if (!StaysInside(path)) return std::nullopt;
    std::filesystem::path rel(path);
    for (const auto& root : roots_) {
        std::filesystem::path base = std::filesystem::path(root) / rel;
        std::error_code ec;
        if (std::filesystem::is_regular_file(base, ec)) return base;
        for (std::string_view ext : extensions) {
            std::filesystem::path p = base;
            // Appends instead of replacing: "Tank.v2" becomes "Tank.v2.json".
            p += std::string(ext);
            if (std::filesystem::is_regular_file(p, ec)) return p;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto file = Resolve(path, {".txt", ".json"});
    if (!file) return std::nullopt;
    return ReadTextFile(*file);
}

// Null means no such file. Neither null nor a throw fills the cache, so the next call tries again.
std::shared_ptr<const Template> Resources::LoadTemplateOrThrow(std::string_view path) {
    return Cached<const Template>(path, [&]() -> std::shared_ptr<const Template> {
        auto file = Resolve(path, {".json"});
        if (!file) return nullptr;
        auto text = ReadTextFile(*file);
        if (!text) throw ContentError(std::string(path) + ": cannot be read");
        return std::make_shared<const Template>(Template::Parse(*text, std::string(path)));
    });
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    try {
        auto t = LoadTemplateOrThrow(path);
        if (!t) Log::Warning("[Resources] no template '" + std::string(path) + "'");
        return t;
    } catch (const ContentError& e) {
        Log::Error(std::string("[Resources] ") + e.what());
        return nullptr;
    }
}

}  // namespace eng
