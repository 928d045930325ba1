/*
 * Makes the enemies' JSON from the commando's jointed figure, driven by a table of looks.
 * BuildEnemyBody turns a look into a FigureBuild, has BuildFigure make the figure, then swaps gear
 * nodes in place and sets the scale on the root. BuildEnemyTemplate makes a separate character
 * node that brings that body in by its prefab path. The two share only the look, so the joint
 * paths and the scale used by one must agree with the other.
 */
#include "FigureEnemies.h"

#include <algorithm>

#include "FigureJson.h"

namespace brakk::tools {

namespace {

using Json = nlohmann::ordered_json;
using eng::Color;
using eng::Vec3;

// The child of node named name, or none.
Json* Child(Json& node, const std::string& name) {
    // Indexing a node that has no "children" adds the key with a null value; looping over null
    // runs zero times, and a later push_back turns it into an array.
    for (Json& c : node["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

// Walks one child per path part: "Hips/Spine/Torso" starts its parts at 0, 5 and 11, and the last
// part, with no slash after it, ends the loop. Every part must name an existing child, since
// Child's result is followed without a check. The reference points into the tree, so it lasts only
// while the arrays above it keep their elements in place.
Json& At(Json& root, const std::string& path) {
    Json* node = &root;
    size_t from = 0;
    while (from <= path.size()) {
        size_t to = path.find('/', from);
        std::string part = path.substr(from, to == std::string::npos ? std::string::npos : to - from);
        node = Child(*node, part);
        if (to == std::string::npos) break;
        from = to + 1;
    }
    return *node;
}

// Drops direct children only, each with its whole subtree; names that aren't there are ignored.
// erase already returns the next element, so the iterator steps on only past a child that is kept.
void Remove(Json& node, std::initializer_list<const char*> names) {
    Json& children = node["children"];
    for (auto it = children.begin(); it != children.end();)
        if (std::find(names.begin(), names.end(), it->value("name", "")) != names.end())
            it = children.erase(it);
        else
            ++it;
}

// Edits the finished figure in place. The head is done before the torso because Head is an element
// of the torso's child array: erasing from or adding to that array can move it and leave the head
// reference dangling.
void Dress(const EnemyLook& look, const FigureBuild& build, Json& body) {
    auto shape = [&](const char* name, const char* mesh, SkinCell cell, Vec3 at, Vec3 size, Vec3 turn = {}) {
        return Shape(build, name, mesh, cell, at, size, turn);
    };
    float b = look.bulk;
    // Paths below the body, whose root joint is "Hips".
    Json& head = At(body, "Hips/Spine/Torso/Head");
    // The commando's headwear goes first, whatever the look wears, so that no new piece sits over
    // it. The new pieces have fixed sizes, since bulk widens only the vest and pads here.
    Remove(head, {"Bandana", "Band", "Knot"});
    Json& gear = head["children"];
    switch (look.headgear) {
        case Headgear::Helmet:
            gear.push_back(shape("Helmet", "Sphere", SkinCell::Bandana, {0, 0.235f, -0.005f}, {0.31f, 0.21f, 0.33f}));
            gear.push_back(shape("Rim", "Cylinder", SkinCell::Bandana, {0, 0.2f, -0.005f}, {0.335f, 0.02f, 0.355f}));
            break;
        case Headgear::Beret:
            gear.push_back(shape("Beret", "Sphere", SkinCell::Bandana, {0.025f, 0.27f, -0.01f}, {0.3f, 0.1f, 0.3f}, {0, 0, 12}));
            break;
        case Headgear::RiotHelmet:
            gear.push_back(shape("Helmet", "Sphere", SkinCell::Bandana, {0, 0.225f, -0.01f}, {0.33f, 0.27f, 0.35f}));
            gear.push_back(shape("Visor", "Box", SkinCell::Eyes, {0, 0.15f, 0.145f}, {0.26f, 0.12f, 0.03f}, {-8, 0, 0}));
            break;
        case Headgear::HeavyHelmet:
            gear.push_back(shape("Helmet", "Sphere", SkinCell::Bandana, {0, 0.17f, 0}, {0.34f, 0.36f, 0.35f}));
            gear.push_back(shape("Slit", "Box", SkinCell::Eyes, {0, 0.17f, 0.17f}, {0.2f, 0.035f, 0.03f}));
            break;
        case Headgear::Hair:
            gear.push_back(shape("Hair", "Sphere", SkinCell::Bandana, {0, 0.215f, -0.025f}, {0.27f, 0.2f, 0.28f}));
            gear.push_back(shape("Shades", "Box", SkinCell::Eyes, {0, 0.17f, 0.13f}, {0.2f, 0.045f, 0.03f}));
            break;
    }
    Json& torso = At(body, "Hips/Spine/Torso");
    if (look.suit) {
        Remove(torso, {"Pouches", "Strap", "Pack"});
        torso["children"].push_back(shape("Tie", "Box", SkinCell::Webbing, {0, 0.3f, 0.15f}, {0.06f, 0.3f, 0.02f}));
        torso["children"].push_back(shape("Collar", "Box", SkinCell::Skin, {0, 0.46f, 0.12f}, {0.16f, 0.05f, 0.03f}));
    }
    // The vest takes the strap's place over the chest. Its width follows the bulk: 0.54 * 1.3
    // gives 0.702 for the juggernaut.
    if (look.vest) {
        Remove(torso, {"Strap"});
        torso["children"].push_back(shape("Vest", "Box", SkinCell::Webbing, {0, 0.29f, 0.01f}, {0.54f * b, 0.38f, 0.33f}));
    }
    // Each arm is looked up afresh from the torso, because adding the vest may have moved the arms
    // within the child array.
    if (look.shoulderPads)
        for (const char* arm : {"ArmL", "ArmR"})
            At(torso, arm)["children"].push_back(
                shape("Pad", "Sphere", SkinCell::Webbing, {0, 0.01f, 0}, {0.24f * b, 0.16f, 0.24f * b}));
}

// The skin path must match the picture GenerateBrakkFigure writes for the same kind, which has
// ".png" after it.
FigureBuild BuildOf(const EnemyLook& look) {
    FigureBuild build;
    build.skin = "Textures/Enemies/" + look.kind + "_Texture";
    build.bulk = look.bulk;
    build.heldWeapon = "";  // the enemy's weapon brings its own gun
    return build;
}

// Values go into the palette by position, so their order must follow its fields. Shirt and
// trousers each fill three places: the colour, a darker 0.9 of it and a lighter 1.06, so a shirt
// red of 0.36 gives 0.324 and about 0.382.
SkinPalette Uniform(const std::string& name, Color shirt, Color trousers, Color skin, Color headgear, Color boots,
                    Color gear, Color eyes = Color(0.08f, 0.07f, 0.06f)) {
    // Plain cloth: the blotches and flecks of the camouflage painter take the ground's colour.
    return {name, shirt, shirt * 0.9f, shirt * 1.06f, trousers, trousers * 0.9f, trousers * 1.06f, skin, headgear, boots,
            gear, eyes};
}

}  // namespace

// The rows are filled by position: kind, hold, headgear, then the vest, shoulder pad and suit
// flags, then bulk, scale and palette. A hold has to be "Pistol", "Rifle" or "Rocket", the three
// that GenerateBrakkFigure writes animators for.
const std::vector<EnemyLook>& EnemyLooks() {
    auto c = [](float r, float g, float b) { return Color(r, g, b); };
    const Color skin = c(0.84f, 0.62f, 0.47f), dark = c(0.45f, 0.3f, 0.2f), boots = c(0.1f, 0.09f, 0.08f);
    // Built on the first call and kept for the program's life, so callers may hold references to
    // the looks.
    static const std::vector<EnemyLook> looks = {
        // Grey-blue fatigues and a round helmet: the rank and file.
        {"EnemySoldier", "Rifle", Headgear::Helmet, false, false, false, 1, 1,
         Uniform("", c(0.36f, 0.4f, 0.47f), c(0.3f, 0.33f, 0.39f), skin, c(0.25f, 0.29f, 0.31f), boots, c(0.2f, 0.2f, 0.2f))},
        // Sand-coloured, light and quick, a red beret.
        {"EnemyMirva", "Pistol", Headgear::Beret, false, false, false, 0.92f, 1,
         Uniform("", c(0.78f, 0.66f, 0.44f), c(0.62f, 0.52f, 0.34f), dark, c(0.75f, 0.08f, 0.08f), boots, c(0.4f, 0.3f, 0.18f))},
        // Gunmetal plate over everything, a closed helmet with a hot visor, a rocket tube; pale
        // enough to stand off the asphalt.
        {"EnemyJuggernaut", "Rocket", Headgear::HeavyHelmet, true, true, false, 1.3f, 1.08f,
         Uniform("", c(0.3f, 0.31f, 0.33f), c(0.24f, 0.25f, 0.27f), skin, c(0.36f, 0.37f, 0.4f), boots, c(0.46f, 0.47f, 0.5f),
                 c(0.95f, 0.25f, 0.05f))},
        // Olive with a tan armour vest.
        {"EnemyArmored", "Rifle", Headgear::Helmet, true, false, false, 1.1f, 1,
         Uniform("", c(0.32f, 0.36f, 0.2f), c(0.27f, 0.3f, 0.17f), dark, c(0.29f, 0.33f, 0.19f), boots, c(0.64f, 0.55f, 0.38f))},
        // A black suit, a red tie and dark glasses.
        {"EnemySuit", "Pistol", Headgear::Hair, false, false, true, 0.95f, 1,
         Uniform("", c(0.09f, 0.09f, 0.1f), c(0.08f, 0.08f, 0.09f), skin, c(0.16f, 0.11f, 0.07f), c(0.05f, 0.05f, 0.05f),
                 c(0.8f, 0.05f, 0.08f), c(0.02f, 0.02f, 0.03f))},
        // Police-blue riot gear with a visor and pads, bright enough to read on a dark street.
        {"EnemySwat", "Rifle", Headgear::RiotHelmet, true, true, false, 1.1f, 1,
         Uniform("", c(0.17f, 0.25f, 0.5f), c(0.13f, 0.19f, 0.38f), skin, c(0.12f, 0.17f, 0.32f), boots, c(0.3f, 0.35f, 0.45f),
                 c(0.25f, 0.3f, 0.35f))},
        // The boss: a general in red and gold, twice a soldier's bulk.
        {"EnemyBigBoss", "Rifle", Headgear::Beret, true, true, false, 1.35f, 1.5f,
         Uniform("", c(0.55f, 0.1f, 0.09f), c(0.15f, 0.14f, 0.14f), dark, c(0.1f, 0.1f, 0.1f), boots, c(0.85f, 0.68f, 0.2f))},
    };
    return looks;
}

// Looks with the same hold get the same path: EnemyMirva and EnemySuit both use
// "Animators/EnemyPistol".
std::string EnemyAnimatorPath(const EnemyLook& look) { return "Animators/Enemy" + look.hold; }

// The scale goes on the root after dressing, so it enlarges the gear along with the joints. It
// multiplies with the bulk: the boss's 1.35 * 1.5 makes his chest about twice as wide. At a scale
// of 1 the key is left out.
Json BuildEnemyBody(const EnemyLook& look) {
    FigureBuild build = BuildOf(look);
    Json body = BuildFigure(build);
    Dress(look, build, body);
    if (look.scale != 1) body["scale"] = Arr(Vec3{look.scale, look.scale, look.scale});
    return body;
}

// The boss is told apart by his kind alone, and gets his own character and input classes, no spine
// or bip paths, and a voice.
Json BuildEnemyTemplate(const EnemyLook& look) {
    const bool boss = look.kind == "EnemyBigBoss";
    // The body carries its scale in its own prefab and this root has none, so the capsule is
    // scaled here. Its centre is half its height, which puts its bottom at the origin: the boss
    // gets height 2.7, radius 0.6 and centre 1.35. The step offset stays 0.3 for all.
    const float s = look.scale;
    // These paths start with the name given to the body child below, then follow the figure's
    // joints, so renaming either means changing them too.
    const std::string hand = "Body/Hips/Spine/Torso/ArmR/ForearmR/HandR/Grip";
    Json character = {{"class", boss ? "Boss" : "Enemy"}, {"enabled", false},    {"characterController", "."},
                      {"characterMotor", "."},            {"controller", "."}};
    if (!boss) {
        character["spine"] = "Body/Hips/Spine";
        character["bip"] = "Body/Hips";
    }
    character["tHand"] = hand;
    Json input = boss ? Json{{"class", "CharacterBossInput"}} : Json{{"class", "CharacterEnemyInput"}, {"enemy", "."}};
    Json components = Json::array({
        {{"class", "CharacterController"},
         {"height", Round(1.8f * s)},
         {"radius", Round(0.4f * s)},
         {"center", Arr(Vec3{0, 0.9f * s, 0})},
         {"stepOffset", 0.3}},
        {{"class", "CharacterMotor"}},
        input,
        {{"class", "Animator"}, {"controller", EnemyAnimatorPath(look)}},
        character,
        {{"class", "RendererGroup"}},
    });
    Json children = Json::array();
    // The boss throws its second child at a strong death: the body comes after its voice.
    if (boss) {
        // Switched on and off by the taunts.
        Json voice = {{"class", "AudioSource"}, {"enabled", false}, {"clip", "Audio/SFX/Characters/Enemies/BossTaunt_SFX"},
                      {"spatialBlend", 1.0}, {"minDistance", 5.0}, {"maxDistance", 120.0}};
        children.push_back({{"name", "Voice"}, {"position", Arr(Vec3{0, 1.7f * s, 0})}, {"components", Json::array({voice})}});
    }
    // The prefab named here is the one BuildEnemyBody fills, written under the same stem.
    children.push_back({{"template", "Prefabs/Enemies/" + look.kind + "Body_Prefab"}, {"name", "Body"}});
    return {{"name", look.kind}, {"layer", "Enemies"}, {"components", std::move(components)}, {"children", std::move(children)}};
}

}  // namespace brakk::tools
