#include "core/localization/LocalizeLabel.h"

#include "core/localization/Localization.h"
#include "engine/ui/ITextTarget.h"

namespace brakk {

BRAKK_COMPONENT(LocalizeLabel, eng::Component);

void LocalizeLabel::LoadKey() {
    if (eng::ITextTarget* text = eng::ITextTarget::On(gameObject())) {
        text->SetText(Localization::Get(gameObject(), Key));
    }
}

}  // namespace brakk
