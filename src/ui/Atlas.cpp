/*
 * Loads a sprite sheet into two parallel lists: the sprite at an index belongs to the name at that
 * index. Lookups scan the names from the front, so both lists must stay equally long and in the
 * same order.
 */
#include "ui/Atlas.h"

#include "engine/log/Log.h"
#include "engine/ui/SpriteAtlas.h"

namespace brakk {

Atlas::Atlas(const std::string& spritesheet) : sheet_(spritesheet) {
    auto sheet = eng::SpriteAtlas::Load(spritesheet);
    for (size_t i = 0; i < sheet->size(); ++i) {
        sprites.push_back(sheet->At(i));
        names.push_back(sheet->names()[i]);
    }
}

eng::SpritePtr Atlas::Get(const std::string& name) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return sprites[i];
    return nullptr;
}

eng::SpritePtr Atlas::Shown(const std::string& name) const {
    if (eng::SpritePtr s = Get(name)) return s;
    eng::Log::WarningOnce("[Atlas] No sprite '" + name + "' in '" + sheet_ + "'");
    return eng::Sprite::Missing();
}

}  // namespace brakk
