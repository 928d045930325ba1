#pragma once
// The ears of the game: sources are heard from this object's position and facing. One listener
// is heard at a time (the first switched on); the master volume scales everything.
#include "engine/scene/Component.h"

namespace eng {

class AudioListener : public Component {
public:
    ~AudioListener() override;

    static float volume() { return volume_; }
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;

private:
    static float volume_;
};

}  // namespace eng
