/*
 * Checks how AudioClip::LoadFile turns files on disk into clips and how it refuses bad ones. SetUp
 * gives each test its own temporary folder and TearDown deletes it; in between, Write puts a
 * recipe or raw bytes there and hands back the path to load. Accepted files are judged by the
 * clip's name, format and length, refused ones by an empty result and the lines LogCapture holds.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/log/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class AudioClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("brakk_audio_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "Weapons");
        // With --gtest_repeat the process id and test name, and so the paths, come round again;
        // messages remembered from the previous round would leave the line counts below at zero.
        Log::ForgetOnceMessages();
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Write(const std::string& name, const std::string& bytes) {
        fs::path file = dir / name;
        // The stream is a temporary, so it is flushed and closed by the end of this statement,
        // before the path is returned for loading.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    fs::path dir;
};

TEST_F(AudioClipFiles, RecipeIsSynthesizedAtLoadAndNamedAfterItsFile) {
    auto clip = AudioClip::LoadFile(Write("Weapons/M4Fire_SFX.synth", "length 0.3\nlayer noise\n"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "M4Fire_SFX");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), AudioClip::kSynthRate);
    EXPECT_FLOAT_EQ(clip->length(), 0.3f);
    EXPECT_EQ(clip->frames(), static_cast<size_t>(0.3 * AudioClip::kSynthRate + 0.5));
}

TEST_F(AudioClipFiles, WaveFileLengthCountsFramesNotSamples) {
    std::string wav = "RIFF";
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>(v >> (8 * i)); };
    auto put16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) wav += static_cast<char>(v >> (8 * i)); };
    const uint32_t frames = 8000;  // half a second of stereo at 16 kHz
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36, plus 4 bytes per stereo frame.
    put32(36 + frames * 4);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(2);
    put32(16000);
    put32(16000 * 4);
    put16(4);
    put16(16);
    wav += "data";
    put32(frames * 4);
    wav += std::string(frames * 4, '\0');
    auto clip = AudioClip::LoadFile(Write("Theme_MSC.wav", wav));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Theme_MSC");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), frames);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

TEST_F(AudioClipFiles, BadFilesGiveNoClipAndOneLogLineNamingThem) {
    struct Case {
        std::string file;
        std::string contents;  // empty: the file is not written
        std::string reason;
    };
    // Empty_SFX holds a single space because an empty string would mean a missing file.
    const Case cases[] = {
        {"Missing_SFX.synth", "", "no such file"},
        {"Broken_SFX.synth", "length 0.2\nlayer sinus 300\n", "line 2: unknown wave 'sinus'"},
        {"Empty_SFX.synth", " ", "no length given"},
        {"Noise_SFX.wav", "this is not a wave file", "not a RIFF WAVE file"},
        {"Other_SFX.ogg", "OggS", "not a .wav or .synth file"},
    };
    for (const Case& c : cases) {
        const fs::path file = c.contents.empty() ? dir / c.file : Write(c.file, c.contents);
        LogCapture log;
        EXPECT_FALSE(AudioClip::LoadFile(file)) << c.file;
        EXPECT_FALSE(AudioClip::LoadFile(file)) << c.file;  // asked for again: no second line
        ASSERT_EQ(log.lines().size(), 1u) << c.file;
        EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
    }
}

TEST_F(AudioClipFiles, AFolderIsNotAClip) {
    LogCapture log;
    // The folder carries a valid extension, so a check of the extension alone would let it
    // through.
    fs::create_directories(dir / "Folder.synth");
    EXPECT_FALSE(AudioClip::LoadFile(dir / "Folder.synth"));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace eng
