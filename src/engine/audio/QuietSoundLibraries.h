#pragma once
// Keeps the system's sound libraries from writing to the terminal on their own while the
// speakers are opened: on a machine without a sound card ALSA and OpenAL Soft would print ten
// lines, where the audio device logs the one that matters.
namespace eng {

// Silences OpenAL Soft's log (unless ALSOFT_LOGLEVEL asks for one) and ALSA's error printer
// until the returned guard goes, which gives ALSA its printer back.
class QuietSoundLibraries {
public:
    QuietSoundLibraries();
    ~QuietSoundLibraries();
    QuietSoundLibraries(const QuietSoundLibraries&) = delete;
    QuietSoundLibraries& operator=(const QuietSoundLibraries&) = delete;
};

}  // namespace eng
