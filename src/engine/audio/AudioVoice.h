#pragma once
// One mixing channel of the device. Sources borrow voices while they are heard; gain, pitch and
// pan are worked out by the source, so a voice only passes them on.
#include "engine/math/Vec.h"

namespace eng {

class AudioClip;

class AudioVoice {
public:
    explicit AudioVoice(unsigned alSource) : source_(alSource) {}

    // Binds the clip and plays from offset seconds.
    void Start(const AudioClip& clip, float offset, bool loop);
    void Pause();
    void Resume();
    // Stops and lets go of the clip.
    void Stop();
    void SetLooping(bool loop);
    void SetGain(float gain);
    void SetPitch(float pitch);
    // direction: unit vector in the listener's frame (+x right, +y up, +z ahead), or zero for
    // straight ahead; spread: degrees the sound is smeared over, 0 a point, 360 all around.
    void SetPan(const Vec3& direction, float spreadDegrees);
    // True once a clip that does not loop has played to its end.
    bool Finished() const;
    // Seconds into the clip.
    float Offset() const;

    unsigned alSource() const { return source_; }

private:
    unsigned source_;
};

}  // namespace eng
