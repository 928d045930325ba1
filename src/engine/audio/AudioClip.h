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

    // A clip by resource path ("Audio/SFX/Weapons/M4Fire_SFX", a .synth or .wav file below the
    // content roots), loaded once. Missing or unreadable gives none and one log line naming it.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    // Reads a .wav or .synth file; failures as for Load.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);
    // Synthesizes a recipe; none and error on a bad recipe.
    static std::shared_ptr<AudioClip> FromRecipe(std::string name, std::string_view text, std::string& error);

    // The file name without folders or extension ("M4Fire_SFX").
    const std::string& name() const { return name_; }
    // The path it was loaded by; empty for clips made in code.
    const std::string& resourcePath() const { return resourcePath_; }
    // Seconds at pitch 1.
    float length() const;
    int channels() const { return sound_.channels; }
    int frequency() const { return sound_.frequency; }
    size_t frames() const { return sound_.samples.size() / sound_.channels; }
    const std::vector<int16_t>& samples() const { return sound_.samples; }

private:
    friend class AudioDevice;
    std::string name_;
    std::string resourcePath_;
    PcmSound sound_;
    // The device's copy of the samples, uploaded on first play.
    mutable unsigned buffer_ = 0;
    mutable uint64_t bufferDevice_ = 0;
};

}  // namespace eng
