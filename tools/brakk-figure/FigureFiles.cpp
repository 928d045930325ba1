/*
 * Gathers the whole generated set in memory, JSON documents and painted skins, each paired with
 * its relative path. Nothing is written to disk here.
 */
#include "FigureFiles.h"

#include "FigureAnimator.h"
#include "FigureEnemies.h"
#include "FigureRig.h"
#include "FigureWeapons.h"

namespace brakk::tools {

FigureFiles GenerateBrakkFigure() {
    FigureBuild build;
    FigureFiles files;
    files.documents.emplace_back("Prefabs/Brakk/BrakkBody_Prefab.json", BuildFigure(build));
    // The guns are taken by plain reference so that each model can be moved out instead of copied.
    for (WeaponModel& gun : BuildWeapons())
        files.documents.emplace_back("Prefabs/Weapons/" + gun.name + "_Prefab.json", std::move(gun.model));
    files.documents.emplace_back("Animators/Brakk.json", BrakkAnimator(build));
    for (const SkinPalette& skin : BrakkSkins())
        files.pictures.emplace_back("Textures/Brakk/Brakk" + skin.name + "_Texture.png", PaintSkin(skin));
    // Each look yields two documents and a picture; the template refers to the body by path, so
    // their names must stay in step.
    for (const EnemyLook& look : EnemyLooks()) {
        files.documents.emplace_back("Prefabs/Enemies/" + look.kind + "_Prefab.json", BuildEnemyTemplate(look));
        files.documents.emplace_back("Prefabs/Enemies/" + look.kind + "Body_Prefab.json", BuildEnemyBody(look));
        files.pictures.emplace_back("Textures/Enemies/" + look.kind + "_Texture.png", PaintSkin(look.palette));
    }
    // The body's proportions below the shoulders are every enemy's, so one set-up serves each hold.
    for (const char* hold : {"Pistol", "Rifle", "Rocket"})
        files.documents.emplace_back(std::string("Animators/Enemy") + hold + ".json", EnemyAnimator(build, hold));
    return files;
}

// Indents by one space and ends with a newline. Keys keep the order they were added in, so equal
// documents give equal text.
std::string DocumentText(const nlohmann::ordered_json& document) { return document.dump(1) + "\n"; }

}  // namespace brakk::tools
