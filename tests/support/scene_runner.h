#pragma once
// One run of the program without a window, the way the scene tests drive
// it: the runtime on a store, the shipped content registered and the log
// quiet, and the headless driver that steps its frames at a fixed pace.
// Saved records go into the store the way a player's device holds them and
// are read back from it as text, so a case checks what a next start finds.
//
// A fixture that wants a store of its own derives from MemoryStore before
// SceneRunner, so that the store is made before the runtime saving into it:
//
//   class MyGameTest : public ::testing::Test, public MemoryStore, public SceneRunner {
//     MyGameTest() : SceneRunner(prefs) {}
//   };

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/numbered_brick.h"
#include "common/coords.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/preferences.h"
#include "shell/game_selector.h"

namespace testing_support {

// A store in memory, the one most runs save into.
struct MemoryStore {
  engine::MemoryPreferences prefs;
};

// The first component of that kind in the scene, hidden objects left out;
// none when there is none.
template <class T>
T* FindComponent(engine::Scene& scene) {
  T* found = nullptr;
  scene.Visit([&](engine::GameObject& o) {
    if (!found) found = o.GetComponent<T>();
  });
  return found;
}

// The game the main screen's carousel shows, as that kind; none when the
// scene has no carousel or shows another kind.
template <class Game>
Game* ShownGameOf(engine::Scene& scene) {
  auto* carousel = FindComponent<numbricks::GameSelector>(scene);
  return carousel ? dynamic_cast<Game*>(carousel->CurrentGame()) : nullptr;
}

// How a run steps: the length of a frame, and how long RunUntil waits
// unless told otherwise.
struct ScenePace {
  float frame = 0.01f;
  float patience = 5;
};

class SceneRunner {
 public:
  using Pace = ScenePace;
  static constexpr std::uint64_t kSeed = 0x5eed;

  explicit SceneRunner(engine::PreferencesStore& store, Pace pace = {}, std::uint64_t seed = kSeed);
  SceneRunner(engine::PreferencesStore& store, float frame) : SceneRunner(store, Pace{frame}) {}

  float Frame() const { return pace_.frame; }

  // Whole frames until seconds have passed; less than half a frame runs none.
  void Run(float seconds);
  // Steps frames until done() holds; false when it did not in time (the
  // pace's patience unless seconds says otherwise).
  bool RunUntil(const std::function<bool()>& done, std::optional<float> seconds = std::nullopt);
  // A key pressed in one frame and let go in the next.
  void Press(engine::Key key);

  // Loads the scene of that name and finds the game's component at
  // "Canvas/<id>"; none when the scene holds no such game there.
  template <class Game>
  Game* LoadGame(const std::string& id) {
    runtime.LoadScene(id);
    engine::GameObject* root = runtime.ActiveScene().FindActive("Canvas/" + id);
    return root ? root->GetComponent<Game>() : nullptr;
  }
  template <class T>
  T* Find() {
    return FindComponent<T>(runtime.ActiveScene());
  }
  // The main screen's carousel, and the game it shows as that kind.
  numbricks::GameSelector* Carousel() { return Find<numbricks::GameSelector>(); }
  template <class Game>
  Game* ShownGame() {
    return ShownGameOf<Game>(runtime.ActiveScene());
  }
  // Switches the carousel forward until it shows the game with that id (or
  // has been round once).
  void ShowInCarousel(const std::string& id);

  // A saved record under a game's id, as a previous run left it.
  void SeedRecord(const std::string& id, const nlohmann::ordered_json& record);
  // The record stored under the id, parsed; null when nothing was stored.
  nlohmann::json StoredRecord(const std::string& id) const;
  // Its "field" array; none when nothing was stored.
  std::optional<std::vector<int>> StoredField(const std::string& id) const;

  // How often the clip of that name has played.
  int Plays(const char* clip);

  engine::Runtime runtime;
  engine::HeadlessDriver driver{runtime};

 private:
  engine::PreferencesStore& store_;
  Pace pace_;
};

// A W x H board in the saved records' encoding: cell (x, y) at index x·H + y.
template <int W, int H>
struct SavedCells {
  static constexpr int kW = W;
  static constexpr int kH = H;

  static constexpr std::size_t Index(numbricks::Coords c) { return static_cast<std::size_t>(c.x * kH + c.y); }

  std::vector<int> cells = std::vector<int>(kW * kH, 0);

  int& operator[](numbricks::Coords c) { return cells[Index(c)]; }
  int At(numbricks::Coords c) const { return cells[Index(c)]; }
};

// A board of size in the saved encoding, each cell from cellAt.
template <class CellAt>
std::vector<int> CellsOf(numbricks::Coords size, CellAt cellAt) {
  std::vector<int> cells;
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) cells.push_back(cellAt(numbricks::Coords{x, y}));
  return cells;
}

// The brick template with every brick's travel set to seconds a cell.
engine::PrefabRef WithMoveDuration(engine::PrefabRef base, float seconds);

// The state a brick's animator is in; "<none>" without one.
std::string AnimatorState(const numbricks::NumberedBrick& brick);

}  // namespace testing_support
