// Sources and the listener in a running headless engine, heard through the loopback device.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLevel.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

namespace eng {
namespace {

constexpr const char* kTone = "Audio/SFX/Test/Tone_SFX";  // one second of 441 Hz

// Each test starts with one listener, left where it was created, and builds its own sources. It
// changes a source, lets Listen run the engine, and judges the loudness, balance or frequency of
// what the device captured.
class AudioSourceTest : public brakk::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Two tests below expect exactly one log line for a problem, so a message already given
        // once in an earlier test must not be held back here.
        Log::ForgetOnceMessages();
        ears = GameObject::Create("GameAudio");
        ears->AddComponent<AudioListener>();
    }

    AudioSystem& audio() { return *engine->System<AudioSystem>(); }

    // Returns a source that does not play yet; the test calls Play. It loops so that a measurement
    // cannot run off the end of the one second clip, and tests about the end switch that off.
    // Inside the minimum distance of 5 a placed source keeps its full level, and with blend 0 its
    // position does not matter at all.
    AudioSource* MakeSource(const Vec3& at = {}, float blend = 1, const char* clip = kTone) {
        GameObject* g = GameObject::Create("Speaker");
        g->transform().SetPosition(at);
        AudioSource* s = g->AddComponent<AudioSource>();
        s->spatial.spatialBlend = blend;
        s->spatial.minDistance = 5;
        s->spatial.maxDistance = 50;
        s->loop = true;
        s->SetClip(clip);
        return s;
    }

    // What the next stretch of frames sounds like.
    AudioLevel Listen(float seconds = 0.25f) {
        engine->RunFrames(2);  // let changes settle past the device's short fades
        // Cleared only after the settling frames, so the measurement holds nothing of the sound
        // from before the change.
        audio().device().ClearCapture();
        // The engine runs 60 frames to the second. The default 0.25 s is 15 frames, and with the
        // two settling frames each such call moves every clock on by 17 frames, or 0.28 s. The
        // times expected in the tests count on this.
        engine->RunFrames(static_cast<int>(seconds * 60));
        return AudioLevel::Measure(audio().device().captured(), audio().device().sampleRate());
    }

    // Kept so that tests can turn the listener round or destroy it.
    GameObject* ears = nullptr;
};

TEST_F(AudioSourceTest, PlaysAClipLoadedByPathAndStopsAtItsEnd) {
    AudioSource* s = MakeSource({}, 0);
    ASSERT_TRUE(s->clip());
    EXPECT_EQ(s->clip()->name(), "Tone_SFX");
    EXPECT_FLOAT_EQ(s->clip()->length(), 1.0f);
    EXPECT_EQ(AudioClip::Load(kTone), s->clip());  // loaded once
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Listen().peak, 0);

    s->loop = false;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    AudioLevel level = Listen(0.5f);
    EXPECT_GT(level.rms(), 0.3f);
    EXPECT_NEAR(level.frequency, 441, 5);
    EXPECT_NEAR(s->time(), 0.53f, 0.03f);
    EXPECT_TRUE(s->audible());

    // Listen(0.5f) took 2 + 30 frames, so 33 more make 65, which is 1.08 s of a clip 1 s long.
    engine->RunFrames(33);  // past the end of the clip
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->audible());
    EXPECT_EQ(Listen().peak, 0);
}

