#pragma once
// A small synthesiser for the game's sound effects: sine partials with a
// gliding pitch and smooth envelopes, softened noise bursts, and a finish that
// normalises the clip and pins both ends to silence, so a sound never clicks.
// Every clip comes out the same on every run.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace numbricks::art {

inline constexpr int kSynthRate = 44100;

// A buffer being written, with the few voices the effects are made of.
class Synth {
 public:
  explicit Synth(float seconds);

  struct Tone {
    float start = 0;       // seconds into the clip
    float length = 0.1f;   // seconds
    float fromHz = 440;
    float toHz = 440;      // the pitch glides exponentially from fromHz
    float amplitude = 1;
    float decay = 10;      // per second, exponential
    float attack = 0.003f; // seconds of rise from silence
  };

  // A sine partial. Its envelope rises from and falls back to zero inside its
  // own span, so a tone that stops mid-clip stops cleanly too.
  void Add(const Tone& tone);
  // A burst of softened noise, for the body of a thud or the edge of a tick.
  // smoothing in 0..1: the higher, the duller.
  void AddNoise(float start, float length, float amplitude, float decay, float smoothing);
  // Scales the loudest sample to peak and pins both ends to silence.
  std::vector<float> Finish(float peak) &&;

 private:
  struct Range {
    std::size_t first;
    std::size_t count;
  };

  void FadeEdge(std::size_t length, bool atEnd);
  Range Span(float start, float length) const;
  static float Envelope(float t, float length, float attack, float release, float decay);

  std::vector<float> samples_;
};

// A struck bell-like note: the fundamental with two softer overtones that fade faster.
void AddChime(Synth& synth, float start, float length, float hz, float amplitude, float decay);

// A clip named name whose samples make draws on first play.
std::shared_ptr<const engine::AudioClip> SynthClip(const std::string& name, std::vector<float> (*make)());

}  // namespace numbricks::art
