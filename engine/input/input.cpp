/*
 * Turns the queued keys into key state and signals once per frame, and keeps two stacks, modal
 * layers and back key claims, in which the newest living entry wins. A key passes the filter
 * first; a press then goes to the modal layer if there is one, and otherwise to the held keys and
 * the listeners.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/input/back_key_claim.h"
#include "engine/input/modal_input.h"

namespace engine {

Input& Input::Current(Runtime& runtime) { return runtime.ClassWide<Input>(); }

Input::Input(Runtime& runtime) {
  runtime.AddFrameHook(FramePhase::Input, [this] { ApplyKeys(); });
}

ModalInput* Input::Modal() const {
  for (auto it = modals_.rbegin(); it != modals_.rend(); ++it)
    if (ModalInput* layer = it->Get()) return layer;
  return nullptr;
}

void Input::HoldModal(ModalInput& layer) {
  // Taken out first, so a layer held again moves to the top instead of standing in the list twice.
  ReleaseModal(layer);
  modals_.emplace_back(&layer);
}

void Input::ReleaseModal(const ModalInput& layer) {
  // Entries whose layer is gone are swept out too; Modal only skips them.
  std::erase_if(modals_, [&](const Ref<ModalInput>& held) { return !held || held.Get() == &layer; });
}

BackKeyClaim* Input::BackKeyClaimant() const {
  for (auto it = backKeyClaims_.rbegin(); it != backKeyClaims_.rend(); ++it)
    if (BackKeyClaim* claim = it->Get()) return claim;
  return nullptr;
}

void Input::ClaimBackKey(BackKeyClaim& claim) {
  ReleaseBackKey(claim);
  backKeyClaims_.emplace_back(&claim);
}

void Input::ReleaseBackKey(const BackKeyClaim& claim) {
  std::erase_if(backKeyClaims_, [&](const Ref<BackKeyClaim>& held) { return !held || held.Get() == &claim; });
}

bool Input::PressBackKey() {
  BackKeyClaim* claim = BackKeyClaimant();
  if (claim) claim->Press();
  return claim != nullptr;
}

void Input::ApplyKeys() {
  // Cleared before the early return below, so a press counts for one frame even when the next
  // brings no keys.
  pressedThisFrame_.clear();
  if (std::exchange(focusLostQueued_, false)) FocusLost.Raise();
  // Most frames bring no keys; taking an empty queue would still make and
  // free a new one.
  if (keyQueue_.empty()) return;
  // The queue is emptied before any handler runs, so a key queued by a handler waits for the next
  // frame.
  auto events = std::exchange(keyQueue_, {});
  for (const auto& e : events) {
    if (keyFilter_ && keyFilter_(e.key, e.down)) continue;
    // A layer raised by an earlier key of this frame takes the later ones.
    if (ModalInput* layer = Modal(); layer && e.down) {
      layer->Deliver(e.key);
      continue;
    }
    if (e.down) {
      held_.insert(e.key);
      pressedThisFrame_.insert(e.key);
      KeyPressed.Raise(e.key);
    } else {
      // Releases get here under a modal layer too, so a key let go meanwhile is not still held
      // when the layer goes.
      held_.erase(e.key);
    }
  }
}

}  // namespace engine