TEST_F(AudioSourceTest, LevelFallsOffWithDistanceByTheRolloff) {
    AudioSource* s = MakeSource();
    s->Play();
    struct Case {
        AudioRolloffMode mode;
        float blend, distance, ratio;
    };
    // With distances 5 to 50 the logarithmic gain is 5 / distance, so 0.25 at 20, and it is held
    // at 5 / 50 = 0.1 from 50 outward. The linear gain is (50 - 27.5) / 45 = 0.5 and reaches 0 at
    // the maximum. Blend 0.5 at distance 10 lies midway between the flat 1 and the placed 0.5,
    // hence 0.75.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 1, 5, 1},       {AudioRolloffMode::Logarithmic, 1, 10, 0.5f},
        {AudioRolloffMode::Logarithmic, 1, 20, 0.25f},  {AudioRolloffMode::Logarithmic, 1, 100, 0.1f},
        {AudioRolloffMode::Linear, 1, 27.5f, 0.5f},     {AudioRolloffMode::Linear, 1, 60, 0},
        {AudioRolloffMode::Logarithmic, 0, 40, 1},      {AudioRolloffMode::Logarithmic, 0.5f, 10, 0.75f},
    };
    for (const Case& c : cases) {
        s->spatial.rolloff = c.mode;
        s->spatial.spatialBlend = c.blend;
        // Measured against the same sound inside its minimum distance, in the same direction.
        s->transform().SetPosition({2, 0, 0});
        // Taken anew for each case, because the blend also changes how the sound is shared between
        // left and right. Dividing by it leaves only the effect of distance.
        const float near = Listen().rms();
        // The ratio below divides by this level, so a silent baseline ends the test here.
        ASSERT_GT(near, 0.2f);
        s->transform().SetPosition({c.distance, 0, 0});
        EXPECT_NEAR(Listen().rms() / near, c.ratio, 0.02f)
            << (c.mode == AudioRolloffMode::Linear ? "linear" : "log") << " blend " << c.blend << " at " << c.distance;
    }
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingTheClock) {
    AudioSource* s = MakeSource({}, 0);
    s->loop = false;
    s->Play();
    const float loud = Listen().rms();
    s->mute = true;
    EXPECT_EQ(Listen().peak, 0);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(s->audible());
    // Two Listen calls make 34 frames, or 0.57 s; a clock stopped by the mute would read about
    // 0.28 s.
    EXPECT_NEAR(s->time(), 0.6f, 0.05f);
    s->mute = false;
    EXPECT_NEAR(Listen().rms(), loud, 0.01f);
    // Three Listen calls and these 30 frames make 81 frames, 1.35 s in all. Had the muted stretch
    // not counted, the source would be at 1.07 s.
    engine->RunFrames(30);
    EXPECT_FALSE(s->isPlaying());  // ended on time although part of it was muted
}

TEST_F(AudioSourceTest, PitchRaisesTheToneAndShortensTheClip) {
    AudioSource* s = MakeSource({}, 0);
    s->loop = false;
    // Pitch is the speed at which the clip is read: at 2 the 441 Hz tone is heard at 882 Hz and
    // the one second clip lasts half a second.
    s->pitch = 2;
    s->Play();
    EXPECT_NEAR(Listen(0.2f).frequency, 882, 8);
    engine->RunFrames(21);  // 0.57 s in, which is 1.13 s of the clip
    EXPECT_FALSE(s->isPlaying());
    s->pitch = 0.5f;
    // The clip has ended, so Play starts it afresh, now at half speed.
    s->Play();
    EXPECT_NEAR(Listen(0.2f).frequency, 220.5f, 5);
}

TEST_F(AudioSourceTest, LoopingClipPlaysOnUntilStopped) {
    AudioSource* s = MakeSource({}, 0);
    s->Play();
    engine->RunFrames(150);  // two and a half times the clip
    EXPECT_TRUE(s->isPlaying());
    // The time is the place within the clip, not the total played: 2.5 s of a looping one second
    // clip reads 0.5.
    EXPECT_NEAR(s->time(), 0.5f, 0.05f);
    EXPECT_GT(Listen().rms(), 0.3f);
    // Stop goes back to the start, whereas Pause in the next test keeps the place.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    EXPECT_EQ(Listen().peak, 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    AudioSource* s = MakeSource({}, 0);
    s->loop = false;
    s->Play();
    engine->RunFrames(30);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    const float at = s->time();
    // Long enough to tell: a clock still running would go from 0.5 s past the end of the clip
    // during these 32 frames.
    EXPECT_EQ(Listen(0.5f).peak, 0);
    EXPECT_FLOAT_EQ(s->time(), at);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(Listen(0.2f).rms(), 0.3f);
    // Listen(0.2f) is 2 + 12 frames, or 0.23 s, counted on from the place where the pause began.
    EXPECT_NEAR(s->time(), at + 0.23f, 0.03f);
}

