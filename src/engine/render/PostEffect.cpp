/*
 * Invokes the component macro for PostEffect, whose settings are plain reflected fields.
 */
#include "engine/render/PostEffect.h"

namespace eng {

BRAKK_COMPONENT(PostEffect, Component);

}  // namespace eng
