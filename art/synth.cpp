/*
 * Sums sine tones and noise bursts into one buffer of mono samples, then turns that buffer into a
 * finished clip. Voices add onto what is there, so they may overlap and come in any order, and
 * their amplitudes matter only relative to each other. Finish comes last, because it rescales the
 * whole mix and moves the buffer out.
 */
#include "art/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace numbricks::art {
namespace {

constexpr int kRate = kSynthRate;
constexpr double kTwoPi = 6.283185307179586;

}  // namespace

Synth::Synth(float seconds) : samples_(static_cast<std::size_t>(seconds * kRate), 0.0f) {}

void Synth::Add(const Tone& tone) {
  const auto [first, count] = Span(tone.start, tone.length);
  // fromHz must not be zero. A glide from 440 to 880 Hz passes about 622 Hz halfway, equal times
  // giving equal musical intervals.
  const double ratio = static_cast<double>(tone.toHz) / tone.fromHz;
  const float release = std::min(0.03f, tone.length * 0.3f);
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const double hz = tone.fromHz * std::pow(ratio, t / tone.length);
    const float value = static_cast<float>(std::sin(phase));
    samples_[first + i] += value * tone.amplitude * Envelope(t, tone.length, tone.attack, release, tone.decay);
    // Summing the phase step by step keeps the wave continuous while hz changes; sin(kTwoPi * hz *
    // t) would bend the glide off pitch.
    phase += kTwoPi * hz / kRate;
  }
}

void Synth::AddNoise(float start, float length, float amplitude, float decay, float smoothing) {
  const auto [first, count] = Span(start, length);
  std::uint32_t state = 0x9e3779b9u;  // fixed seed: the same sound every run
  float low = 0;
  for (std::size_t i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly and map to -1 up to just below 1.
    const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    // A one-pole low-pass: smoothing 0 passes the noise unchanged, 1 gives silence.
    low += (white - low) * (1.0f - smoothing);
    const float t = static_cast<float>(i) / kRate;
    samples_[first + i] += low * amplitude * Envelope(t, length, 0.002f, std::min(0.02f, length * 0.4f), decay);
  }
}

std::vector<float> Synth::Finish(float peak) && {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0) {
    for (float& s : samples_) s *= peak / loudest;
  }
  // The voices already rise and fall smoothly; these ramps only guarantee it.
  FadeEdge(kRate / 1000, false);  // 1 ms
  FadeEdge(kRate / 200, true);    // 5 ms
  return std::move(samples_);
}

void Synth::FadeEdge(std::size_t length, bool atEnd) {
  // Half the buffer at most, so the two ramps never overlap in a very short clip.
  length = std::min(length, samples_.size() / 2);
  for (std::size_t i = 0; i < length; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(length);
    samples_[atEnd ? samples_.size() - 1 - i : i] *= k;
  }
}

Synth::Range Synth::Span(float start, float length) const {
  const auto first = std::min(samples_.size(), static_cast<std::size_t>(start * kRate));
  // first is already clamped, so the subtraction cannot wrap. In a 1 s buffer, start 0.75 and
  // length 0.5 give 11025 samples, not 22050.
  const auto count = std::min(samples_.size() - first, static_cast<std::size_t>(length * kRate));
  return {first, count};
}

// Raised-cosine attack, exponential decay, linear release to zero at the end.
float Synth::Envelope(float t, float length, float attack, float release, float decay) {
  float gain = std::exp(-decay * t);
  if (t < attack) gain *= 0.5f - 0.5f * static_cast<float>(std::cos(kTwoPi * 0.5 * t / attack));
  const float left = length - t;
  if (left < release) gain *= std::max(0.0f, left / release);
  return gain;
}

void AddChime(Synth& synth, float start, float length, float hz, float amplitude, float decay) {
  // The values follow the order of Tone's fields.
  synth.Add({start, length, hz, hz, amplitude, decay, 0.002f});
  synth.Add({start, length, hz * 2, hz * 2, amplitude * 0.3f, decay * 1.6f, 0.002f});
  synth.Add({start, length, hz * 3, hz * 3, amplitude * 0.12f, decay * 2.2f, 0.002f});
}

std::shared_ptr<const engine::AudioClip> SynthClip(const std::string& name, std::vector<float> (*make)()) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->sampleRate = kRate;
  clip->SetMaker(make);
  return clip;
}

}  // namespace numbricks::art
