/*
 * Tests the mixer and its voices mostly by ear, without sound hardware: a Loopback device mixes
 * into memory, and AudioLevel measures what was captured. Clip builds a sound from recipe text,
 * Play starts it on a voice, and Listen mixes a stretch and measures it. Playback moves on only
 * when Render is called, so positions can be worked out from the frames asked for. The open device
 * is shared by the process through AudioDevice::Current, which is why the lifetime, silent and
 * speaker tests build their own outside the fixture.
 */
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLevel.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

std::shared_ptr<AudioClip> Clip(const char* recipe) {
    std::string error;
    auto clip = AudioClip::FromRecipe("Test_SFX", recipe, error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

class LoopbackDevice : public ::testing::Test {
protected:
    // Mixes seconds of output and measures them; the first block after a change carries the
    // device's short fade from the old settings, so it is mixed and dropped first.
    AudioLevel Listen(float seconds = 0.25f) {
        device.Render(1024);
        device.ClearCapture();
        device.Render(static_cast<int>(seconds * device.sampleRate()));
        return AudioLevel::Measure(device.captured(), device.sampleRate());
    }
    AudioVoice* Play(const AudioClip& clip, bool loop = true) {
        AudioVoice* voice = device.AcquireVoice();
        EXPECT_TRUE(voice);
        // A zero direction favours neither ear, so tests that never pan hear the tone equally on
        // both sides.
        voice->SetPan({}, 0);
        voice->Start(clip, 0, loop);
        return voice;
    }

    AudioDevice device{AudioOutput::Loopback};
    std::shared_ptr<AudioClip> tone = Clip("length 1\nlayer sine 441");
};

TEST_F(LoopbackDevice, OpensWithVoicesAndIsSilentUntilSomethingPlays) {
    ASSERT_EQ(device.output(), AudioOutput::Loopback);
    EXPECT_EQ(AudioDevice::Current(), &device);
    EXPECT_EQ(device.voiceCount(), AudioDevice::kDefaultVoices);
    EXPECT_EQ(device.sampleRate(), 44100);
    AudioLevel quiet = Listen();
    // Captured samples are interleaved left and right: 0.25 s is 11025 frames, so 22050 values.
    EXPECT_EQ(device.captured().size(), static_cast<size_t>(0.25f * 44100) * 2);
    EXPECT_EQ(quiet.peak, 0);
}

TEST_F(LoopbackDevice, PlayedClipIsHeardAtItsPitchInBothEars) {
    Play(*tone);
    AudioLevel level = Listen();
    EXPECT_GT(level.rms(), 0.3f);
    EXPECT_NEAR(level.left, level.right, 1e-4f);
    EXPECT_NEAR(level.frequency, 441, 5);
}

TEST_F(LoopbackDevice, GainPitchAndMasterVolumeChangeWhatIsHeard) {
    AudioVoice* voice = Play(*tone);
    // Later levels are compared with this one as ratios, so the loudness of the recipe itself
    // cancels out.
    const float full = Listen().rms();
    voice->SetGain(0.5f);
    EXPECT_NEAR(Listen().rms() / full, 0.5f, 0.01f);
    voice->SetGain(0);
    EXPECT_EQ(Listen().peak, 0);
    // Gain goes back to 1 first; the two volumes multiply, and a leftover gain would hide what the
    // master volume does.
    voice->SetGain(1);
    device.SetMasterVolume(0.25f);
    EXPECT_NEAR(Listen().rms() / full, 0.25f, 0.01f);
    device.SetMasterVolume(1);
    voice->SetPitch(2);
    EXPECT_NEAR(Listen().frequency, 882, 8);
    // Settings gone bad upstream silence the voice or leave its pitch alone; they do not stick.
    voice->SetPitch(NAN);
    // Pitch was 2 just before, so hearing 441 Hz rather than 882 shows that NaN means normal
    // speed, not the last good value.
    EXPECT_NEAR(Listen().frequency, 441, 5);
    voice->SetGain(NAN);
    EXPECT_EQ(Listen().peak, 0);
}

TEST_F(LoopbackDevice, PanPlacesTheSoundAndSpreadWidensIt) {
    AudioVoice* voice = Play(*tone);
    voice->SetPan({1, 0, 0}, 0);
    AudioLevel right = Listen();
    EXPECT_GT(right.right, 3 * right.left);
    voice->SetPan({-1, 0, 0}, 0);
    AudioLevel left = Listen();
    EXPECT_GT(left.left, 3 * left.right);
    voice->SetPan({0, 0, 1}, 0);
    AudioLevel ahead = Listen();
    EXPECT_NEAR(ahead.left, ahead.right, 1e-3f);
    // A half-turn spread still leans right; a full turn fills both sides alike.
    voice->SetPan({1, 0, 0}, 180);
    AudioLevel half = Listen();
    EXPECT_GT(half.right, half.left * 1.2f);
    // Compared with the unspread pan above: spreading has to bring sound into the far ear, not
    // merely quieten the near one.
    EXPECT_GT(half.left, right.left * 2);
    voice->SetPan({1, 0, 0}, 360);
    AudioLevel wide = Listen();
    EXPECT_NEAR(wide.left, wide.right, 0.02f * wide.right);
}

TEST_F(LoopbackDevice, ClipWithoutLoopFinishesAndLoopingOneGoesOn) {
    auto shortClip = Clip("length 0.2\nlayer sine 441");
    AudioVoice* once = Play(*shortClip, false);
    AudioVoice* looped = Play(*shortClip, true);
    // At 44100 Hz this is 0.1 s, half of the 0.2 s clip. The next 8820 frames bring the total to
    // 0.3 s, past the end of one voice and 0.1 s into the second round of the other.
    device.Render(4410);
    EXPECT_FALSE(once->Finished());
    EXPECT_NEAR(once->Offset(), 0.1f, 0.01f);
    device.Render(8820);
    EXPECT_TRUE(once->Finished());
    EXPECT_FALSE(looped->Finished());
    EXPECT_NEAR(looped->Offset(), 0.1f, 0.01f);  // wrapped round once
    device.ReleaseVoice(looped);
    EXPECT_EQ(Listen().peak, 0);
}

TEST_F(LoopbackDevice, PausedVoiceIsSilentAndResumesWhereItWas) {
    AudioVoice* voice = Play(*tone, false);
    device.Render(4410);
    voice->Pause();
    // About half a second is mixed while paused, yet the offset must still read the 0.1 s played
    // before.
    EXPECT_EQ(Listen(0.5f).peak, 0);
    EXPECT_NEAR(voice->Offset(), 0.1f, 0.01f);
    voice->Resume();
    EXPECT_GT(Listen().rms(), 0.3f);
}

TEST_F(LoopbackDevice, StartsPartWayThroughAClip) {
    auto rising = Clip("length 1\nlayer sine 200 -> 800\n  slide linear");
    AudioVoice* voice = device.AcquireVoice();
    voice->SetPan({}, 0);
    voice->Start(*rising, 0.75f, false);
    // The 1024 frames Listen drops move the start from 0.75 s to about 0.773 s, so the window ends
    // near 0.823 s. The sweep is at about 679 Hz in its middle, within 20 of the 668 expected
    // here.
    EXPECT_NEAR(Listen(0.05f).frequency, 200 + 600 * 0.78f, 20);
}

TEST_F(LoopbackDevice, HandsOutEachVoiceOnceUntilReleased) {
    std::vector<AudioVoice*> taken;
    while (AudioVoice* v = device.AcquireVoice()) taken.push_back(v);
    ASSERT_EQ(taken.size(), static_cast<size_t>(device.voiceCount()));
    // Sorting puts equal pointers side by side, so adjacent_find would reveal a voice handed out
    // twice.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(std::adjacent_find(taken.begin(), taken.end()), taken.end());
    EXPECT_EQ(device.freeVoiceCount(), 0);
    device.ReleaseVoice(taken[3]);
    // With all others taken, the released voice is the only one free, so this holds whatever order
    // the device picks voices in.
    EXPECT_EQ(device.AcquireVoice(), taken[3]);
}

TEST_F(LoopbackDevice, CaptureKeepsOnlyTheNewestSeconds) {
    Play(*tone);
    // The <= renders one second more than the capture may hold, so old sound has to be dropped.
    // The lower bound of half the limit leaves room for dropping it in large pieces.
    for (int second = 0; second <= AudioDevice::kCaptureSeconds; ++second) device.Render(device.sampleRate());
    const size_t limit = static_cast<size_t>(AudioDevice::kCaptureSeconds) * device.sampleRate() * 2;
    EXPECT_LE(device.captured().size(), limit);
    EXPECT_GE(device.captured().size(), limit / 2);
    EXPECT_GT(AudioLevel::MeasureLast(device.captured(), device.sampleRate(), 0.5f).rms(), 0.3f);
}

TEST_F(LoopbackDevice, ASecondDeviceStaysSilentWithOneLogLine) {
    LogCapture log;
    AudioDevice second(AudioOutput::Loopback);
    EXPECT_EQ(second.output(), AudioOutput::Silent);
    EXPECT_EQ(second.voiceCount(), 0);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(AudioDevice::Current(), &device);
}

TEST(AudioDeviceLifetime, ClipsOutliveTheDeviceAndUploadAgainToTheNext) {
    auto tone = Clip("length 1\nlayer sine 441");
    // The same clip plays on two devices in turn; the first is closed at the end of its round with
    // voices still playing.
    for (int run = 0; run < 2; ++run) {
        AudioDevice device(AudioOutput::Loopback);
        ASSERT_EQ(device.output(), AudioOutput::Loopback);
        AudioVoice* voice = device.AcquireVoice();
        voice->SetPan({}, 0);
        voice->Start(*tone, 0, true);
        device.Render(4410);
        EXPECT_GT(AudioLevel::MeasureLast(device.captured(), device.sampleRate(), 0.05f).rms(), 0.3f) << run;
        // A clip freed while a voice still holds it must not break the mix or the close.
        auto gone = Clip("length 0.1\nlayer sine 300");
        device.AcquireVoice()->Start(*gone, 0, true);
        gone.reset();
        device.Render(512);
    }
    EXPECT_EQ(AudioDevice::Current(), nullptr);
}

TEST(SilentDevice, HasNoVoicesAndMixesNothing) {
    LogCapture log;
    AudioDevice device(AudioOutput::Silent);
    EXPECT_EQ(device.output(), AudioOutput::Silent);
    EXPECT_EQ(device.AcquireVoice(), nullptr);
    device.Render(1000);
    EXPECT_TRUE(device.captured().empty());
    EXPECT_TRUE(log.lines().empty());  // silence that was asked for is not news
}

// What the process writes to its standard error while alive.
class StandardErrorCapture {
public:
    StandardErrorCapture() : file_(std::tmpfile()) {
        // Text already buffered is sent to the real standard error before the switch, or it would
        // be counted as captured.
        std::fflush(stderr);
        saved_ = dup(2);
        // Redirecting the descriptor itself also catches libraries that write to it without going
        // through stderr.
        dup2(fileno(file_), 2);
    }
    ~StandardErrorCapture() {
        Stop();
        std::fclose(file_);
    }
    // Restores standard error and returns what was caught. Clearing saved_ makes a second call,
    // such as the destructor's, skip the restoring and only read the file again.
    std::string Stop() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, 2);
            close(saved_);
            saved_ = -1;
        }
        std::string text;
        std::rewind(file_);
        // An int is needed to tell EOF from a byte of value 255.
        for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
        return text;
    }

private:
    std::FILE* file_;
    int saved_ = -1;
};

TEST(SpeakerDevice, OpensOrFallsBackToSilenceWithOneLogLine) {
    LogCapture log;
    StandardErrorCapture terminal;
    AudioDevice device(AudioOutput::Speakers);
    // Stopping here limits the check to opening the device; anything printed while it closes goes
    // to the real standard error.
    EXPECT_EQ(terminal.Stop(), "") << "the sound libraries print nothing of their own";
    // Whether speakers open depends on the machine, so either outcome passes as long as the log
    // agrees with it.
    if (device.output() == AudioOutput::Silent) {
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("runs silent"), std::string::npos);
        EXPECT_EQ(device.AcquireVoice(), nullptr);
    } else {
        EXPECT_EQ(device.output(), AudioOutput::Speakers);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_GT(device.voiceCount(), 0);
    }
}

}  // namespace
}  // namespace eng
