#pragma once
// What the audio manager tells the floors above it.
namespace brakk {

// The M key switched all sound off or on again; an open settings panel shows the new state.
struct AllSoundMuteToggled {
    bool muted;
};

}  // namespace brakk
