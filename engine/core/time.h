#pragma once
// Frame time: the scaled time that drives game motion and the unscaled time
// since start that keeps running while the game is paused.

namespace engine {

class Time {
 public:
  // Scaled duration of the current frame (unscaled duration times the scale).
  float DeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Scaled time accumulated since start.
  double TimeSinceStart() const { return time_; }
  // Real time since start, untouched by the time scale.
  double UnscaledTime() const { return unscaledTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  long FrameCount() const { return frameCount_; }

  // Starts a new frame that lasted unscaledSeconds.
  void BeginFrame(float unscaledSeconds) {
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledSeconds;
    time_ += deltaTime_;
    ++frameCount_;
  }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  float timeScale_ = 1;
  long frameCount_ = 0;
};

}  // namespace engine
