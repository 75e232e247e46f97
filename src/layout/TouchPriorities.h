// The fixed priorities of the game's touch listeners, in one place so their order reads at a
// glance. The dispatcher offers a touch to fixed priorities below zero (ascending), then to
// listeners attached with scene-graph priority (topmost node first), then to fixed priorities
// above zero (ascending); 0 is the scene-graph phase and cannot be given as a fixed priority.
#pragma once

namespace touch_priorities {

// Full-screen screens over the board (win screen, settings menu and the menus it opens,
// calendar) swallow every touch while open, so they must be offered touches before the popup,
// the HUD and the piles. They attach their listener with scene-graph priority, not a fixed one:
// that phase comes before every positive priority below, and among the screens the one drawn on
// top is asked first, so a screen opened over another takes the touches without a number of its
// own. The value is the phase's place in the order, not an argument for a fixed priority.
inline constexpr int kScreens = 0;

// The restart confirmation popup: swallows every touch while open, so neither the HUD buttons
// nor the piles under its dim layer react.
inline constexpr int kRestartPopup = 1;

// The HUD's buttons: asked before the piles, but they do not swallow, so a pile still sees a touch
// the HUD has claimed.
inline constexpr int kHudButtons = 2;

// Every pile (stock, waste, columns, foundations): asked last; the first pile that claims a touch
// swallows it.
inline constexpr int kPiles = 10;

static_assert(kScreens < kRestartPopup && kRestartPopup < kHudButtons && kHudButtons < kPiles,
              "screens, popup, HUD buttons, piles: the order touches are offered in");

} // namespace touch_priorities
