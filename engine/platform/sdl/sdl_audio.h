#pragma once
// Sound output through an SDL audio device: the main thread queues voices,
// SDL's callback thread takes them and mixes. The device opens with the first
// sound, not at start-up (finding and opening it can take longer than drawing
// the first frame), and rests after a quiet second (device_rest.h). Without a device the
// game plays silently; sound is never a reason to fail.

#include <SDL.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/audio/mixer.h"

namespace engine {

class SdlAudio : public AudioSystem {
 public:
  // Nothing opens yet; log hears, once, when no device can be opened.
  explicit SdlAudio(Log& log);
  ~SdlAudio() override;

  void Play(const std::shared_ptr<const AudioClip>& clip, float pitch = 1, float volume = 1) override;

  bool NeedsFrames() const override { return device_ != 0 && !resting_; }
  // Whether the device is open now: it closes after a quiet second (an open
  // device wakes its thread for every buffer, even in silence) and opens again
  // for the next sound.
  bool DeviceOpen() const { return device_ != 0; }
  // Whether opening failed: the game then stays silent and tries no more.
  bool Unavailable() const { return unavailable_; }

  int DeviceRate() const { return mixer_.DeviceRate(); }
  int Channels() const { return mixer_.Channels(); }

 protected:
  void OnBusVolumeChanged(float volume) override;
  void OnFrame() override;

 private:
  struct Request {
    std::shared_ptr<const AudioClip> clip;
    float pitch = 1;
    float volume = 1;
  };

  bool OpenDevice(std::string& error);
  // Opens SDL's audio system and the device; false, with one log line, when
  // there is none.
  bool Wake();
  static void Callback(void* self, Uint8* stream, int length);
  void Fill(float* out, int frames);

  Log& log_;
  bool subsystemStarted_ = false;
  bool unavailable_ = false;
  SDL_AudioDeviceID device_ = 0;
  bool resting_ = false;  // open, but quiet and resting (a page's device)
  Mixer mixer_;  // touched only by the callback once the device runs
  std::mutex pendingMutex_;
  std::vector<Request> pending_;  // guarded by pendingMutex_
  std::vector<Request> taking_;   // callback side, kept to reuse its storage
  std::atomic<float> busVolume_{1.0f};
  std::atomic<int> silentBuffers_{0};  // callbacks in a row that mixed nothing
};

std::unique_ptr<AudioSystem> MakeSdlAudio(Log& log);

}  // namespace engine
