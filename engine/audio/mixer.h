#pragma once
// The software mixer behind the sound device: a fixed number of voices, each a
// clip read at its own rate with linear interpolation, summed, scaled by the
// effects bus and written as interleaved float frames. It owns no thread and
// no lock; whoever calls Mix owns it.

#include <memory>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

class Mixer {
 public:
  static constexpr int kDefaultVoices = 16;

  // channels is 1 (mono) or 2 (the clip in both channels).
  explicit Mixer(int deviceRate = 44100, int channels = 2, int maxVoices = kDefaultVoices);

  // Starts clip from its start. Pitch scales the speed (1 = as recorded); a
  // pitch of 0 or less, a missing or empty clip plays nothing. When every voice
  // is busy the one nearest its end makes room.
  void Play(std::shared_ptr<const AudioClip> clip, float pitch, float volume);
  void StopAll() { voices_.clear(); }

  // Bus volume changes ramp over the next Mix call instead of stepping, so
  // muting mid-sound does not click.
  void SetBusVolume(float volume);
  float BusVolume() const { return busTarget_; }

  // Overwrites frames * channels floats of out with the mix, clamped to -1..1.
  // Voices that reach the end of their clip are dropped.
  void Mix(float* out, int frames);

  int ActiveVoices() const { return static_cast<int>(voices_.size()); }
  int Channels() const { return channels_; }
  int DeviceRate() const { return deviceRate_; }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    const AudioClip::Samples* samples = nullptr;  // the clip's, read once when it starts
    double position = 0;  // in clip samples
    double step = 1;      // clip samples per device frame
    float volume = 1;
  };

  // The voice's sample at its position, the clip reading as silence past its end.
  static float Sample(const Voice& voice);
  std::size_t VoiceToReplace() const;

  int deviceRate_;
  int channels_;
  std::size_t maxVoices_;
  std::vector<Voice> voices_;
  std::vector<float> scratch_;
  float busTarget_ = 1;
  float busApplied_ = 1;
};

}  // namespace engine
