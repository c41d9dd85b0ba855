/*
 * Each timed helper advances the run by stepping the driver one pace-length frame at a time, and
 * queued input is followed by a step that lets the frame take it in. Saved records bypass the
 * runtime and go straight to the store it was built on.
 */
#include "engine/input/input.h"
#include "support/scene_runner.h"

#include <memory>

#include "content/content.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"

namespace testing_support {

SceneRunner::SceneRunner(engine::PreferencesStore& store, Pace pace, std::uint64_t seed)
    : runtime(store, seed), store_(store), pace_(pace) {
  runtime.GetLog().SetEcho(false);
  numbricks::content::RegisterContent(runtime);
}

void SceneRunner::Run(float seconds) {
  // Stopping half a frame early absorbs float rounding: 0.03 s at 0.01 a frame ends at 0.025, so
  // exactly three frames run.
  for (float t = 0; t < seconds - pace_.frame / 2; t += pace_.frame) driver.Step(pace_.frame);
}

bool SceneRunner::RunUntil(const std::function<bool()>& done, std::optional<float> seconds) {
  const float limit = seconds.value_or(pace_.patience);
  for (float t = 0; t < limit; t += pace_.frame) {
    if (done()) return true;
    driver.Step(pace_.frame);
  }
  // Asked once more, so a condition met by the last frame still counts.
  return done();
}

void SceneRunner::Press(engine::Key key) {
  engine::Input::Current(runtime).QueueKey(key, true);
  driver.Step(pace_.frame);
  engine::Input::Current(runtime).QueueKey(key, false);
  driver.Step(pace_.frame);
}

void SceneRunner::ShowInCarousel(const std::string& id) {
  numbricks::GameSelector* carousel = Carousel();
  if (!carousel) return;
  // The size test comes first, so an empty carousel never has its preset dereferenced, and an
  // unknown id stops after one round.
  for (std::size_t i = 0; i < carousel->gamePresets.size() && carousel->CurrentPreset()->name != id; ++i)
    carousel->OnNextClick();
}

void SceneRunner::SeedRecord(const std::string& id, const nlohmann::ordered_json& record) {
  store_.SetString(id, record.dump());
}

nlohmann::json SceneRunner::StoredRecord(const std::string& id) const {
  return store_.HasKey(id) ? nlohmann::json::parse(store_.GetString(id)) : nullptr;
}

std::optional<std::vector<int>> SceneRunner::StoredField(const std::string& id) const {
  if (!store_.HasKey(id)) return std::nullopt;
  // A record without "field" throws here; none means only that nothing was stored.
  return StoredRecord(id)["field"].get<std::vector<int>>();
}

int SceneRunner::Plays(const char* clip) { return engine::AudioSystem::Current(runtime).PlayCount(clip); }

engine::PrefabRef WithMoveDuration(engine::PrefabRef base, float seconds) {
  // Changing a copy leaves the shared base prefab's own bricks at their speed.
  auto prefab = std::make_shared<engine::Prefab>(*base);
  prefab->build = [base, seconds](engine::GameObject& root) {
    // The base must build first, or there is no brick to find.
    base->build(root);
    if (auto* brick = root.GetComponent<numbricks::NumberedBrick>()) brick->moveDuration = seconds;
  };
  return prefab;
}

std::string AnimatorState(const numbricks::NumberedBrick& brick) {
  auto* animator = brick.gameObject().GetComponent<engine::Animator>();
  return animator ? animator->CurrentState() : "<none>";
}

}  // namespace testing_support