TEST_F(AudioSourceTest, SetTimeJumpsWithinTheClip) {
    std::string error;
    // The tone climbs evenly from 200 to 800 Hz over one second, so the frequency heard tells the
    // place in the clip: 200 + 600 * time.
    auto rising = AudioClip::FromRecipe("Rising_SFX", "length 1\nlayer sine 200 -> 800\n  slide linear", error);
    ASSERT_TRUE(rising) << error;
    AudioSource* s = MakeSource({}, 0);
    s->SetClip(rising);
    s->loop = false;
    s->Play();
    engine->RunFrames(6);
    s->SetTime(0.75f);
    EXPECT_FLOAT_EQ(s->time(), 0.75f);
    // After two settling frames, the three measured ones cover 0.78 to 0.83 s of the clip, about
    // 0.8 in the middle, where the tone is at 680 Hz.
    EXPECT_NEAR(Listen(0.05f).frequency, 200 + 600 * 0.8f, 25);  // heard from there on
    // 17 frames after the jump the clip stands at 0.75 + 0.28 = 1.03 s, past its end.
    engine->RunFrames(12);
    EXPECT_FALSE(s->isPlaying());  // and over that much sooner
    s->SetTime(5);                 // beyond the end: held at it
    EXPECT_FLOAT_EQ(s->time(), 1);
}

TEST_F(AudioSourceTest, SoundFollowsItsObjectAndIsHeardFromTheListenersFacing) {
    AudioSource* s = MakeSource({3, 0, 0});
    s->Play();
    AudioLevel right = Listen();
    // At 3 units the source is inside its minimum distance, so distance takes nothing off and the
    // difference between the sides comes from direction alone.
    EXPECT_GT(right.right, 3 * right.left);
    s->transform().SetPosition({-3, 0, 0});
    AudioLevel left = Listen();
    EXPECT_GT(left.left, 3 * left.right);
    ears->transform().SetRotation(Quat::Euler(0, 180, 0));  // turned round: left is now right
    AudioLevel turned = Listen();
    EXPECT_GT(turned.right, 3 * turned.left);
    // Parented: moving the parent carries the sound.
    GameObject* cart = GameObject::Create("Cart");
    // From here on the source sits at the cart's own origin and only the cart is moved, so a
    // centred sound shows that the world position is used, not the local one.
    s->transform().SetParent(&cart->transform(), false);
    s->transform().SetLocalPosition({0, 0, 0});
    cart->transform().SetPosition({0, 0, -3});  // behind the turned listener: ahead of it, centred
    AudioLevel centred = Listen();
    EXPECT_NEAR(centred.left, centred.right, 0.01f);
    EXPECT_GT(centred.rms(), 0.3f);
}

TEST_F(AudioSourceTest, SpreadWidensAPlacedSound) {
    AudioSource* s = MakeSource({3, 0, 0});
    s->Play();
    AudioLevel point = Listen();
    s->spatial.spread = 360;
    // There is no new Play in between: a changed spread is taken up by a sound already playing. At
    // 360 it comes equally from all round, and both sides match.
    AudioLevel wide = Listen();
    EXPECT_GT(point.right, 3 * point.left);
    EXPECT_NEAR(wide.left, wide.right, 0.02f * wide.right);
}

