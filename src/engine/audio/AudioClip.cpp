/*
 * Turns sound files and synth recipes into clips that own their samples. Load resolves a resource
 * path and, through the resource cache, hands the file to LoadFile, which reads it whole and picks
 * the WAV reader or FromRecipe by extension. Failures come back as null, so callers test the
 * pointer. The clip keeps its samples after an upload, because AudioDevice may have to upload them
 * again for a later device.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>

#include "engine/app/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Synthesizer.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace eng {

namespace {

// 64 MiB, that is 64 * 1,048,576 = 67,108,864 bytes; a larger file is refused before memory is set
// aside for it.
constexpr uintmax_t kMaxFileSize = 64u << 20;

std::shared_ptr<AudioClip> Unreadable(const std::filesystem::path& file, const std::string& why) {
    Log::WarningOnce("[Audio] Cannot load clip " + file.string() + ": " + why);
    return nullptr;
}

}  // namespace

AudioClip::AudioClip(std::string name, PcmSound sound) : name_(std::move(name)), sound_(std::move(sound)) {}

// A clip that was never played still has buffer 0, which ReleaseBuffer ignores.
AudioClip::~AudioClip() { AudioDevice::ReleaseBuffer(buffer_, bufferDevice_); }

// Frames count here, not samples: 44,100 stereo samples are 22,050 frames, or 0.5 seconds at
// 44,100 Hz.
float AudioClip::length() const { return static_cast<float>(frames()) / static_cast<float>(sound_.frequency); }

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    Resources& resources = Engine::Get().resources();
    return resources.Cached<AudioClip>(resourcePath, [&]() -> std::shared_ptr<AudioClip> {
        auto file = resources.Resolve(resourcePath, {".synth", ".wav"});
        if (!file) {
            Log::WarningOnce("[Audio] Clip not found: " + std::string(resourcePath));
            return nullptr;
        }
        auto clip = LoadFile(*file);
        // Kept so that AudioSource::SetClip can take the path back from a clip that Load made.
        if (clip) clip->resourcePath_ = resourcePath;
        return clip;
    });
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return Unreadable(file, "no such file");
    if (!std::filesystem::is_regular_file(file, ec)) return Unreadable(file, "not a file");
    // A failed size query returns a huge value, so ec has to be checked before the size is used.
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return Unreadable(file, ec.message());
    if (size > kMaxFileSize) return Unreadable(file, "file too large");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Unreadable(file, "cannot open");
    std::vector<uint8_t> bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return Unreadable(file, "read error");

    std::string error;
    const std::string name = file.stem().string();
    const std::string extension = file.extension().string();
    if (extension == ".wav") {
        auto sound = ReadWav(bytes, error);
        if (!sound) return Unreadable(file, error);
        return std::make_shared<AudioClip>(name, std::move(*sound));
    }
    if (extension == ".synth") {
        auto clip = FromRecipe(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
        if (!clip) return Unreadable(file, error);
        return clip;
    }
    return Unreadable(file, "not a .wav or .synth file");
}

std::shared_ptr<AudioClip> AudioClip::FromRecipe(std::string name, std::string_view text, std::string& error) {
    auto recipe = ParseSynthRecipe(text, error);
    if (!recipe) return nullptr;
    PcmSound sound;
    sound.channels = 1;
    sound.frequency = kSynthRate;
    sound.samples = Synthesize(*recipe, kSynthRate);
    return std::make_shared<AudioClip>(std::move(name), std::move(sound));
}

}  // namespace eng
