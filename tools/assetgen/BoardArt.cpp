// Felt, vignette, separators, banner caps, menu background, splash emblem and selection cell.
#include "BoardArt.h"

#include "Draw.h"
#include "IconArt.h"
#include "SuitShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Paints the table and menu backgrounds and the small framing pieces. The felt and the menu ground
// start as a cairo gradient, after which noise is written straight into the pixel buffer; the
// other pieces are drawn with cairo alone. The noise comes from an integer hash of position and
// seed whose unsigned arithmetic may wrap, so the same arguments give the same pixels on each run.
// Direct pixel work needs cairo_surface_flush before it and cairo_surface_mark_dirty after it.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Smooth value noise in -1..1 with the given cell size.
double valueNoise(double x, double y, double cell, uint32_t seed) {
    const double fx = x / cell, fy = y / cell;
    // Floor keeps tx and ty in 0..1 for the negative coordinates that felt passes: -0.3 gives cell
    // -1 and offset 0.7, where truncation would give cell 0 and offset -0.3.
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const double tx = fx - ix, ty = fy - iy;
    // The low 16 bits, 0..65535, map to -1..1. A negative cell index wraps to unsigned and still
    // gives one fixed value per corner.
    auto v = [&](int a, int b) { return (hash(a, b, seed) & 0xffff) / 32767.5 - 1.0; };
    // Smoothstep weights have zero slope at 0 and 1, so neighbouring cells join without a crease:
    // tx = 0.25 becomes 0.0625 * 2.5 = 0.156.
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * sx;
    const double bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

}  // namespace

void BoardArt::grain(Image& img, int strength, unsigned seed) {
    cairo_surface_flush(img.surface());
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(img.surface()));
    const int stride = cairo_image_surface_get_stride(img.surface()) / 4;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            uint32_t& p = data[y * stride + x];
            // The modulus gives 2 * strength + 1 values centred on zero, so strength 2 yields
            // -2..2. One n serves all three channels, which keeps the noise grey.
            const int n = static_cast<int>(hash(x, y, seed) % (2 * strength + 1)) - strength;
            const int a = p >> 24;
            auto ch = [&](int shift) {
                // Cairo stores colour premultiplied by alpha, so no channel may exceed a. The
                // noise shrinks with alpha (n = 2 at a = 128 adds 1) and a fully transparent pixel
                // stays as it is.
                const int v = std::clamp(static_cast<int>((p >> shift) & 0xff) + n * a / 255, 0, a);
                return static_cast<uint32_t>(v) << shift;
            };
            p = (p & 0xff000000u) | ch(16) | ch(8) | ch(0);
        }
    }
    cairo_surface_mark_dirty(img.surface());
}

Image BoardArt::felt(const AssetClass& cls) {
    const int side = cls.designHeight();
    Image img(side, side);
    cairo_t* cr = img.cr();
    // Lit from above the middle of the table.
    Draw::radial(cr, side * 0.5, side * 0.38, side * 0.05, side * 0.75, Draw::hex(0x2b9356), Draw::hex(0x145f35));
    cairo_paint(cr);
    cairo_surface_flush(img.surface());
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(img.surface()));
    const int stride = cairo_image_surface_get_stride(img.surface()) / 4;
    // The noise cells below grow with this factor, while the per-pixel noise does not.
    const double k = cls.card;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Fibres: fine noise stretched along two diagonals, plus soft mottling.
            const double fibre = valueNoise(x + y * 0.5, y - x * 0.5, 2.2 * k, 7) * 5.0 +
                                 valueNoise(x - y * 0.5, y + x * 0.5, 2.2 * k, 11) * 4.0;
            const double mottle = valueNoise(x, y, 90 * k, 3) * 4.0 + valueNoise(x, y, 22 * k, 5) * 2.0;
            const double fine = static_cast<int>(hash(x, y, 13) % 7) - 3;
            const double n = fibre + mottle + fine;
            uint32_t& p = data[y * stride + x];
            auto ch = [&](int shift, double gain) {
                // Green takes the full noise and the others less: n = 10 adds 5.5 to red, 10 to
                // green and 6.5 to blue before truncation. Since n stays within 9 + 6 + 3 = 18
                // either way, the shading of the gradient survives.
                const int v = std::clamp(static_cast<int>(((p >> shift) & 0xff) + n * gain), 0, 255);
                return static_cast<uint32_t>(v) << shift;
            };
            p = 0xff000000u | ch(16, 0.55) | ch(8, 1.0) | ch(0, 0.65);
        }
    }
    cairo_surface_mark_dirty(img.surface());
    // Noise in every pixel: compressed, it decodes five times slower for a third of the size, and
    // it is drawn in the first frame.
    img.storeUncompressed();
    return img;
}

Image BoardArt::vignette(int width, int height) {
    Image img(width, height);
    cairo_t* cr = img.cr();
    cairo_save(cr);
    // One unit is half the image, so the circular gradient becomes an ellipse of the image's
    // proportions. The lower corners lie sqrt(1 + 1.1 * 1.1) = 1.49 from the centre, past the 1.45
    // radius, and get the full 0.48.
    cairo_translate(cr, width / 2.0, height * 0.45);
    cairo_scale(cr, width / 2.0, height / 2.0);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1.45);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 0, 0, 0, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0, 0, 0, 0.48);
    // Cairo ties a pattern to the matrix in force when it becomes the source, so this must follow
    // the scale. The context keeps its own reference, so the local one can be dropped.
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_paint(cr);
    cairo_restore(cr);
    return img;
}

Image BoardArt::separator() {
    const double alpha[] = {0.0, 0.04, 0.09, 0.16, 0.26, 0.0};
    Image img(6, 1);
    cairo_t* cr = img.cr();
    for (int x = 0; x < 5; ++x) {
        cairo_rectangle(cr, x, 0, 1, 1);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha[x]);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 5, 0, 1, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    return img;
}

