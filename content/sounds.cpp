#include "content/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace numbricks::content {

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

// A buffer being written, with the few voices the effects are made of.
class Synth {
 public:
  explicit Synth(float seconds) : samples_(static_cast<std::size_t>(seconds * kRate), 0.0f) {}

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
  void Add(const Tone& tone) {
    const auto [first, count] = Span(tone.start, tone.length);
    const double ratio = static_cast<double>(tone.toHz) / tone.fromHz;
    const float release = std::min(0.03f, tone.length * 0.3f);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const float t = static_cast<float>(i) / kRate;
      const double hz = tone.fromHz * std::pow(ratio, t / tone.length);
      const float value = static_cast<float>(std::sin(phase));
      samples_[first + i] += value * tone.amplitude * Envelope(t, tone.length, tone.attack, release, tone.decay);
      phase += kTwoPi * hz / kRate;
    }
  }

  // A burst of softened noise, for the body of a thud or the edge of a tick.
  // smoothing in 0..1: the higher, the duller.
  void AddNoise(float start, float length, float amplitude, float decay, float smoothing) {
    const auto [first, count] = Span(start, length);
    std::uint32_t state = 0x9e3779b9u;  // fixed seed: the same sound every run
    float low = 0;
    for (std::size_t i = 0; i < count; ++i) {
      state = state * 1664525u + 1013904223u;
      const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
      low += (white - low) * (1.0f - smoothing);
      const float t = static_cast<float>(i) / kRate;
      samples_[first + i] += low * amplitude * Envelope(t, length, 0.002f, std::min(0.02f, length * 0.4f), decay);
    }
  }

  // Scales the loudest sample to peak and pins both ends to silence.
  std::vector<float> Finish(float peak) && {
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

 private:
  struct Range {
    std::size_t first;
    std::size_t count;
  };

  void FadeEdge(std::size_t length, bool atEnd) {
    length = std::min(length, samples_.size() / 2);
    for (std::size_t i = 0; i < length; ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(length);
      samples_[atEnd ? samples_.size() - 1 - i : i] *= k;
    }
  }

  Range Span(float start, float length) const {
    const auto first = std::min(samples_.size(), static_cast<std::size_t>(start * kRate));
    const auto count = std::min(samples_.size() - first, static_cast<std::size_t>(length * kRate));
    return {first, count};
  }

  // Raised-cosine attack, exponential decay, linear release to zero at the end.
  static float Envelope(float t, float length, float attack, float release, float decay) {
    float gain = std::exp(-decay * t);
    if (t < attack) gain *= 0.5f - 0.5f * static_cast<float>(std::cos(kTwoPi * 0.5 * t / attack));
    const float left = length - t;
    if (left < release) gain *= std::max(0.0f, left / release);
    return gain;
  }

  std::vector<float> samples_;
};

// A struck bell-like note: the fundamental with two softer overtones that fade faster.
void AddChime(Synth& synth, float start, float length, float hz, float amplitude, float decay) {
  synth.Add({start, length, hz, hz, amplitude, decay, 0.002f});
  synth.Add({start, length, hz * 2, hz * 2, amplitude * 0.3f, decay * 1.6f, 0.002f});
  synth.Add({start, length, hz * 3, hz * 3, amplitude * 0.12f, decay * 2.2f, 0.002f});
}

// Selecting a brick: a soft, short blip.
std::vector<float> Click() {
  Synth s(0.07f);
  s.Add({0, 0.07f, 1100, 980, 1.0f, 45, 0.003f});
  s.Add({0, 0.07f, 2200, 1960, 0.2f, 70, 0.003f});
  return std::move(s).Finish(0.5f);
}

// A brick settling on the board: a falling low tone with a dull knock.
std::vector<float> Landing() {
  Synth s(0.2f);
  s.Add({0, 0.2f, 190, 65, 1.0f, 18, 0.004f});
  s.Add({0, 0.2f, 380, 130, 0.25f, 30, 0.004f});
  s.AddNoise(0, 0.04f, 0.3f, 80, 0.92f);
  return std::move(s).Finish(0.7f);
}

// Bricks joining: two bright notes a fifth apart, the second answering the first.
std::vector<float> Merging() {
  Synth s(0.36f);
  AddChime(s, 0, 0.2f, 880.0f, 0.8f, 14);
  AddChime(s, 0.09f, 0.27f, 1318.5f, 1.0f, 10);
  return std::move(s).Finish(0.55f);
}

// A coin dropping: a high ping with a slightly inharmonic shimmer and a second spark.
std::vector<float> Coin() {
  Synth s(0.3f);
  s.Add({0, 0.3f, 2093, 2093, 1.0f, 12, 0.002f});
  s.Add({0, 0.3f, 5776, 5776, 0.25f, 25, 0.002f});
  s.Add({0.05f, 0.25f, 3136, 3136, 0.6f, 14, 0.002f});
  return std::move(s).Finish(0.45f);
}

// A move without a path: a low, short buzz from a few odd harmonics.
std::vector<float> NoPath() {
  Synth s(0.26f);
  for (int n = 1; n <= 9; n += 2) {
    const auto k = static_cast<float>(n);
    s.Add({0, 0.26f, 115 * k, 100 * k, 1.0f / k, 4, 0.012f});
  }
  return std::move(s).Finish(0.4f);
}

// A user-interface button: a brief tick.
std::vector<float> Button() {
  Synth s(0.04f);
  s.Add({0, 0.04f, 1600, 1500, 1.0f, 90, 0.0015f});
  s.AddNoise(0, 0.012f, 0.15f, 150, 0.6f);
  return std::move(s).Finish(0.4f);
}

struct Recipe {
  std::string_view name;
  std::vector<float> (*make)();
};

constexpr std::array kRecipes{
    Recipe{"Click", &Click},   Recipe{"Landing", &Landing}, Recipe{"Merging", &Merging},
    Recipe{"Coin", &Coin},     Recipe{"NoPath", &NoPath},   Recipe{"Button", &Button},
};

constexpr auto kNames = [] {
  std::array<std::string_view, kRecipes.size()> names{};
  for (std::size_t i = 0; i < kRecipes.size(); ++i) names[i] = kRecipes[i].name;
  return names;
}();

}  // namespace

std::span<const std::string_view> SoundNames() { return kNames; }

std::shared_ptr<const engine::AudioClip> MakeSound(const std::string& name) {
  for (const auto& recipe : kRecipes) {
    if (recipe.name != name) continue;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = kRate;
    clip->SetMaker(recipe.make);
    return clip;
  }
  return nullptr;
}

void RegisterSounds(engine::Assets& assets) {
  for (const auto& recipe : kRecipes) {
    assets.Register<engine::AudioClip>(std::string(recipe.name), MakeSound(std::string(recipe.name)));
  }
}

}  // namespace numbricks::content
