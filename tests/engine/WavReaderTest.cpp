/*
 * Tests the WAV reader on files built byte by byte in memory, and the writer by reading its output
 * back. MakeWav turns a WavShape and raw sample bytes into a complete file, which the tests use as
 * it is or damage by cutting or overwriting bytes. ReadWav then gives either 16-bit samples or an
 * empty result with an error text.
 */
#include "engine/audio/WavReader.h"
#include "engine/audio/WavWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace eng {
namespace {

// WAV numbers are little-endian, so the low byte goes first: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Copies exactly four characters without a terminator, which is why the "fmt " tag carries a
// trailing space.
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// The defaults describe a valid mono 16-bit PCM file. The tests fill this by position, so the
// order of the fields matters.
struct WavShape {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    bool extensible = false;
    bool extraChunk = false;
};

std::vector<uint8_t> MakeWav(const WavShape& shape, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // The size is not known yet; it is patched in once all chunks are written.
    Put32(b, 0);
    PutTag(b, "WAVE");
    if (shape.extraChunk) {  // odd-sized chunks are padded to an even length
        PutTag(b, "LIST");
        Put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    PutTag(b, "fmt ");
    // The extensible form adds a 2-byte length and 22 bytes of extra fields to the basic 16,
    // giving 40.
    Put32(b, shape.extensible ? 40 : 16);
    Put16(b, shape.extensible ? 0xFFFE : shape.format);
    Put16(b, shape.channels);
    Put32(b, shape.rate);
    Put32(b, shape.rate * shape.channels * shape.bits / 8);
    // Bytes per frame: 4 for 16-bit stereo. Multiplying before dividing matters for odd widths;
    // mono 12-bit gives 1.
    Put16(b, shape.channels * shape.bits / 8);
    Put16(b, shape.bits);
    if (shape.extensible) {
        Put16(b, 22);
        Put16(b, shape.bits);
        Put32(b, 0);
        Put16(b, shape.format);  // the sub-format GUID starts with the format code
        b.insert(b.end(), 14, 0);
    }
    PutTag(b, "data");
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    // The RIFF size leaves out the tag and the size field itself: a 46-byte file stores 38.
    const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

std::vector<uint8_t> Floats(std::initializer_list<float> values) {
    std::vector<uint8_t> b;
    for (float f : values) {
        uint32_t raw;
        std::memcpy(&raw, &f, 4);
        Put32(b, raw);
    }
    return b;
}

TEST(WavReader, ReadsEverySampleFormatAsSixteenBit) {
    struct Case {
        const char* name;
        WavShape shape;
        std::vector<uint8_t> data;
        std::vector<int16_t> expected;
    };
    // Each format is scaled to 16 bits. 8-bit samples are unsigned around 0x80, so 0xFF gives 127
    // << 8; 24-bit and 32-bit keep their top two bytes; floats are scaled by 32767, rounded and
    // clamped, so 0.5 gives 16384 and 2.0 gives 32767.
    const Case cases[] = {
        {"8-bit", {1, 1, 8000, 8}, {0x80, 0xFF, 0x00}, {0, 127 << 8, -32768}},
        {"16-bit", {1, 1, 22050, 16}, {0x34, 0x12, 0x00, 0x80}, {0x1234, -32768}},
        {"24-bit", {1, 1, 44100, 24}, {0x00, 0x34, 0x12, 0xFF, 0xFF, 0xFF}, {0x1234, -1}},
        {"32-bit", {1, 1, 48000, 32}, {0x00, 0x00, 0x34, 0x12}, {0x1234}},
        {"float", {3, 1, 44100, 32}, Floats({0.5f, -1.0f, 2.0f}), {16384, -32767, 32767}},
        {"extensible", {1, 1, 44100, 16, true}, {0x01, 0x00}, {1}},
        {"padded chunk before fmt", {1, 1, 44100, 16, false, true}, {0x02, 0x00}, {2}},
        {"stereo", {1, 2, 44100, 16}, {1, 0, 2, 0, 3, 0, 4, 0}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto sound = ReadWav(MakeWav(c.shape, c.data), error);
        ASSERT_TRUE(sound) << c.name << ": " << error;
        EXPECT_EQ(sound->channels, c.shape.channels) << c.name;
        EXPECT_EQ(sound->frequency, static_cast<int>(c.shape.rate)) << c.name;
        EXPECT_EQ(sound->samples, c.expected) << c.name;
    }
}

TEST(WavReader, TruncatedDataKeepsTheWholeFramesItHas) {
    auto bytes = MakeWav({1, 2, 44100, 16}, {1, 0, 2, 0, 3, 0, 4, 0});
    // The data chunk still claims 8 bytes but 5 are left. At 4 bytes per frame that is one whole
    // frame.
    bytes.resize(bytes.size() - 3);  // half a frame and a byte gone
    std::string error;
    auto sound = ReadWav(bytes, error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->samples, (std::vector<int16_t>{1, 2}));
}

TEST(WavReader, RejectsWhatItCannotPlay) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    auto noData = MakeWav({}, {});
    auto fmtTooBig = MakeWav({}, {1, 0});
    // The chunk size sits at offset 16, after the 12-byte RIFF header and the 4-byte tag.
    fmtTooBig[16] = 0xFF;  // the format chunk claims to run past the end
    fmtTooBig[17] = 0xFF;
    std::vector<uint8_t> onlyHeader = MakeWav({}, {});
    onlyHeader.resize(12);
    // The texts are compared exactly, so rewording an error in the reader breaks this table.
    const Case cases[] = {
        {"empty", {}, "not a RIFF WAVE file"},
        {"text", std::vector<uint8_t>(40, 'x'), "not a RIFF WAVE file"},
        {"header only", onlyHeader, "no format chunk"},
        {"broken fmt", fmtTooBig, "broken format chunk"},
        {"no samples", noData, "no samples"},
        {"adpcm", MakeWav({2, 1, 44100, 4}, {1, 2}), "unsupported sample format 2 with 4 bits"},
        {"12-bit", MakeWav({1, 1, 44100, 12}, {1, 2}), "unsupported sample format 1 with 12 bits"},
        {"64-bit float", MakeWav({3, 1, 44100, 64}, std::vector<uint8_t>(8)), "unsupported sample format 3 with 64 bits"},
        {"six channels", MakeWav({1, 6, 44100, 16}, std::vector<uint8_t>(12)), "unsupported channel count 6"},
        {"no channels", MakeWav({1, 0, 44100, 16}, std::vector<uint8_t>(2)), "unsupported channel count 0"},
        {"zero rate", MakeWav({1, 1, 0, 16}, std::vector<uint8_t>(2)), "unsupported sample rate 0"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadWav(c.bytes, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
    auto noDataChunk = MakeWav({}, {});
    // The last 8 bytes are the empty data chunk's tag and size. With them gone the chunk is
    // absent, which is a different error from a chunk without samples.
    noDataChunk.resize(noDataChunk.size() - 8);
    std::string error;
    EXPECT_FALSE(ReadWav(noDataChunk, error));
    EXPECT_EQ(error, "no data chunk");
}

TEST(WavWriter, WrittenSoundReadsBackTheSame) {
    for (int channels : {1, 2}) {
        PcmSound sound;
        sound.channels = channels;
        sound.frequency = 22050;
        // Six values make whole frames for both mono and stereo, and they include both ends of the
        // 16-bit range.
        sound.samples = {0, 1, -1, 32767, -32768, 1234};
        std::string error;
        auto back = ReadWav(WriteWav(sound), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->channels, channels);
        EXPECT_EQ(back->frequency, 22050);
        EXPECT_EQ(back->samples, sound.samples);
    }
}

}  // namespace
}  // namespace eng
