#pragma once
// The JSON text of a content file (templates, scenes, animator set-ups): any fault the JSON
// library finds becomes one ContentError naming the file, the line, the object and the field.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::ordered_json;

// rootName names the top object when the file gives it no "name" (a template is named after its
// file); objects below are named by their own "name" and components by their "class".
Json ParseContentJson(const std::string& text, const std::string& fileName, const std::string& rootName = {});

}  // namespace eng
