// Small Cairo drawing helpers shared by all painters: colours, shapes, text and soft shadows.
#pragma once

#include "Image.h"

#include <functional>
#include <string>

// A straight (non-premultiplied) colour with components in 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
    Rgba mixed(const Rgba& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
};

// The ink box of a text as Cairo measures it.
struct TextBox {
    double x = 0, y = 0, width = 0, height = 0, advance = 0;
};

// Stateless helpers operating on a Cairo context.
class Draw final {
public:
    static Rgba hex(unsigned rgb, double alpha = 1.0);
    static void color(cairo_t* cr, const Rgba& c);
    static void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
    static void roundedRect(cairo_t* cr, double x, double y, double w, double h, double rtl, double rtr,
                            double rbr, double rbl);
    static void circle(cairo_t* cr, double cx, double cy, double r);
    static void linear(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& c0, const Rgba& c1);
    static void radial(cairo_t* cr, double cx, double cy, double r0, double r1, const Rgba& c0, const Rgba& c1);

    // Selects a font family (as fontconfig names it) at the given pixel size.
    static void font(cairo_t* cr, const std::string& family, bool bold, double size);
    static TextBox measure(cairo_t* cr, const std::string& text);
    // Draws text with its ink box centred on (cx, cy); horizontal squeeze sx when wide.
    static void textCentered(cairo_t* cr, const std::string& text, double cx, double cy, double sx = 1.0);
    // Adds the centred text outline to the current path (for strokes and fills).
    static void textPathCentered(cairo_t* cr, const std::string& text, double cx, double cy, double sx = 1.0);
    // Largest font size at which text fits in maxWidth x maxHeight (ink box), at most size.
    static double fitSize(cairo_t* cr, const std::string& text, double size, double maxWidth, double maxHeight);

    // Draws a blurred copy of what paint() draws (in black) into target, offset and at alpha.
    static void softShadow(Image& target, const std::function<void(cairo_t*)>& paint, double blur, double dx,
                           double dy, double alpha);
    // Applies the same transform as the source context to a fresh context of another image.
    static void copyMatrix(cairo_t* from, cairo_t* to);

    // Common font families.
    static constexpr const char* kCondensed = "Roboto Condensed";
    static constexpr const char* kSans = "Lato";
    static constexpr const char* kSansHeavy = "Lato Black";
};
