#pragma once
// The audio model: clips, stored mixes of the effects bus and the audio system
// the components talk to. The base system makes no sound but remembers what it
// was asked to play, so headless runs and tests can see every effect; the SDL
// backend derives from it and feeds a device. Each runtime has one system,
// silent until a backend puts its own in; it advances right after the frame's
// time does, with the real frame time, so a paused game still switches sound.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/made_on_first_read.h"

namespace engine {

class Runtime;

// A mono sound held in memory, samples in -1..1. The samples may be given,
// or made by a function on first read (sounds synthesised by code need not
// hold up start-up). The first read happens on the main thread: playing reads
// them before a device thread may.
struct AudioClip {
  using Samples = std::vector<float>;
  using Maker = std::function<Samples()>;

  std::string name;
  int sampleRate = 44100;

  void SetSamples(Samples samples) { samples_.Set(std::move(samples)); }
  void SetMaker(Maker make) { samples_.SetMaker(std::move(make)); }
  bool IsMade() const { return samples_.IsMade(); }
  const Samples& Data() const { return samples_.Get(); }
  float Duration() const;

 private:
  MadeOnFirstRead<Samples> samples_;
};

// A stored mix to switch to: how loud the effects bus is (0 mutes it).
struct AudioMixerSnapshot {
  std::string name;
  float sfxVolume = 1;
};

class AudioSystem {
 public:
  // The system the runtime's components play through.
  static AudioSystem& Current(Runtime& runtime);
  // From now on the runtime plays through system (a device backend); none keeps the one there is.
  static void Use(Runtime& runtime, std::unique_ptr<AudioSystem> system);

  AudioSystem() = default;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  virtual ~AudioSystem() = default;

  // Plays clip from its start; pitch 1 is the recorded speed (2 is an octave up
  // and half as long). A missing clip plays nothing and is not counted.
  virtual void Play(const std::shared_ptr<const AudioClip>& clip, float pitch = 1, float volume = 1);

  // How often the clip of that name was played, and the pitch of its last play
  // (0 when it never was).
  int PlayCount(const std::string& clip) const;
  float LastPitch(const std::string& clip) const;
  int TotalPlayCount() const { return totalPlays_; }

  // Moves the effects bus to the snapshot's volume over seconds of unscaled
  // time, so a paused game can still switch its sound; 0 or less switches at once.
  void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
  // Called once per frame with the real frame duration.
  void Advance(float unscaledSeconds);
  // True while the output still needs frames to settle: a device backend that
  // lets its device sleep after a quiet spell must be given frames until then.
  virtual bool NeedsFrames() const { return false; }

  float BusVolume() const { return busVolume_; }
  // The snapshot switched to last; empty before the first switch.
  const std::string& CurrentSnapshot() const { return snapshot_; }

 protected:
  // Told of every change of the bus volume; the device backend forwards it to
  // its mixing thread.
  virtual void OnBusVolumeChanged(float /*volume*/) {}
  // Called at the end of every Advance, on the main thread.
  virtual void OnFrame() {}

 private:
  struct Plays {
    int count = 0;
    float lastPitch = 0;
  };

  void SetBusVolume(float volume);
  void AdvanceTransition(float unscaledSeconds);

  std::map<std::string, Plays> plays_;
  int totalPlays_ = 0;
  std::string snapshot_;
  float busVolume_ = 1;
  float fromVolume_ = 1;
  float toVolume_ = 1;
  float transitionSeconds_ = 0;
  float transitionElapsed_ = 0;
};

}  // namespace engine
