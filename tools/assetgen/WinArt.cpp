// Win animation frames (rays, ribbon, letters, stars) and the easter-egg heads.
#include "WinArt.h"

#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Draws the pictures of the win animation, and the cartoon heads, as vector shapes on a fresh
// Image. WinArt::frame turns the frame number into a time t from 0 to 1, and the parts of the
// scene have their own windows in t: clamp01 limits the progress through a window and pop turns it
// into a scale. No state passes between frames, so they can be drawn in any order. Parts are
// painted back to front, so moving a block changes what covers what.
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// 0 -> 0, 1 -> 1 with an overshoot past 1 on the way (a pop).
double pop(double t) {
    // Clamping holds the result at 0 before a part starts and at 1 after it ends, so callers pass
    // raw progress. With u = t - 1 the curve is 1 + 3.2 * u^3 + 2.2 * u^2: t = 0 gives 1 - 3.2 +
    // 2.2 = 0, t = 0.5 gives 1 - 0.4 + 0.55 = 1.15, and t = 1 gives 1.
    t = clamp01(t);
    const double s = 2.2;
    const double u = t - 1;
    return 1 + (s + 1) * u * u * u + s * u * u;
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the two radii, starting straight up at
        // -90 degrees because y points down. The first line_to acts as a move_to since the path is
        // empty.
        const double a = -M_PI / 2 + i * M_PI / 5, r = (i % 2) ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

}  // namespace

