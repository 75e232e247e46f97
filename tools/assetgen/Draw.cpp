// Drawing helpers: colours, rounded shapes, text placement and blurred shadows.
#include "Draw.h"

#include <algorithm>
#include <cmath>

// Wraps the Cairo steps that painters repeat, with the context itself as the only state. Colour
// and gradient calls replace the current source, while shape calls add to the current path and
// leave filling or stroking to the caller. Text is measured and placed with whatever font the
// context holds, so font() has to run first. softShadow() paints on a layer of its own and then
// composites it.
Rgba Draw::hex(unsigned rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

void Draw::color(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void Draw::roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    roundedRect(cr, x, y, w, h, r, r, r, r);
}

void Draw::roundedRect(cairo_t* cr, double x, double y, double w, double h, double rtl, double rtr, double rbr,
                       double rbl) {
    // Two corners share each side, so no radius may exceed half the shorter one: a 48 x 20 box
    // asked for radius 16 gets 10 and becomes a pill.
    const double lim = std::min(w, h) / 2;
    rtl = std::min(rtl, lim);
    rtr = std::min(rtr, lim);
    rbr = std::min(rbr, lim);
    rbl = std::min(rbl, lim);
    // Drops the current point, as the first arc would otherwise be joined to the previous shape by
    // a line; earlier shapes stay in the path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - rtr, y + rtr, rtr, -M_PI / 2, 0);
    cairo_arc(cr, x + w - rbr, y + h - rbr, rbr, 0, M_PI / 2);
    cairo_arc(cr, x + rbl, y + h - rbl, rbl, M_PI / 2, M_PI);
    cairo_arc(cr, x + rtl, y + rtl, rtl, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Draw::circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void Draw::linear(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& c0, const Rgba& c1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, c0.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, c1.a);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern by now.
    cairo_pattern_destroy(p);
}

void Draw::radial(cairo_t* cr, double cx, double cy, double r0, double r1, const Rgba& c0, const Rgba& c1) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, c0.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, c1.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void Draw::font(cairo_t* cr, const std::string& family, bool bold, double size) {
    cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // Without hinting, glyph sizes scale in proportion, which fitSize() counts on.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

TextBox Draw::measure(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return {e.x_bearing, e.y_bearing, e.width, e.height, e.x_advance};
}

void Draw::textPathCentered(cairo_t* cr, const std::string& text, double cx, double cy, double sx) {
    const TextBox box = measure(cr, text);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, sx, 1.0);
    // Puts the middle of the ink box on the origin: with a y bearing of -20 and a height of 20 the
    // baseline lands 10 below cy. Squeezing by sx therefore keeps the text centred.
    cairo_move_to(cr, -box.x - box.width / 2, -box.y - box.height / 2);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);
}

void Draw::textCentered(cairo_t* cr, const std::string& text, double cx, double cy, double sx) {
    cairo_new_path(cr);
    textPathCentered(cr, text, cx, cy, sx);
    cairo_fill(cr);
}

double Draw::fitSize(cairo_t* cr, const std::string& text, double size, double maxWidth, double maxHeight) {
    cairo_set_font_size(cr, size);
    const TextBox box = measure(cr, text);
    // Starting at 1 means text is only shrunk. A 200 x 30 box at size 40 with limits 150 x 20
    // gives min(0.75, 0.667), so about 26.7, which also stays set on the context.
    double k = 1.0;
    if (box.width > maxWidth) k = std::min(k, maxWidth / box.width);
    if (box.height > maxHeight) k = std::min(k, maxHeight / box.height);
    cairo_set_font_size(cr, size * k);
    return size * k;
}

void Draw::copyMatrix(cairo_t* from, cairo_t* to) {
    cairo_matrix_t m;
    cairo_get_matrix(from, &m);
    cairo_set_matrix(to, &m);
}

void Draw::softShadow(Image& target, const std::function<void(cairo_t*)>& paint, double blur, double dx, double dy,
                      double alpha) {
    Image layer(target.width(), target.height());
    cairo_t* lc = layer.cr();
    // The callback starts from this offset and a black source; setting its own matrix or colour
    // would replace them.
    cairo_translate(lc, dx, dy);
    cairo_set_source_rgba(lc, 0, 0, 0, 1);
    paint(lc);
    if (blur > 0.3) layer.blur(blur);
    cairo_t* cr = target.cr();
    cairo_save(cr);
    // The layer is already in target pixels, so the target's own transform must not apply again.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer.surface(), 0, 0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}
