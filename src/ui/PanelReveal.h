#pragma once
// Helpers the panels' timed reveals share: showing a child, the interface sounds and music, the
// controller's selection and fades, and a shake of the active camera.
#include <string>

#include "engine/scene/GameObject.h"

namespace brakk::reveal {

void Show(const eng::Ref<eng::GameObject>& object, bool state);
bool Showing(const eng::Ref<eng::GameObject>& object);
// Text of a text element or of its child "Value", "ScoreValue", "CashValue" or "Text".
void SetText(const eng::Ref<eng::GameObject>& object, const std::string& text);
void PlaySFX(const std::string& name);
// Loops the music at Shared Misc MusicVolume.
void PlayMusic(const std::string& name);
void StopAllAudio();
void Fade(const std::string& fadeName);
void Select(eng::GameObject* object);
void Shake(float intensity);
// Hides every direct child of the panel.
void HideChildren(eng::GameObject& panel);

}  // namespace brakk::reveal
