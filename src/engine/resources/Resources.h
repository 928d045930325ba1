#pragma once
// Resources by path below the content roots ("Prefabs/Vehicles/Tank_Prefab"), parsed once and cached.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace eng {

class Template;

class Resources {
public:
    explicit Resources(std::vector<std::string> roots);
    ~Resources();

    const std::vector<std::string>& roots() const { return roots_; }
    // Whether a resource path stays below the roots: relative, and never climbing with "..".
    static bool StaysInside(std::string_view path);
    // The file for a resource path, trying the path as given and then with each extension.
    std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                 std::initializer_list<std::string_view> extensions = {}) const;
    bool Exists(std::string_view path, std::initializer_list<std::string_view> extensions = {}) const {
        return Resolve(path, extensions).has_value();
    }
    // A text file (".txt", ".json" or as named); none when missing.
    std::optional<std::string> LoadText(std::string_view path) const;
    // A template (".json"); none and one log line when missing or broken.
    std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    // Like LoadTemplate, but a broken file throws ContentError.
    std::shared_ptr<const Template> LoadTemplateOrThrow(std::string_view path);

    // A cache for any kind of resource: load runs once per key and type; a null result is not kept.
    template <class T, class Load>
    std::shared_ptr<T> Cached(std::string_view key, Load&& load) {
        auto& slot = cache_[{std::type_index(typeid(T)), std::string(key)}];
        if (slot) return std::static_pointer_cast<std::remove_const_t<T>>(slot);
        std::shared_ptr<T> value = load();
        if (value) slot = std::const_pointer_cast<std::remove_const_t<T>>(value);
        return value;
    }
    void ClearCache() { cache_.clear(); }

private:
    std::vector<std::string> roots_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
};

}  // namespace eng