TEST_F(AudioSourceTest, DopplerShiftsAMovingSound) {
    AudioSource* s = MakeSource({0, 0, 100});
    s->spatial.maxDistance = 500;
    s->Play();
    // 34.3 units per second is 0.57 units in each of the 60 frames.
    const float step = 34.3f / 60;  // closing at a tenth of the speed of sound
    // Used instead of Listen, whose frames would leave the source standing still. The source has
    // to move before every frame for its speed to stay even.
    auto approach = [&](int frames) {
        audio().device().ClearCapture();
        for (int i = 0; i < frames; ++i) {
            s->transform().SetPosition(s->transform().position() - Vec3{0, 0, step});
            engine->RunFrames(1);
        }
        return AudioLevel::Measure(audio().device().captured(), audio().device().sampleRate());
    };
    // This result is dropped: the three frames bring the pitch up to the steady speed before the
    // twelve that count.
    approach(3);
    // 441 * 343 / 308.7 is 490 Hz.
    EXPECT_NEAR(approach(12).frequency, 441 * 343 / (343 - 34.3f), 6);
    s->spatial.dopplerLevel = 0;
    approach(3);
    EXPECT_NEAR(approach(12).frequency, 441, 5);
}

TEST_F(AudioSourceTest, MasterVolumeScalesEverything) {
    AudioSource* s = MakeSource({}, 0);
    s->Play();
    const float full = Listen().rms();
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
    EXPECT_NEAR(Listen().rms() / full, 0.5f, 0.01f);
    s->volume = 0.5f;
    // The two volumes multiply: 0.5 * 0.5 = 0.25 of the full level.
    EXPECT_NEAR(Listen().rms() / full, 0.25f, 0.01f);
}

TEST_F(AudioSourceTest, SourceDiesWithItsObject) {
    AudioSource* s = MakeSource({}, 0);
    s->Play();
    // Goes empty once the source is gone, while the plain pointer must not be used after the frame
    // that follows Destroy.
    Ref<AudioSource> ref(s);
    EXPECT_GT(Listen().rms(), 0.3f);
    const int freeWhilePlaying = audio().device().freeVoiceCount();
    Destroy(&s->gameObject());
    engine->RunFrames(1);
    EXPECT_FALSE(ref);
    // The dead source must hand its voice back, or the device would run out of voices as objects
    // come and go.
    EXPECT_EQ(audio().device().freeVoiceCount(), freeWhilePlaying + 1);
    EXPECT_EQ(Listen().peak, 0);
}

TEST_F(AudioSourceTest, EnabledFlagSwitchesTheSoundOffAndOn) {
    AudioSource* s = MakeSource({}, 0);
    s->Play();
    engine->RunFrames(20);
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Listen().peak, 0);
    s->SetEnabled(true);  // plays on being switched on, from the start
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    EXPECT_GT(Listen().rms(), 0.3f);
    // Without this flag, switching the component on no longer starts the sound and an explicit
    // Play is needed.
    s->playOnAwake = false;
    s->SetEnabled(false);
    s->SetEnabled(true);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->gameObject().SetActive(false);  // a switched-off object is silent too
    EXPECT_FALSE(s->isPlaying());
    // Play on an inactive object does nothing.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Listen().peak, 0);
}

TEST_F(AudioSourceTest, PriorityDecidesWhoIsHeardWhenVoicesRunOut) {
    // Two voices for three sources, so one of them must go unheard.
    audio().ResetDevice(AudioOutput::Loopback, 2);
    AudioSource* a = MakeSource({}, 0);
    AudioSource* b = MakeSource({}, 0);
    AudioSource* c = MakeSource({}, 0);
    a->priority = 10;
    b->priority = 200;
    c->priority = 5;
    for (AudioSource* s : {a, b, c}) s->Play();
    // Voices are looked at after a frame has run. A lower number is more important, so 5 and 10
    // get the two voices and 200 gets none.
    engine->RunFrames(1);
    EXPECT_TRUE(a->audible());
    EXPECT_FALSE(b->audible());
    EXPECT_TRUE(c->audible());
    engine->RunFrames(30);
    EXPECT_TRUE(b->isPlaying());
    EXPECT_NEAR(b->time(), a->time(), 0.02f);  // unheard, it still keeps time
    // This frees a voice, and b joins in at the time it has kept rather than at the start of its
    // clip.
    c->Stop();
    engine->RunFrames(1);
    EXPECT_TRUE(b->audible());
    EXPECT_NEAR(b->time(), a->time(), 0.02f);
    // Among equals the louder one wins.
    c->priority = 200;
    // Now b and c share priority 200 while a, at 10, keeps its voice. The one left goes to c at
    // volume 0.9, although b was holding it at 0.2.
    c->volume = 0.9f;
    b->volume = 0.2f;
    c->Play();
    engine->RunFrames(1);
    EXPECT_TRUE(c->audible());
    EXPECT_FALSE(b->audible());
}

