/*
 * Converts a WAVE file held in memory to 16-bit samples. A walk over the chunks only notes the
 * format fields and where the samples lie; the checks on them come afterwards, so the two chunks
 * may stand in either order. The samples are then converted one by one into a buffer of their own,
 * and the input is not needed after the call.
 */
#include "engine/audio/WavReader.h"

#include <cmath>
#include <cstring>

#include "engine/math/MathUtil.h"

namespace eng {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Puts the little-endian bytes together by hand, so neither the host's byte order nor alignment
// matters. The top byte is widened first to keep its shift out of the sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Expects a format and width that ReadWav has accepted; the default case stands for 32-bit
// integers.
int16_t SampleAt(const uint8_t* p, uint16_t format, uint16_t bits) {
    if (format == kFormatFloat) {
        float f;
        uint32_t raw = U32(p);
        std::memcpy(&f, &raw, sizeof f);
        // NaN and infinities become silence, as lround has no usable result for NaN.
        if (!std::isfinite(f)) f = 0;
        return static_cast<int16_t>(std::lround(math::Clamp(f, -1.0f, 1.0f) * 32767.0f));
    }
    switch (bits) {
        // 8-bit samples are unsigned around 128: 0 becomes -32768 and 255 becomes 32512.
        case 8: return static_cast<int16_t>((p[0] - 128) << 8);
        case 16: return static_cast<int16_t>(U16(p));
        // Wider integers keep their top two bytes, which come last.
        case 24: return static_cast<int16_t>(U16(p + 1));
        default: return static_cast<int16_t>(U16(p + 2));
    }
}

}  // namespace

std::optional<PcmSound> ReadWav(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t frequency = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;

    size_t pos = 12;
    // A full chunk header must remain, which also keeps the subtraction for available from
    // wrapping.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const size_t size = U32(chunk + 4);
        const size_t available = bytes.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) {
                error = "broken format chunk";
                return std::nullopt;
            }
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            frequency = U32(chunk + 12);
            bits = U16(chunk + 22);
            if (format == kFormatExtensible) {
                if (size < 40) {
                    error = "broken extensible format chunk";
                    return std::nullopt;
                }
                // The extensible format keeps the actual format code in the first two bytes of its
                // subformat field.
                format = U16(chunk + 32);
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min(size, available);  // a truncated file keeps what it has
        }
        if (size > available) break;
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }

    if (format == 0) {
        error = "no format chunk";
        return std::nullopt;
    }
    if (!data) {
        error = "no data chunk";
        return std::nullopt;
    }
    const bool integer = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floating = format == kFormatFloat && bits == 32;
    if (!integer && !floating) {
        error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return std::nullopt;
    }
    if (channels != 1 && channels != 2) {
        error = "unsupported channel count " + std::to_string(channels);
        return std::nullopt;
    }
    if (frequency < 1000 || frequency > 192000) {
        error = "unsupported sample rate " + std::to_string(frequency);
        return std::nullopt;
    }

    const size_t bytesPerSample = bits / 8;
    // Drops an incomplete last frame: 10 bytes of 16-bit stereo are 5 samples, of which 4 are
    // kept.
    const size_t count = dataSize / bytesPerSample / channels * channels;
    PcmSound sound;
    sound.channels = channels;
    sound.frequency = static_cast<int>(frequency);
    sound.samples.resize(count);
    for (size_t i = 0; i < count; ++i) sound.samples[i] = SampleAt(data + i * bytesPerSample, format, bits);
    if (sound.samples.empty()) {
        error = "no samples";
        return std::nullopt;
    }
    return sound;
}

}  // namespace eng
