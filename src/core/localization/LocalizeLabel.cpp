/*
 * Fills one component per object, looked for in the order text, image, raw image. The lookups pass
 * the object along, so that it is registered for the refresh on a language change.
 */
#include "core/localization/LocalizeLabel.h"

#include "core/localization/Localization.h"
#include "engine/app/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace brakk {

BRAKK_COMPONENT(LocalizeLabel, eng::Component);

void LocalizeLabel::LoadKey() {
    eng::GameObject& self = gameObject();
    if (auto* text = self.GetComponent<eng::Text>()) {
        text->SetText(Localization::Get(self, Key));
        return;
    }
    auto* image = self.GetComponent<eng::Image>();
    auto* rawImage = image ? nullptr : self.GetComponent<eng::RawImage>();
    if (!image && !rawImage) return;
    // The folder text has to end in its own "/", because the two texts are simply joined: "UI/"
    // and "Flags/en" give sheet "UI/Flags" and sprite "en".
    filePath = Localization::Get(self, "FilePath");
    std::string path = filePath + Localization::Get(self, Key);
    if (image) {
        // A sprite path names its sheet and, after the last "/", the sprite.
        size_t slash = path.rfind('/');
        if (slash == std::string::npos) {
            image->SetSprite(nullptr);
            return;
        }
        image->SetSprite(path.substr(0, slash), path.substr(slash + 1));
        return;
    }
    eng::Engine* engine = eng::Engine::GetOrNull();
    auto file = engine ? engine->resources().Resolve(path, {".png"}) : std::nullopt;
    std::shared_ptr<eng::Texture> texture = file ? eng::Texture::Load(file->string()) : nullptr;
    // A fallback texture counts as no picture, so a failed load empties the raw image.
    rawImage->SetTexture(texture && !texture->isFallback() ? texture : nullptr);
}

}  // namespace brakk
