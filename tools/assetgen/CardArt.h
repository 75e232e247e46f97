// Paints card faces and backs in a 100 x 140 design box scaled to the class.
#pragma once

#include "Image.h"
#include "SuitShapes.h"

#include <string>

// Card faces (52), regular and daily backs. A card image keeps a transparent margin around
// the rounded card body; the shadow images draw into that margin.
class CardArt final {
public:
    static constexpr double kWidth = 100;
    static constexpr double kHeight = 140;
    static constexpr double kMargin = 3;
    static constexpr double kRadius = 7;

    explicit CardArt(double scale) : scale_(scale) {}

    Image face(Suit suit, int rank) const;
    Image back(bool daily) const;

    // The card body outline in design units, shrunk by inset.
    static void bodyPath(cairo_t* cr, double inset = 0);
    static std::string rankText(int rank);
    static std::string frameName(Suit suit, int rank);

private:
    Image canvas() const;
    void paintBody(cairo_t* cr) const;
    void paintIndex(cairo_t* cr, Suit suit, int rank) const;
    void paintPips(cairo_t* cr, Suit suit, int rank) const;
    void paintAce(cairo_t* cr, Suit suit) const;
    void paintCourt(cairo_t* cr, Suit suit, int rank) const;
    void paintCourtHalf(cairo_t* cr, Suit suit, int rank) const;
    void paintCrown(cairo_t* cr, int rank, double cx, double top, double w) const;
    void paintRegularBack(cairo_t* cr) const;
    void paintDailyBack(cairo_t* cr) const;

    double scale_ = 1.0;
};
