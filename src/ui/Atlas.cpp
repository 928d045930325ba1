#include "ui/Atlas.h"

#include "engine/log/Log.h"
#include "engine/ui/ShapeGenerator.h"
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
    return Placeholder();
}

eng::SpritePtr Atlas::Placeholder() {
    static std::shared_ptr<eng::SpriteAtlas> sheet;
    if (!sheet) {
        sheet = eng::SpriteAtlas::Create("Placeholder");
        const eng::Color magenta{1, 0, 1, 1};
        eng::PixelBuffer box = eng::shapes::RoundedRect(64, 64, 6, eng::Color{0.25f, 0, 0.25f, 0.9f}, 5, magenta);
        eng::PixelBuffer cross = *eng::shapes::Icon("Cross", 64, magenta);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (cross.Get(x, y).a > 0) box.Set(x, y, eng::Color::Lerp(box.Get(x, y), cross.Get(x, y), cross.Get(x, y).a));
        sheet->Add("Placeholder", box);
    }
    return sheet->At(0);
}

}  // namespace brakk
