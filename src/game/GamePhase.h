// The one phase the game in progress is in. Input gating asks the phase instead of flags kept by
// each part.
#pragma once

enum class GamePhase {
    Dealing,        // a new deal is flying out; no move has been made yet
    Playing,        // the player moves cards
    Undoing,        // an undo animation runs: the stock and further undos wait for it
    AutoCompleting, // the automatic finish moves the cards: the piles take no touches
    Won,            // every card is home; the win screen is up
};

const char* toString(GamePhase phase);
