/*
 * Checks sound at three levels: samples mixed from clips, the bus volume and play counts kept
 * above them, and the system a running game uses. The Mixer tests start voices on short clips and
 * compare the floats Mix writes with values worked out by hand. The AudioSystem tests move
 * transitions along with Advance, and small subclasses note what the hooks are told. The last test
 * drives the same system through Runtime::Frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

std::shared_ptr<const AudioClip> Clip(const std::string& name, std::vector<float> samples, int rate = 44100) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = rate;
  clip->SetSamples(std::move(samples));
  return clip;
}

std::shared_ptr<const AudioClip> Constant(float value, std::size_t length, int rate = 44100) {
  return Clip("constant", std::vector<float>(length, value), rate);
}

// Samples come back interleaved, so 8 stereo frames give 16 floats. The filler 9 lies outside the
// range of -1 to 1 that Mix clamps to, so an untouched sample cannot pass for output.
std::vector<float> MixFrames(Mixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames * mixer.Channels()), 9.0f);  // Mix must overwrite
  mixer.Mix(out.data(), frames);
  return out;
}

// ---- Mixer ----------------------------------------------------------------

TEST(MixerTest, ClipPlaysForItsLengthDividedByPitchAndRateRatio) {
  struct Case {
    int clipRate;
    int deviceRate;
    float pitch;
    int expectedFrames;
  };
  // Per output frame a voice moves on by pitch times clip rate over device rate, and it ends once
  // it passes the clip's length. At pitch 3 it reads positions 0, 3 and so on up to 999, which
  // makes 334 frames rather than 333.
  const Case cases[] = {
      {44100, 44100, 1.0f, 1000}, {44100, 44100, 2.0f, 500},  {44100, 44100, 0.5f, 2000},
      {44100, 44100, 3.0f, 334},  {22050, 44100, 1.0f, 2000}, {44100, 22050, 1.0f, 500},
      {22050, 44100, 2.0f, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "clip " << c.clipRate << " Hz, device " << c.deviceRate << " Hz, pitch "
                                    << c.pitch);
    Mixer mixer(c.deviceRate, 1);
    mixer.Play(Constant(0.5f, 1000, c.clipRate), c.pitch, 1);
    int sounding = 0;
    int mixed = 0;
    // Mixing single frames finds the exact end: the voice must leave the active count in the same
    // Mix that plays its last frame, or mixed would be one too high. The cap ends the loop if a
    // voice never finishes.
    while (mixer.ActiveVoices() > 0 && mixed < 10000) {
      if (MixFrames(mixer, 1)[0] != 0.0f) ++sounding;
      ++mixed;
    }
    EXPECT_EQ(mixed, c.expectedFrames);
    EXPECT_EQ(sounding, c.expectedFrames);
    EXPECT_EQ(MixFrames(mixer, 4), std::vector<float>(4, 0.0f)) << "an ended voice leaves silence";
  }
}

TEST(MixerTest, ReadsSamplesWithLinearInterpolationIntoEveryChannel) {
  const auto ramp = Clip("ramp", {0.0f, 0.2f, 0.4f, 0.6f});

  Mixer original(44100, 1);
  original.Play(ramp, 1, 1);
  EXPECT_EQ(MixFrames(original, 4), (std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f}));

  Mixer halfSpeed(44100, 2);
  // Frame 1 reads position 0.5, midway between 0.0 and 0.2, and volume 0.5 turns that 0.1 into
  // 0.05. Frame 7 reads position 3.5, midway between 0.6 and silence, so 0.3 becomes 0.15.
  halfSpeed.Play(ramp, 0.5f, 0.5f);
  const auto out = MixFrames(halfSpeed, 8);
  // Halfway points are interpolated; past the last sample the clip fades to silence.
  const float expected[] = {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.15f};
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(out[2 * i], expected[i], 1e-6f) << "frame " << i;
    EXPECT_EQ(out[2 * i + 1], out[2 * i]) << "frame " << i << ": a mono clip sounds the same left and right";
  }
}

TEST(MixerTest, VoicesSumWhileTheyOverlapAndEndOneByOne) {
  Mixer mixer(44100, 1);
  mixer.Play(Constant(0.25f, 3), 1, 1);
  mixer.Play(Constant(0.125f, 5), 1, 1);
  mixer.Play(Constant(0.5f, 2), 1, 0.5f);
  // The first two frames hold 0.25 + 0.125 + 0.5 * 0.5 = 0.625. These fractions are exact in
  // binary, so the sums can be compared without a tolerance.
  EXPECT_EQ(MixFrames(mixer, 7), (std::vector<float>{0.625f, 0.625f, 0.375f, 0.125f, 0.125f, 0.0f, 0.0f}));
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(MixerTest, SumsAreClampedToTheDeviceRange) {
  struct Case {
    float value;
    int voices;
    float expected;
  };
  // The sums are 1.5, -1.8 and 0.9; the last stays as it is, which shows that sums within range
  // are not scaled down.
  for (const auto& c : {Case{0.5f, 3, 1.0f}, Case{-0.9f, 2, -1.0f}, Case{0.3f, 3, 0.9f}}) {
    Mixer mixer(44100, 1);
    for (int i = 0; i < c.voices; ++i) mixer.Play(Constant(c.value, 4), 1, 1);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], c.expected) << c.voices << " voices of " << c.value;
  }
}

TEST(MixerTest, FullMixerReplacesTheVoiceNearestItsEnd) {
  Mixer mixer(44100, 1, 2);
  mixer.Play(Constant(0.1f, 100), 1, 1);
  MixFrames(mixer, 50);  // halfway through
  mixer.Play(Constant(0.2f, 100), 1, 1);
  // Both places are taken, by voices with 50 and 100 frames left. Replacing the first leaves 0.2 +
  // 0.4 = 0.6; replacing the second would give 0.1 + 0.4 = 0.5.
  mixer.Play(Constant(0.4f, 100), 1, 1);
  EXPECT_EQ(mixer.ActiveVoices(), 2);
  EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.6f) << "the half-played voice gave way, the fresh one stayed";
}

TEST(MixerTest, PlaysThatCouldNeverSoundOrEndAreIgnored) {
  Mixer mixer(44100, 2);
  mixer.Play(nullptr, 1, 1);
  mixer.Play(Clip("empty", {}), 1, 1);
  mixer.Play(Constant(0.5f, 10), 0, 1);
  mixer.Play(Constant(0.5f, 10), -1, 1);
  mixer.Play(Constant(0.5f, 10, 0), 1, 1);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  EXPECT_EQ(MixFrames(mixer, 2), std::vector<float>(4, 0.0f));
}

TEST(MixerTest, BusVolumeRampsOverOneBufferThenHolds) {
  Mixer mixer(44100, 1);
  mixer.Play(Constant(0.5f, 1000), 1, 1);
  // The next Mix carries the gain from 1 to 0 and arrives on its last frame: 0.75, 0.5, 0.25 and 0
  // over 4 frames, each times the sample 0.5.
  mixer.SetBusVolume(0);
  const auto fading = MixFrames(mixer, 4);
  EXPECT_EQ(fading, (std::vector<float>{0.375f, 0.25f, 0.125f, 0.0f})) << "no step, no click";
  EXPECT_EQ(MixFrames(mixer, 4), std::vector<float>(4, 0.0f)) << "muted";
  EXPECT_EQ(mixer.ActiveVoices(), 1) << "a muted voice keeps its place in time";
  mixer.SetBusVolume(0.5f);
  MixFrames(mixer, 4);
  EXPECT_EQ(MixFrames(mixer, 2), std::vector<float>(2, 0.25f));
}

// ---- AudioSystem ----------------------------------------------------------

TEST(AudioSystemTest, SilentSystemCountsPlaysAndRemembersTheLastPitch) {
  AudioSystem audio;
  const auto click = Clip("Click", {0.1f});
  const auto coin = Clip("Coin", {0.1f});
  audio.Play(click, 1.2f, 1);
  audio.Play(coin, 1, 1);
  audio.Play(click, 0.8f, 0.5f);
  audio.Play(nullptr, 2, 1);

  EXPECT_EQ(audio.PlayCount("Click"), 2);
  EXPECT_FLOAT_EQ(audio.LastPitch("Click"), 0.8f);
  EXPECT_EQ(audio.PlayCount("Coin"), 1);
  EXPECT_FLOAT_EQ(audio.LastPitch("Coin"), 1.0f);
  EXPECT_EQ(audio.PlayCount("Landing"), 0);
  EXPECT_EQ(audio.LastPitch("Landing"), 0.0f);
  EXPECT_EQ(audio.TotalPlayCount(), 3) << "a missing clip is not a play";
}

// Sees what a device backend would be told.
class RecordingAudio : public AudioSystem {
 public:
  std::vector<float> changes;

 protected:
  void OnBusVolumeChanged(float volume) override { changes.push_back(volume); }
};

TEST(AudioSystemTest, SwitchWithoutTransitionTimeAppliesAtOnce) {
  RecordingAudio audio;
  EXPECT_EQ(audio.BusVolume(), 1.0f);
  EXPECT_EQ(audio.CurrentSnapshot(), "");

  audio.TransitionTo({"Off", 0}, 0);
  EXPECT_EQ(audio.BusVolume(), 0.0f) << "before any frame";
  EXPECT_EQ(audio.CurrentSnapshot(), "Off");
  audio.Advance(0.5f);
  EXPECT_EQ(audio.BusVolume(), 0.0f);

  audio.TransitionTo({"On", 1}, -1);
  EXPECT_EQ(audio.BusVolume(), 1.0f) << "a negative time is no time";
  // Two reports exactly: the starting volume is not announced, and the Advance after the first
  // switch does not repeat the value.
  EXPECT_EQ(audio.changes, (std::vector<float>{0.0f, 1.0f}));
}

TEST(AudioSystemTest, TransitionInterpolatesOverUnscaledTimeAndStopsAtTheTarget) {
  struct Case {
    float from;
    float to;
    float seconds;
    float step;
    int stepsToEnd;
  };
  const Case cases[] = {
      {1, 0, 0.5f, 0.25f, 2},
      {0, 0.8f, 1, 1.0f / 60, 60},  // frame times that do not add up exactly
      {0.2f, 1, 0.3f, 0.1f, 3},
      {0, 1, 0.1f, 1.0f, 1},        // one long frame overshoots
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " in " << c.seconds << " s");
    AudioSystem audio;
    audio.TransitionTo({"start", c.from}, 0);
    audio.TransitionTo({"target", c.to}, c.seconds);
    EXPECT_EQ(audio.BusVolume(), c.from) << "nothing moves before the first frame";
    EXPECT_EQ(audio.CurrentSnapshot(), "target");
    float previous = c.from;
    for (int i = 1; i < c.stepsToEnd; ++i) {
      audio.Advance(c.step);
      const float expected = c.from + (c.to - c.from) * (static_cast<float>(i) * c.step / c.seconds);
      EXPECT_NEAR(audio.BusVolume(), expected, 1e-4f) << "after step " << i;
      EXPECT_NE(audio.BusVolume(), previous) << "moving at step " << i;
      previous = audio.BusVolume();
    }
    // Sixty float steps of 1/60 need not add up to exactly 1, yet the volume must equal the target
    // here. The end therefore has to absorb a tiny shortfall as well as the overshoot of a 1 s
    // frame in a 0.1 s fade.
    audio.Advance(c.step);
    EXPECT_EQ(audio.BusVolume(), c.to) << "reached exactly when the time is up";
    audio.Advance(c.step);
    EXPECT_EQ(audio.BusVolume(), c.to);
  }
}

TEST(AudioSystemTest, NewTransitionStartsFromWhereTheBusIs) {
  AudioSystem audio;
  audio.TransitionTo({"Off", 0}, 1);
  audio.Advance(0.5f);
  ASSERT_FLOAT_EQ(audio.BusVolume(), 0.5f);
  // Replaces the fade halfway through. The new one takes its own full second from the current 0.5,
  // so half a second later it stands at 0.5 + 0.5 * 0.5 = 0.75.
  audio.TransitionTo({"On", 1}, 1);
  EXPECT_FLOAT_EQ(audio.BusVolume(), 0.5f);
  audio.Advance(0.5f);
  EXPECT_FLOAT_EQ(audio.BusVolume(), 0.75f);
  audio.Advance(0);
  audio.Advance(-3);
  EXPECT_FLOAT_EQ(audio.BusVolume(), 0.75f) << "time never runs backwards";
}

// ---- The runtime's sound ---------------------------------------------------

// A device backend as the runtime sees it: it counts the frames it is given.
class CountingDevice : public AudioSystem {
 public:
  explicit CountingDevice(int& frames) : frames_(frames) {}

 protected:
  void OnFrame() override { ++frames_; }

 private:
  int& frames_;
};

TEST(RuntimeAudioTest, TheRuntimeAdvancesItsSoundWithRealTimeAndPlaysThroughTheSystemPutIn) {
  MemoryPreferences prefs;
  Runtime runtime{prefs};
  // Scale 0 stops scaled time, so the fade can get halfway through its second only by following
  // the frame's unscaled time.
  runtime.GetTime().SetTimeScale(0);
  AudioSystem::Current(runtime).TransitionTo({"Off", 0}, 1);
  runtime.Frame(0.5f);
  EXPECT_FLOAT_EQ(AudioSystem::Current(runtime).BusVolume(), 0.5f) << "a paused game still fades its sound";

  int frames = 0;
  AudioSystem::Use(runtime, std::make_unique<CountingDevice>(frames));
  AudioSystem::Use(runtime, nullptr);  // keeps the device
  runtime.Frame(0.1f);
  runtime.Frame(0.1f);
  EXPECT_EQ(frames, 2);
  AudioSystem::Current(runtime).Play(Clip("tick", {0.5f}));
  EXPECT_EQ(AudioSystem::Current(runtime).PlayCount("tick"), 1);
}

}  // namespace
}  // namespace engine
