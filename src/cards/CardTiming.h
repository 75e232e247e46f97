// How long the card animations last. Code that waits for a card to land or to turn derives its
// delay from these values, so that changing one cannot silently break what waits for it.
#pragma once

namespace CardTiming {
// A card flies to a place: a drop, a card flying back, the waste fan, an undo, a recycle.
inline constexpr float kMove = 0.25f;
// Each half of a turn: the card narrows to its edge, the frame changes, it widens again.
inline constexpr float kTurnHalf = 0.125f;
inline constexpr float kTurn = 2 * kTurnHalf;
// A lifted card grows to kLiftScale, a dropped one shrinks back.
inline constexpr float kLift = 0.05f;
inline constexpr float kLiftScale = 1.15f;
// The last short step of a card into its foundation slot, after the kMove flight above it.
inline constexpr float kFoundationSettle = 0.05f;
inline constexpr float kFoundationSnap = kMove + kFoundationSettle;
// The deal: each card flies kDealMove, starting kDealCardStagger after the card below it and
// kDealColumnStagger after the same card of the column to its left.
inline constexpr float kDealMove = 0.5f;
inline constexpr float kDealCardStagger = 0.05f;
inline constexpr float kDealColumnStagger = 0.01f;
// Cards taken back onto a card that undo turns face down wait this long before they fly, so the
// turn is seen first.
inline constexpr float kTurnWait = 0.15f;
// Soft shadows are redrawn once the cards that move them have landed.
inline constexpr float kShadowRedraw = kMove;
// A foundation's or column's shadow after a touch ends or an undo: twice a move, so every card of
// the move has settled.
inline constexpr float kSlowShadowRedraw = 2 * kMove;
} // namespace CardTiming
