#pragma once
// Everything brakk-figure writes below content/, by resource path: the commando's body, his
// guns, his animator set-up and his skins, and the enemies' templates, bodies, skins and set-ups.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "FigureSkins.h"

namespace brakk::tools {

struct FigureFiles {
    std::vector<std::pair<std::string, nlohmann::ordered_json>> documents;  // "Animators/Brakk.json"
    std::vector<std::pair<std::string, SkinPicture>> pictures;             // "Textures/Brakk/Brakk_Texture.png"
};

FigureFiles GenerateBrakkFigure();
// A document as it is written to its file.
std::string DocumentText(const nlohmann::ordered_json& document);

}  // namespace brakk::tools
