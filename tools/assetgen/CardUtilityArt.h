// Paints the card-sized helper images: shadows, empty-pile slots and the card masks.
#pragma once

#include "Image.h"

#include <string>

// All images have the card's size; drawing uses the same design box as CardArt.
class CardUtilityArt final {
public:
    enum class Side { Top, Bottom, Left };
    enum class Glyph { None, King, Ace, Recycle };

    explicit CardUtilityArt(double scale) : scale_(scale) {}

    // Soft shadow cast beyond one edge of the card body, inside the card's margin.
    Image edgeShadow(Side side) const;
    // Soft shadow all round the body (9-slice friendly: corners stay within 35 px).
    Image ringShadow(double alpha) const;
    // Shadow inside the body along its upper edges: makes an empty slot look recessed.
    Image innerShadow(double alpha) const;
    // Translucent empty-pile outline with an optional faint glyph.
    Image slot(Glyph glyph, double fillAlpha) const;
    // Opaque white card body on transparent ground.
    Image mask() const;

private:
    Image canvas() const;

    double scale_ = 1.0;
};
