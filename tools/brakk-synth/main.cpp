// The sound tool for content authors: checks a recipe and saves what it sounds like.
//   brakk-synth FILE.synth [OUT.wav]   length, peak and level of the clip; OUT gets it as WAV
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavWriter.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: brakk-synth FILE.synth [OUT.wav]\n");
        return 2;
    }
    auto clip = eng::AudioClip::LoadFile(argv[1]);  // a failure is logged naming the file
    if (!clip) return 1;

    double sum = 0;
    int peak = 0;
    for (int16_t s : clip->samples()) {
        sum += double(s) * s;
        peak = std::max(peak, std::abs(int(s)));
    }
    const double rms = clip->samples().empty() ? 0 : std::sqrt(sum / clip->samples().size()) / 32767.0;
    std::printf("%s: %.3f s, peak %.3f, level %.3f%s\n", clip->name().c_str(), clip->length(), peak / 32767.0, rms,
                peak >= 32767 ? " (clips: lower the gain)" : "");

    if (argc == 3) {
        eng::PcmSound sound{clip->channels(), clip->frequency(), clip->samples()};
        const auto bytes = eng::WriteWav(sound);
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