Image BoardArt::bannerCap(bool right) {
    const int w = 64, h = 180;
    Image img(w, h);
    cairo_t* cr = img.cr();
    if (right) {
        // Maps x to w - x, so both caps share the left cap's coordinates: the bar at 17..21 lands
        // at 43..47.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_new_path(cr);
    Draw::roundedRect(cr, 0, 0, w, h, 34, 0, 0, 34);
    Draw::color(cr, Draw::hex(0x000000, 102 / 255.0));
    cairo_fill(cr);
    // Gold bar with a small diamond, the band's ornament.
    cairo_new_path(cr);
    Draw::roundedRect(cr, 17, 28, 4, h - 56, 2);
    Draw::linear(cr, 0, 28, 0, h - 28, Draw::hex(0xf5cf6a, 0.0), Draw::hex(0xf5cf6a, 0.9));
    cairo_fill(cr);
    cairo_new_path(cr);
    Draw::roundedRect(cr, 17, h / 2.0, 4, h / 2.0 - 28, 2);
    Draw::linear(cr, 0, h / 2.0, 0, h - 28, Draw::hex(0xf5cf6a, 0.9), Draw::hex(0xf5cf6a, 0.0));
    cairo_fill(cr);
    // The diamond is centred on the bar, whose middle is 17 + 4 / 2 = 19.
    cairo_move_to(cr, 19, h / 2.0 - 9);
    cairo_line_to(cr, 27, h / 2.0);
    cairo_line_to(cr, 19, h / 2.0 + 9);
    cairo_line_to(cr, 11, h / 2.0);
    cairo_close_path(cr);
    Draw::color(cr, Draw::hex(0xf5cf6a));
    cairo_fill(cr);
    return img;
}

Image BoardArt::menuBackground(const AssetClass& cls) {
    const int side = cls.designHeight();
    Image img(side, side);
    cairo_t* cr = img.cr();
    Draw::radial(cr, side * 0.5, side * 0.42, side * 0.02, side * 0.72, Draw::hex(0x15503a), Draw::hex(0x062016));
    cairo_paint(cr);
    // Faint rows of suit symbols, alternating and offset.
    const double step = 110 * cls.ui;
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    int row = 0;
    // Rows lie 0.866 of a step apart and odd rows shift by half a step, which puts neighbouring
    // symbols at the corners of equilateral triangles. Both loops run a step past the image, so
    // symbols cut by the far edges are still drawn.
    for (double y = step / 2; y < side + step; y += step * 0.866, ++row) {
        int col = 0;
        for (double x = (row % 2) * step / 2; x < side + step; x += step, ++col) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, ((row + col) % 2 ? 0.3 : -0.3));
            Draw::color(cr, Draw::hex(0xffffff, 0.035));
            // Each row starts two suits further on: row 0 runs spades, hearts, clubs, diamonds and
            // row 1 begins with clubs.
            SuitShapes::fill(cr, suits[(row * 2 + col) % 4], 0, 0, 34 * cls.ui);
            cairo_restore(cr);
        }
    }
    // Runs after the symbols so that the grain covers them as well.
    grain(img, 2, 21);
    // Grain in every pixel, as the felt: stored uncompressed so that the menu opens without a
    // pause for decoding.
    img.storeUncompressed();
    return img;
}

Image BoardArt::splashIcon(int size) {
    Image img(size, size);
    cairo_t* cr = img.cr();
    const double r = size * 0.22, pad = size * 0.04;
    // The shadow goes in first, since the emblem is painted over it. Its shape sits half a pad
    // lower: at size 100 the emblem spans 4..96 and the shadow's shape 6..98.
    Draw::softShadow(img, [&](cairo_t* lc) {
        Draw::roundedRect(lc, pad, pad * 1.5, size - 2 * pad, size - 2 * pad, r);
        cairo_fill(lc);
    }, pad, 0, 0, 0.45);
    cairo_new_path(cr);
    Draw::roundedRect(cr, pad, pad, size - 2 * pad, size - 2 * pad, r);
    Draw::radial(cr, size * 0.5, size * 0.35, size * 0.05, size * 0.7, Draw::hex(0x2fa060), Draw::hex(0x0f4f2b));
    cairo_fill_preserve(cr);
    Draw::color(cr, Draw::hex(0xf2c65a));
    cairo_set_line_width(cr, size * 0.018);
    cairo_stroke(cr);
    IconArt::fannedCards(cr, size * 0.2, size * 0.14, size * 0.6, size * 0.6);
    Draw::font(cr, Draw::kSansHeavy, false, size * 0.12);
    Draw::color(cr, Draw::hex(0x000000, 0.35));
    Draw::textCentered(cr, "KORVELLA", size * 0.5, size * 0.84 + size * 0.006);
    Draw::color(cr, Draw::hex(0xffffff));
    Draw::textCentered(cr, "KORVELLA", size * 0.5, size * 0.84);
    return img;
}

Image BoardArt::selectCell(int width, int height) {
    Image img(width, height);
    cairo_t* cr = img.cr();
    cairo_new_path(cr);
    // The inset of 2 leaves room for the outline, which reaches 0.75 beyond the path and would
    // otherwise be cut at the image edge.
    Draw::roundedRect(cr, 2, 2, width - 4, height - 4, height * 0.3);
    Draw::linear(cr, 0, 0, width, 0, Draw::hex(0xffffff, 0.05), Draw::hex(0xffffff, 0.18));
    cairo_fill_preserve(cr);
    Draw::color(cr, Draw::hex(0xffffff, 0.22));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return img;
}
