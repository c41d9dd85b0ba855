#pragma once
// A stand-in game mode for the carousel tests: it keeps a record under its
// own name, announces itself when it starts, deals a board of four cells when
// its record has none, and ends on request.

#include <memory>
#include <string>
#include <vector>

#include "board/base_game_controller.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "progress/user_progress.h"

namespace numbricks::testing {

inline const std::vector<int> kDealtBoard{1, 2, 3, 4};

class FakeGame : public BaseGameController {
 public:
  void End() { OnGameOver(); }

 protected:
  void Start() override {
    auto& progress = UserProgress::Current(runtime());
    const std::string& id = gameObject().Name();
    auto record = progress.GetGameState<GameState>(id);
    if (!record) {
      record = std::make_shared<GameState>();
      progress.SetGameState(id, record);
    }
    if (record->GetField().size() != kDealtBoard.size()) record->SetField(kDealtBoard);
    progress.SaveGameState(id);
    progress.SetCurrentGameId(id);
  }
};

inline engine::AnimatorControllerRef BoardAnimations() {
  auto controller = std::make_shared<engine::AnimatorController>();
  for (const char* name : {"Big", "Middle", "Small"}) {
    controller->states.push_back({name, {}, ""});
    controller->triggers[name] = name;
  }
  return controller;
}

// A game root holding the game component, with its board one level down.
inline engine::PrefabRef FakeGamePrefab() {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = "FakeGame";
  prefab->build = [](engine::GameObject& root) {
    auto& board = root.GetScene().CreateObject("Board", &root);
    auto& animator = board.AddComponent<engine::Animator>();
    animator.controller = BoardAnimations();
    auto& game = root.AddComponent<FakeGame>();
    game.fieldTransform = &board;
    game.fieldAnimator = &animator;
  };
  return prefab;
}

}  // namespace numbricks::testing
