// Vector outlines of the four card suits.
#pragma once

#include <cairo.h>

#include <string>

enum class Suit { Spades, Hearts, Clubs, Diamonds };

// Builds suit outlines as Cairo paths; h is the symbol's height, (cx, cy) its centre.
class SuitShapes final {
public:
    static void path(cairo_t* cr, Suit suit, double cx, double cy, double h, bool upsideDown = false);
    static void fill(cairo_t* cr, Suit suit, double cx, double cy, double h, bool upsideDown = false);
    // Width of the symbol at height h.
    static double width(Suit suit, double h);
    static bool isRed(Suit suit) { return suit == Suit::Hearts || suit == Suit::Diamonds; }
    static std::string name(Suit suit);
};