Image WinArt::frame(int width, int height, int index) {
    Image img(width, height);
    cairo_t* cr = img.cr();
    // Index 0 gives 0 and index 21, the last of 22, gives exactly 1; dividing by kFrames would
    // stop short of the resting pose.
    const double t = index / double(kFrames - 1);
    const double cx = width / 2.0, cy = height * 0.56;
    // Lengths below are written for a picture 560 wide: at width 1120 the ribbon's 380 becomes
    // 760.
    const double u = width / 560.0;

    // Rays turning and fading in behind the ribbon.
    const double raysAlpha = clamp01(t / 0.4);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, t * 0.35);
    const int rays = 18;
    // Distance to the nearest edge, divided by the 1.3 sideways stretch used below. In a 560 x 400
    // picture cy is 224 and the bottom edge is nearest, 176 away; at rest len * 1.3 is 176 again,
    // so the turning rays stay inside.
    const double reach = std::min({width / 2.0, cy, height - cy}) / 1.3;
    const double len = reach * (0.6 + 0.4 * pop(t / 0.5));
    cairo_new_path(cr);
    for (int i = 0; i < rays; ++i) {
        const double a0 = (i - 0.22) * 2 * M_PI / rays, a1 = (i + 0.22) * 2 * M_PI / rays;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, len * 1.3 * std::cos(a0), len * std::sin(a0));
        cairo_line_to(cr, len * 1.3 * std::cos(a1), len * std::sin(a1));
        cairo_close_path(cr);
    }
    // Created for the moved origin, so the glow is centred on the rays, and its alpha reaches zero
    // at their longest tips.
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, len * 1.3);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.86, 0.45, 0.55 * raysAlpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.86, 0.45, 0.0);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill(cr);
    cairo_restore(cr);

    // Ribbon pops in.
    const double ribbonScale = pop(t / 0.35);
    // A scale of 0 gives cairo a matrix it cannot invert and puts the context into an error state
    // that stops later drawing too. Frame 0 has a scale of about 0 and skips the block.
    if (ribbonScale > 0.01) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, ribbonScale, ribbonScale);
        const double bw = 380 * u, bh = 112 * u, tail = 58 * u, drop = 24 * u;
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            const double ex = side * bw / 2;
            // side mirrors the tail. Its inner edge lies 0.4 * tail under the ribbon body, which
            // is painted afterwards and covers it; the outer edge has a notch at 0.6 * tail.
            cairo_move_to(cr, ex - side * tail * 0.4, -bh / 2 + drop);
            cairo_line_to(cr, ex + side * tail, -bh / 2 + drop);
            cairo_line_to(cr, ex + side * tail * 0.6, drop);
            cairo_line_to(cr, ex + side * tail, bh / 2 + drop);
            cairo_line_to(cr, ex - side * tail * 0.4, bh / 2 + drop);
            cairo_close_path(cr);
            Draw::color(cr, Draw::hex(0x8e1d1d));
            cairo_fill(cr);
            cairo_move_to(cr, ex, bh / 2);
            cairo_line_to(cr, ex - side * tail * 0.4, bh / 2 + drop);
            cairo_line_to(cr, ex - side * tail * 0.4, bh / 2);
            cairo_close_path(cr);
            Draw::color(cr, Draw::hex(0x5a1010));
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        Draw::roundedRect(cr, -bw / 2, -bh / 2, bw, bh, 14 * u);
        Draw::linear(cr, 0, -bh / 2, 0, bh / 2, Draw::hex(0xe2453a), Draw::hex(0xa8231f));
        cairo_fill(cr);
        Draw::roundedRect(cr, -bw / 2 + 8 * u, -bh / 2 + 8 * u, bw - 16 * u, bh - 16 * u, 9 * u);
        Draw::color(cr, Draw::hex(0xf6cd5c));
        cairo_set_line_width(cr, 3.5 * u);
        cairo_stroke(cr);
        // Letters pop in one after another.
        const std::string text = "YOU WIN!";
        Draw::font(cr, Draw::kSansHeavy, false, 68 * u);
        double total = 0;
        std::vector<double> advances;
        for (char ch : text) {
            // Measured one by one because each letter is scaled about its own centre; the sum
            // centres the whole line. The space counts in the sum but is not drawn.
            const double adv = Draw::measure(cr, std::string(1, ch)).advance;
            advances.push_back(adv);
            total += adv;
        }
        double x = -total / 2;
        for (size_t i = 0; i < text.size(); ++i) {
            // Each letter starts 0.055 after the one before and takes 0.22: the final '!' (i = 7)
            // starts at 0.505 and rests at 0.725.
            const double start = 0.12 + i * 0.055;
            const double s = pop((t - start) / 0.22);
            const double w = advances[i];
            if (s > 0.01 && text[i] != ' ') {
                cairo_save(cr);
                cairo_translate(cr, x + w / 2, 2 * u);
                cairo_scale(cr, s, s);
                const std::string letter(1, text[i]);
                cairo_new_path(cr);
                Draw::textPathCentered(cr, letter, 0, 0);
                Draw::color(cr, Draw::hex(0x5a1010));
                cairo_set_line_width(cr, 7 * u);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                // Outline first, fill second: the fill covers the inner half of the 7 * u stroke
                // and leaves 3.5 * u showing around the letter.
                cairo_stroke_preserve(cr);
                Draw::linear(cr, 0, -30 * u, 0, 30 * u, Draw::hex(0xffffff), Draw::hex(0xffe6a0));
                cairo_fill(cr);
                cairo_restore(cr);
            }
            x += w;
        }
        cairo_restore(cr);
    }

    // Three stars over the ribbon, the middle one larger.
    const double starY = cy - 118 * u;
    const double positions[3][3] = {{-92, 22, 40}, {0, 0, 54}, {92, 22, 40}};
    for (int i = 0; i < 3; ++i) {
        // The stars start at 0.5, 0.6 and 0.7 and take 0.25 each, so the last one rests at 0.95.
        const double s = pop((t - 0.5 - i * 0.1) / 0.25);
        if (s < 0.01) continue;
        cairo_save(cr);
        cairo_translate(cr, cx + positions[i][0] * u, starY + positions[i][1] * u);
        cairo_scale(cr, s, s);
        // Plain clamped progress instead of pop, so the tilt of -0.8 radians unwinds to 0 without
        // swinging past it.
        cairo_rotate(cr, (1 - clamp01((t - 0.5 - i * 0.1) / 0.25)) * -0.8);
        const double r = positions[i][2] * u;
        star(cr, 0, 0, r, r * 0.48);
        Draw::color(cr, Draw::hex(0x7a4f07));
        cairo_set_line_width(cr, 5 * u);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        Draw::linear(cr, 0, -r, 0, r, Draw::hex(0xfff0a8), Draw::hex(0xf0a81e));
        cairo_fill(cr);
        star(cr, -r * 0.08, -r * 0.12, r * 0.45, r * 0.2);
        Draw::color(cr, Draw::hex(0xffffff, 0.35));
        cairo_fill(cr);
        cairo_restore(cr);
    }

    // Sparkles near the end.
    const double sparkles[6][3] = {{-230, -60, 14}, {225, -90, 11}, {-190, 95, 10}, {240, 70, 13}, {-120, -175, 9}, {150, -170, 10}};
    for (int i = 0; i < 6; ++i) {
        const double local = clamp01((t - 0.62 - i * 0.04) / 0.2);
        if (local <= 0) continue;
        // Eases out: the sixth sparkle starts at 0.82 and is 0.9 through its window at t = 1,
        // where the sine already gives about 0.99.
        const double s = std::sin(local * M_PI * 0.5);
        const double r = sparkles[i][2] * u * s;
        const double sx = cx + sparkles[i][0] * u, sy = cy + sparkles[i][1] * u;
        cairo_new_path(cr);
        cairo_move_to(cr, sx, sy - r * 2);
        // Both control points sit at the centre, which pulls the sides inwards into four sharp
        // points, twice as long up and down as sideways.
        cairo_curve_to(cr, sx, sy, sx, sy, sx + r, sy);
        cairo_curve_to(cr, sx, sy, sx, sy, sx, sy + r * 2);
        cairo_curve_to(cr, sx, sy, sx, sy, sx - r, sy);
        cairo_curve_to(cr, sx, sy, sx, sy, sx, sy - r * 2);
        cairo_close_path(cr);
        Draw::color(cr, Draw::hex(0xfff3c0, 0.95));
        cairo_fill(cr);
    }
    return img;
}

