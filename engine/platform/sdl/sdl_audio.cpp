#include "engine/platform/sdl/sdl_audio.h"

#include <string>

#include "engine/platform/sdl/device_rest.h"

namespace engine {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
// About 12 ms at 44.1 kHz: short enough that a tap and its sound feel as one.
constexpr Uint16 kBufferFrames = 512;

}  // namespace

SdlAudio::SdlAudio(Log& log) : log_(log), mixer_(kRate, kChannels) {}

bool SdlAudio::Wake() {
  if (unavailable_) return false;
  std::string error;
  if (!subsystemStarted_) {
    subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystemStarted_) error = SDL_GetError();
  }
  if (subsystemStarted_ && OpenDevice(error)) return true;
  unavailable_ = true;
  log_.Info("Audio : no sound device (" + error + "), playing silently");
  return false;
}

bool SdlAudio::OpenDevice(std::string& error) {
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudio::Callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // The device may run at another rate; format and channel count stay ours and
  // SDL converts if it must.
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    error = SDL_GetError();
    return false;
  }
  if (obtained.freq != mixer_.DeviceRate()) mixer_ = Mixer(obtained.freq, kChannels);
  silentBuffers_.store(0);
  device_ = device;
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void SdlAudio::OnFrame() {
  const int quietSecond = mixer_.DeviceRate() / kBufferFrames;
  if (device_ == 0 || resting_ || silentBuffers_.load() < quietSecond) return;
  {
    std::lock_guard lock(pendingMutex_);
    if (!pending_.empty()) return;  // a sound waits for the next callback
  }
  // Play opens or wakes the device again.
  if (sdl::RestDevice(device_)) device_ = 0;
  else resting_ = true;
}

SdlAudio::~SdlAudio() {
  // Closing waits for a running callback, so the mixer outlives its last use.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Play(const std::shared_ptr<const AudioClip>& clip, float pitch, float volume) {
  AudioSystem::Play(clip, pitch, volume);
  if (!clip || (device_ == 0 && !Wake())) return;
  if (resting_) {
    silentBuffers_.store(0);
    resting_ = false;
    sdl::WakeDevice(device_);
  }
  std::lock_guard lock(pendingMutex_);
  pending_.push_back({clip, pitch, volume});
}

void SdlAudio::OnBusVolumeChanged(float volume) { busVolume_.store(volume, std::memory_order_relaxed); }

void SdlAudio::Callback(void* self, Uint8* stream, int length) {
  const int frames = length / static_cast<int>(sizeof(float) * kChannels);
  static_cast<SdlAudio*>(self)->Fill(reinterpret_cast<float*>(stream), frames);
}

void SdlAudio::Fill(float* out, int frames) {
  {
    // Only the hand-over is locked; mixing runs without the main thread waiting.
    std::lock_guard lock(pendingMutex_);
    taking_.swap(pending_);
  }
  for (auto& request : taking_) mixer_.Play(std::move(request.clip), request.pitch, request.volume);
  taking_.clear();
  mixer_.SetBusVolume(busVolume_.load(std::memory_order_relaxed));
  mixer_.Mix(out, frames);
  if (mixer_.ActiveVoices() > 0) silentBuffers_.store(0);
  else silentBuffers_.fetch_add(1);
}

std::unique_ptr<AudioSystem> MakeSdlAudio(Log& log) { return std::make_unique<SdlAudio>(log); }

}  // namespace engine
