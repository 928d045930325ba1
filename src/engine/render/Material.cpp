/*
 * Builds materials in code; Default makes its grey one on the first call and hands that same
 * object to every caller, so edits to it show everywhere.
 */
#include "engine/render/Material.h"

namespace eng {

MaterialPtr Material::Make(Color c, bool lit, BlendMode blend) {
    auto m = std::make_shared<Material>(c);
    m->lit = lit;
    m->blend = blend;
    return m;
}

MaterialPtr Material::Default() {
    static MaterialPtr standard = [] {
        auto m = std::make_shared<Material>(Color(0.8f, 0.8f, 0.8f, 1));
        m->name = "Default";
        return m;
    }();
    return standard;
}

}  // namespace eng
