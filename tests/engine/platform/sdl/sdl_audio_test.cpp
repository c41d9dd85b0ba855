/*
 * Runs SdlAudio against two drivers picked through the SDL_AUDIODRIVER environment variable: a
 * name that matches no driver, and SDL's dummy driver, which needs no sound hardware. A test sets
 * the variable before its first Play, because that call opens the device, not the constructor.
 * Whether a device could be had is therefore known only after a Play, which is why the skip checks
 * follow one. The fixture restores the variable, so later tests in the process see the old choice.
 */
#include "engine/platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Picks the SDL audio driver for one test and puts the old choice back.
class SdlAudioTest : public testing::Test {
 protected:
  void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

  void SetUp() override {
    // The text is copied because a later setenv may invalidate getenv's pointer. If the variable
    // was unset, saved_ stays empty and TearDown removes it instead of leaving an empty value.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
  }
  void TearDown() override {
    if (saved_) setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }

  static std::shared_ptr<const AudioClip> Blip() {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "Blip";
    clip->SetSamples(AudioClip::Samples(441, 0.25f));
    return clip;
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(SdlAudioTest, WithoutADeviceTheGamePlaysSilentlyAfterOneLogLine) {
  UseDriver("no-such-driver");
  Log log;
  log.SetEcho(false);
  SdlAudio audio(log);
  EXPECT_TRUE(log.Recent().empty()) << "nothing is opened before the first sound";
  audio.Play(Blip(), 1.5f, 1);
  ASSERT_EQ(log.Recent().size(), 1u);
  EXPECT_EQ(log.Recent().front().level, Log::Level::Info) << "no sound is not an error";
  EXPECT_TRUE(log.Contains("silently"));
  EXPECT_TRUE(audio.Unavailable());

  // A Play without a device still counts, so PlayCount reaches 2 while the log stays at one line.
  audio.Play(Blip(), 1, 1);
  audio.TransitionTo({"Off", 0}, 0);
  EXPECT_EQ(log.Recent().size(), 1u) << "told once";
  EXPECT_EQ(audio.PlayCount("Blip"), 2);
  EXPECT_FALSE(audio.DeviceOpen());
  EXPECT_FALSE(audio.NeedsFrames());
  EXPECT_EQ(audio.BusVolume(), 0.0f);
}

TEST_F(SdlAudioTest, TheDeviceOpensWithTheFirstSoundPlaysAndClosesRepeatedly) {
  UseDriver("dummy");
  // The first SdlAudio is destroyed at the end of its round, so the second round shows that the
  // device can be opened again in the same process.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Log log;
    log.SetEcho(false);
    SdlAudio audio(log);
    EXPECT_FALSE(audio.DeviceOpen()) << "start-up does not wait for the device";
    for (int i = 0; i < 40; ++i) audio.Play(Blip(), 1, 1);  // more than the mixer has voices
    if (audio.Unavailable()) GTEST_SKIP() << "this SDL has no dummy audio driver";
    EXPECT_TRUE(audio.DeviceOpen());
    EXPECT_GT(audio.DeviceRate(), 0);
    EXPECT_EQ(audio.Channels(), 2);
    audio.TransitionTo({"Off", 0}, 0.1f);
    // A step of 0.2 s goes past the end of the 0.1 s fade, so the volume must be exactly 0.
    audio.Advance(0.2f);
    EXPECT_EQ(audio.PlayCount("Blip"), 40);
    EXPECT_EQ(audio.BusVolume(), 0.0f);
    SDL_Delay(30);  // let the callback take the queued voices
  }
}

TEST_F(SdlAudioTest, TheDeviceSleepsAfterAQuietSecondAndWakesForTheNextSound) {
  UseDriver("dummy");
  Log log;
  log.SetEcho(false);
  SdlAudio audio(log);
  audio.Play(Blip(), 1, 1);
  if (audio.Unavailable()) GTEST_SKIP() << "this SDL has no dummy audio driver";
  // The device runs in real time: give it frames until it lets go, at most 5 s.
  for (int waited = 0; waited < 500 && audio.DeviceOpen(); ++waited) {
    // Two clocks have to move: the delay gives the audio callback real time to play, and Advance
    // tells the object that the same 10 ms have passed.
    SDL_Delay(10);
    audio.Advance(0.01f);
  }
  EXPECT_FALSE(audio.DeviceOpen()) << "a silent device should close";
  EXPECT_FALSE(audio.NeedsFrames()) << "a closed device needs no frames";
  audio.Play(Blip(), 1, 1);
  EXPECT_TRUE(audio.DeviceOpen());
  EXPECT_TRUE(audio.NeedsFrames());
  audio.Advance(0.01f);
  EXPECT_TRUE(audio.DeviceOpen()) << "a sound just queued keeps the device awake";
  EXPECT_EQ(audio.PlayCount("Blip"), 2);
}

}  // namespace
}  // namespace engine
