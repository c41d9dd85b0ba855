#pragma once
// The pictures of the controls around the board, drawn by code as coverage
// masks that images tint with the theme's colours. Each is made once per
// runtime and size; the same call returns the same sprite.

#include "engine/ui/sprite.h"

namespace numbricks::art {

inline constexpr int kIconSize = 96;

engine::ui::SpriteRef ArrowLeftIcon(int size = kIconSize);
engine::ui::SpriteRef ArrowRightIcon(int size = kIconSize);
engine::ui::SpriteRef RestartIcon(int size = kIconSize);
// An arrow bending back to the left: one step back.
engine::ui::SpriteRef UndoIcon(int size = kIconSize);
engine::ui::SpriteRef PauseIcon(int size = kIconSize);
engine::ui::SpriteRef PlayIcon(int size = kIconSize);
engine::ui::SpriteRef SoundOnIcon(int size = kIconSize);
engine::ui::SpriteRef SoundOffIcon(int size = kIconSize);
engine::ui::SpriteRef PaletteIcon(int size = kIconSize);
engine::ui::SpriteRef PowerIcon(int size = kIconSize);
engine::ui::SpriteRef CloseIcon(int size = kIconSize);
engine::ui::SpriteRef CheckIcon(int size = kIconSize);
engine::ui::SpriteRef CoinIcon(int size = kIconSize);
// A film frame with a play mark: "watch an ad".
engine::ui::SpriteRef AdsIcon(int size = kIconSize);
engine::ui::SpriteRef CrownIcon(int size = kIconSize);
// An open ring, turned while something loads.
engine::ui::SpriteRef SpinnerIcon(int size = kIconSize);

}  // namespace numbricks::art
