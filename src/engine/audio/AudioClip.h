#pragma once
// A sound held in memory: 16-bit samples, mono or stereo. Made from a WAV file or synthesized
// at load from a recipe (see SynthRecipe.h).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/WavReader.h"

namespace eng {

class AudioClip {
public:
    static constexpr int kSynthRate = 44100;

    AudioClip(std::string name, PcmSound sound);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Reads a .wav or .synth file. A file that is missing or cannot be read gives none
    // and one log line naming it.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    // Synthesizes a recipe; none and error on a bad recipe.
    static std::shared_ptr<AudioClip> FromRecipe(std::string name, std::string_view text, std::string& error);

    // The file name without folders or extension ("M4Fire_SFX").
    const std::string& name() const { return name_; }
    // Seconds at pitch 1.
    float length() const;
    int channels() const { return sound_.channels; }
    int frequency() const { return sound_.frequency; }
    size_t frames() const { return sound_.samples.size() / sound_.channels; }
    const std::vector<int16_t>& samples() const { return sound_.samples; }

private:
    friend class AudioDevice;
    std::string name_;
    PcmSound sound_;
    // The device's copy of the samples, uploaded on first play.
    mutable unsigned buffer_ = 0;
    mutable uint64_t bufferDevice_ = 0;
};

}  // namespace eng
