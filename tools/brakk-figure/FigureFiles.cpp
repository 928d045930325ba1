#include "FigureFiles.h"

#include "FigureAnimator.h"
#include "FigureRig.h"
#include "FigureWeapons.h"

namespace brakk::tools {

FigureFiles GenerateBrakkFigure() {
    FigureBuild build;
    FigureFiles files;
    files.documents.emplace_back("Prefabs/Brakk/BrakkBody_Prefab.json", BuildFigure(build));
    for (WeaponModel& gun : BuildWeapons())
        files.documents.emplace_back("Prefabs/Weapons/" + gun.name + "_Prefab.json", std::move(gun.model));
    files.documents.emplace_back("Animators/Brakk.json", BrakkAnimator(build));
    for (const SkinPalette& skin : BrakkSkins())
        files.pictures.emplace_back("Textures/Brakk/Brakk" + skin.name + "_Texture.png", PaintSkin(skin));
    return files;
}

std::string DocumentText(const nlohmann::ordered_json& document) { return document.dump(1) + "\n"; }

}  // namespace brakk::tools