TEST_F(AudioSourceTest, MissingOrBrokenClipIsSilenceAndOneLogLine) {
    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {
        {"Audio/SFX/Test/Nowhere_SFX", "Audio/SFX/Test/Nowhere_SFX"},
        {"Audio/SFX/Test/Broken_SFX", "Broken_SFX.synth: line 3: 'envelope' value 2 is outside"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the count below covers just this path: two sources asking
        // for the same bad clip give one line between them.
        LogCapture log;
        AudioSource* first = MakeSource({}, 0, c.path);
        AudioSource* second = MakeSource({}, 0, c.path);
        for (AudioSource* s : {first, second}) {
            EXPECT_FALSE(s->clip()) << c.path;
            s->Play();
            EXPECT_FALSE(s->isPlaying()) << c.path;
        }
        EXPECT_EQ(Listen().peak, 0) << c.path;
        ASSERT_EQ(log.lines().size(), 1u) << c.path;
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
    }
}

TEST_F(AudioSourceTest, WithoutADeviceSoundsKeepTimeInSilence) {
    audio().ResetDevice(AudioOutput::Silent);
    AudioSource* s = MakeSource({10, 0, 0});
    s->loop = false;
    s->Play();
    engine->RunFrames(30);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(s->audible());
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    // 30 + 33 frames are 1.05 s, so the clip ends on time with no device to play it.
    engine->RunFrames(33);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(audio().device().captured().empty());
}

TEST_F(AudioSourceTest, NoListenerHearsFromTheOriginWithOneLogLine) {
    LogCapture log;
    Destroy(ears);
    engine->RunFrames(1);
    AudioSource* s = MakeSource({3, 0, 0});
    s->Play();
    AudioLevel level = Listen();
    EXPECT_GT(level.right, 3 * level.left);
    // The warning comes once, not on every frame that runs without a listener.
    EXPECT_EQ(log.Count("No audio listener"), 1);
}

TEST_F(AudioSourceTest, TemplateSourcePlaysOnAwakeAndClonesKeepTheClip) {
    const Template t = Template::Parse(R"({ "name": "Siren", "position": [0, 0, 4], "components": [
        { "class": "AudioSource", "clip": "Audio/SFX/Test/Tone_SFX", "loop": true, "volume": 0.5,
          "spatialBlend": 1, "rolloffMode": "Linear", "minDistance": 2, "maxDistance": 6, "priority": 3 } ] })",
                                       "Siren_Prefab.json");
    GameObject* siren = Instantiate(t);
    auto* s = siren->GetComponent<AudioSource>();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->clip());
    EXPECT_EQ(s->clip()->name(), "Tone_SFX");
    EXPECT_TRUE(s->loop);
    EXPECT_EQ(s->spatial.rolloff, AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(s->spatial.maxDistance, 6);
    EXPECT_EQ(s->priority, 3);
    EXPECT_TRUE(s->isPlaying());
    // Distance 4 between 2 and 6 gives a linear gain of 0.5, and the volume of 0.5 brings the
    // level down to a quarter.
    const float alone = Listen().rms();
    EXPECT_GT(alone, 0.05f);

    // The waves add up only if they are in phase. If the copy starts at the beginning of its clip
    // it is 17 frames behind, which is 0.2833 s * 441 Hz = 124.95 periods, close to a whole
    // number. Another listening time before this line could spoil the sum.
    GameObject* copy = Instantiate(*siren);
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->clip(), s->clip());
    EXPECT_TRUE(c->isPlaying());
    EXPECT_NEAR(Listen().rms() / alone, 2, 0.1f);  // two in step: twice the amplitude
}

}  // namespace
}  // namespace eng
