#pragma once
// The keyboard's way round the controls: Tab and Shift+Tab move the focus
// over the controls of the screen, or of the open view (focus_scope.h), in
// reading order and round again; Return and Space press the focused control
// as a click would, pressed from the key going down to its coming up.
//
// The focus shows as a ring round its control: a copy of the game's ring
// template, placed as the control's last child, so it moves, shrinks and
// fades with the control. Desktop players expect it once they use the keys,
// and players of the pointer alone never see it: the ring shows while the
// keyboard was used last, and a press of the pointer hides it (the focus
// moves to the control pressed, if any).
//
// On the screen itself Return and Space belong to the game (the board's
// cursor, a dropped brick) unless the ring shows; any other key hands the
// keys back to the game there, and the focus goes. In an open view they
// press its focused control even with the ring hidden: the view's first
// control when it opened.
//
// One per runtime, made by the pointer's event system, whose frame hook runs
// before this one's.

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/input/key_names.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace engine::ui {

class FocusScope;
class Selectable;

class KeyboardFocus {
 public:
  // The runtime's keyboard focus (its event system's), made on first use.
  static KeyboardFocus& Current(Runtime& runtime);
  explicit KeyboardFocus(Runtime& runtime);
  KeyboardFocus(const KeyboardFocus&) = delete;
  KeyboardFocus& operator=(const KeyboardFocus&) = delete;

  // The game's look of the ring, copied under the focused control while it
  // shows; none draws no ring (the focus works all the same).
  PrefabRef ringTemplate;

  // The control the keys act on now, inside the open view; none when the
  // focus is nowhere.
  Selectable* Focused();
  // Whether the player sees the ring now.
  bool RingShown();
  // The open view the focus keeps to; none on the screen itself.
  const GameObject* Scope() const;

  // Tab (+1) and Shift+Tab (-1): the next or previous control in reading
  // order, round from the last to the first; the ring shows.
  void Step(int direction);
  // The key filter of the input (see Input::SetKeyFilter).
  bool OnKey(Key key, bool down);
  // The pointer went down on target (none: on empty canvas): the ring goes,
  // and the control pressed, when it may take the focus, has it.
  void OnPointerDown(GameObject* target);

  // A view opens and closes (FocusScope's enable and disable).
  void Enter(FocusScope& scope);
  void Leave(const FocusScope& scope);

 private:
  struct OpenScope {
    Ref<FocusScope> scope;
    Ref<Selectable> returnTo;  // the focus before the view opened
  };

  FocusScope* Innermost() const;
  // Puts the focus right after the scene changed: a view that opened gives
  // its first control; a control that went (hidden, disabled, gone) hands the
  // focus to the control nearest to where it was.
  void Settle();
  void SetFocus(Selectable* control);
  // The ring sits on the focused control while it shows, and nowhere else.
  void PlaceRing();
  void EndKeyPress(bool click);

  Runtime& runtime_;
  std::vector<OpenScope> scopes_;
  Ref<Selectable> focused_;
  std::optional<Vec2> lastCentre_;  // where the focused control was last seen
  Ref<GameObject> lastRoot_;        // in this top-level tree: gone with the scene it was in
  bool takeFirst_ = false;          // a view opened: its first control takes the focus
  bool keyboardLast_ = false;
  Ref<Selectable> pressed_;  // held by Return or Space
  Key pressKey_ = Key::Unknown;
  Ref<GameObject> ring_;
  Ref<Selectable> ringOn_;
};

}  // namespace engine::ui
