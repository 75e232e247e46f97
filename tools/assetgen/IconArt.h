// Flat line icons drawn as vector paths in a square box.
#pragma once

#include "Draw.h"

// Icons used on buttons, menu rows and the HUD.
class IconArt final {
public:
    enum class Icon {
        Menu, Undo, Restart, Timer, Share, Leaderboard, AutoOn, AutoOff, Draw1, Draw3, SpeakerOn, SpeakerOff,
        Contact, Website, Close, Play, Calendar, Cards, Check, ChevronLeft, ChevronRight
    };

    // Draws icon in the square (x, y, size, size) with colour c.
    static void draw(cairo_t* cr, Icon icon, double x, double y, double size, const Rgba& c);
    // A gold trophy cup filling the box (w x h).
    static void trophy(cairo_t* cr, double x, double y, double w, double h);
    // Three fanned playing cards, the game's emblem, in the box (w x h).
    static void fannedCards(cairo_t* cr, double x, double y, double w, double h);
};