Image WinArt::head(int size, int variant) {
    Image img(size, size);
    cairo_t* cr = img.cr();
    cairo_scale(cr, size / 100.0, size / 100.0);
    const Rgba skin = variant == 0 ? Draw::hex(0xf1c7a0) : Draw::hex(0xe8b48c);
    const Rgba hair = variant == 0 ? Draw::hex(0x6b3f1f) : Draw::hex(0xc9722e);
    // Hair behind the face.
    cairo_new_path(cr);
    Draw::color(cr, hair);
    if (variant == 1) {
        Draw::circle(cr, 50, 17, 12);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 50, 52);
        cairo_scale(cr, 1.0, 1.08);
        Draw::circle(cr, 0, 0, 38);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    // Face.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 50, 54);
    cairo_scale(cr, 1.0, 1.1);
    Draw::circle(cr, 0, 0, 31);
    // The ellipse stays in the path after the restore, while the pen is no longer stretched, so
    // the outline gets an even width.
    cairo_restore(cr);
    Draw::color(cr, skin);
    cairo_fill_preserve(cr);
    Draw::color(cr, Draw::hex(0x5a3a22));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Hair on top.
    cairo_new_path(cr);
    if (variant == 0) {
        cairo_move_to(cr, 19, 50);
        cairo_curve_to(cr, 16, 22, 40, 14, 55, 18);
        cairo_curve_to(cr, 75, 20, 86, 32, 81, 52);
        cairo_curve_to(cr, 72, 36, 50, 30, 30, 36);
        cairo_curve_to(cr, 25, 40, 22, 44, 19, 50);
    } else {
        cairo_move_to(cr, 18, 58);
        cairo_curve_to(cr, 14, 22, 40, 12, 52, 15);
        cairo_curve_to(cr, 72, 15, 88, 32, 82, 60);
        cairo_curve_to(cr, 76, 40, 60, 34, 50, 34);
        cairo_curve_to(cr, 36, 36, 24, 44, 18, 58);
    }
    cairo_close_path(cr);
    Draw::color(cr, hair);
    cairo_fill(cr);
    // Eyes, cheeks, smile.
    for (double ex : {39.0, 61.0}) {
        Draw::circle(cr, ex, 54, 3.6);
        Draw::color(cr, Draw::hex(0x2a1a10));
        cairo_fill(cr);
        Draw::circle(cr, ex + 1.1, 52.8, 1.1);
        Draw::color(cr, Draw::hex(0xffffff));
        cairo_fill(cr);
        Draw::circle(cr, ex + (ex < 50 ? -5 : 5), 64, 4.5);
        Draw::color(cr, Draw::hex(0xf08a7a, 0.45));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // Angles grow clockwise on screen because y points down, so 0.15 pi to 0.85 pi is the lower
    // arc, a smile.
    cairo_arc(cr, 50, 63, 10, 0.15 * M_PI, 0.85 * M_PI);
    Draw::color(cr, Draw::hex(0x6b2a1a));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    if (variant == 0) {
        // Round glasses and a short beard.
        for (double ex : {39.0, 61.0}) {
            Draw::circle(cr, ex, 54, 8);
        }
        // The bridge fills the space between the lenses, from 39 + 8 = 47 to 61 - 8 = 53.
        cairo_move_to(cr, 47, 54);
        cairo_line_to(cr, 53, 54);
        Draw::color(cr, Draw::hex(0x2a1a10));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 22, 62);
        cairo_curve_to(cr, 26, 92, 74, 92, 78, 62);
        cairo_curve_to(cr, 70, 80, 60, 76, 50, 76);
        cairo_curve_to(cr, 40, 76, 30, 80, 22, 62);
        cairo_close_path(cr);
        Draw::color(cr, hair);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 50, 70, 6, 0.15 * M_PI, 0.85 * M_PI);
        Draw::color(cr, Draw::hex(0xf1c7a0));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    return img;
}
