// Wide, HUD and round buttons.
#include "ButtonArt.h"

#include <algorithm>

namespace {

// Paints the button images, each in a normal and a pressed look chosen by a flag. Measures derive
// from the image size, mostly as fractions with minimum pixel values for thin parts, so a button
// keeps its proportions at different sizes. Layers go from back to front, and captions are drawn
// twice, a dark copy slightly lower and then the light one. The colour helper scales red, green
// and blue and leaves alpha alone.
Rgba darker(const Rgba& c, double k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

Image ButtonArt::wide(int w, int h, int padY, const std::string& caption, std::optional<IconArt::Icon> icon,
                      const Style& style, bool pressed) {
    Image img(w, h);
    cairo_t* cr = img.cr();
    // The body, lip and shadow share the height between the padY rows. With h = 100 and padY = 10,
    // shadowPad is 6, the lip 6.4 and the body 80 - 6.4 - 6 = 67.6 high. A padY that leaves no
    // positive bodyH breaks every measure derived from it.
    const double shadowPad = std::max(3.0, h * 0.06);
    const double bx = shadowPad, bw = w - 2 * shadowPad;
    const double lip = std::max(3.0, (h - 2 * padY) * 0.08);
    const double bodyTop = padY + 1, bodyH = h - 2 * padY - lip - shadowPad;
    const double r = bodyH * 0.32;
    // Only the body and what lies on it use y0; the lip and shadow stay at bodyTop. Pressing moves
    // the body down three quarters of the lip, so a quarter still shows.
    const double y0 = pressed ? bodyTop + lip * 0.75 : bodyTop;
    Draw::softShadow(img, [&](cairo_t* lc) {
        Draw::roundedRect(lc, bx, bodyTop + lip + 2, bw, bodyH, r);
        cairo_fill(lc);
    }, shadowPad * 1.2, 0, 0, pressed ? 0.25 : 0.4);
    // Lip.
    cairo_new_path(cr);
    // The lip is the body's shape moved down, and the body then covers all but its lower rim.
    Draw::roundedRect(cr, bx, bodyTop + lip, bw, bodyH, r);
    Draw::color(cr, style.lip);
    cairo_fill(cr);
    // Body.
    cairo_new_path(cr);
    Draw::roundedRect(cr, bx, y0, bw, bodyH, r);
    const double k = pressed ? 0.86 : 1.0;
    Draw::linear(cr, 0, y0, 0, y0 + bodyH, darker(style.top, k), darker(style.bottom, k));
    cairo_fill(cr);
    // Top highlight.
    cairo_new_path(cr);
    // The gradient reaches zero just above the shape's lower edge, so no line shows across the
    // body.
    Draw::roundedRect(cr, bx + 1.5, y0 + 1.5, bw - 3, bodyH * 0.5, r * 0.9, r * 0.9, r * 0.3, r * 0.3);
    Draw::linear(cr, 0, y0, 0, y0 + bodyH * 0.5, Draw::hex(0xffffff, 0.28), Draw::hex(0xffffff, 0.0));
    cairo_fill(cr);
    // Caption with icon.
    const double cy = y0 + bodyH / 2;
    const double size = bodyH * 0.42;
    Draw::font(cr, Draw::kSansHeavy, false, size);
    // Fitting must come before measuring, because the layout below uses the width at the final
    // size. The icon and gap take 0.72 of bodyH, which the 30% left beside the caption holds once
    // bw is at least 2.4 times bodyH.
    Draw::fitSize(cr, caption, size, bw * (icon ? 0.7 : 0.86), bodyH * 0.5);
    const TextBox box = Draw::measure(cr, caption);
    const double iconSize = bodyH * 0.56, gap = icon ? bodyH * 0.16 : 0;
    const double total = box.width + (icon ? iconSize + gap : 0);
    // Icon, gap and caption are centred as one group. With bw = 300, bodyH = 100 and a caption 128
    // wide, the total is 56 + 16 + 128 = 200, so the icon starts at bx + 50 and the caption's
    // centre is bx + 186.
    const double left = bx + (bw - total) / 2;
    const double textCx = left + (icon ? iconSize + gap : 0) + box.width / 2;
    cairo_new_path(cr);
    Draw::color(cr, darker(style.lip, 0.8).withAlpha(0.7));
    Draw::textCentered(cr, caption, textCx, cy + std::max(1.5, bodyH * 0.03));
    Draw::color(cr, Draw::hex(0xffffff));
    Draw::textCentered(cr, caption, textCx, cy);
    if (icon) {
        IconArt::draw(cr, *icon, left, cy - iconSize / 2 + std::max(1.5, bodyH * 0.03), iconSize,
                      darker(style.lip, 0.8).withAlpha(0.7));
        IconArt::draw(cr, *icon, left, cy - iconSize / 2, iconSize, Draw::hex(0xffffff));
    }
    return img;
}

Image ButtonArt::hud(int w, int h, IconArt::Icon icon, const std::string& caption, bool pressed) {
    Image img(w, h);
    cairo_t* cr = img.cr();
    // At h = 100 the square spans 2..72 and the caption is centred at 86, the middle of what
    // remains. The width must be at least 0.7 of the height, or x turns negative.
    const double side = h * 0.7, x = (w - side) / 2, y = h * 0.02;
    const double r = side * 0.28;
    cairo_new_path(cr);
    Draw::roundedRect(cr, x, y, side, side, r);
    Draw::color(cr, pressed ? Draw::hex(0xffffff, 0.30) : Draw::hex(0x000000, 0.26));
    cairo_fill_preserve(cr);
    Draw::color(cr, Draw::hex(0xffffff, pressed ? 0.75 : 0.22));
    cairo_set_line_width(cr, std::max(1.0, side * 0.025));
    cairo_stroke(cr);
    const double iconSize = side * 0.62;
    IconArt::draw(cr, icon, x + (side - iconSize) / 2, y + (side - iconSize) / 2, iconSize,
                  pressed ? Draw::hex(0xffe7a0) : Draw::hex(0xffffff));
    Draw::font(cr, Draw::kSansHeavy, false, h * 0.17);
    Draw::fitSize(cr, caption, h * 0.17, w * 0.98, h * 0.25);
    const double ty = y + side + (h - y - side) / 2;
    Draw::color(cr, Draw::hex(0x012b14, 0.8));
    Draw::textCentered(cr, caption, w / 2.0, ty + std::max(1.0, h * 0.015));
    Draw::color(cr, pressed ? Draw::hex(0xffe7a0) : Draw::hex(0xffffff, 0.95));
    Draw::textCentered(cr, caption, w / 2.0, ty);
    return img;
}

Image ButtonArt::round(int size, IconArt::Icon icon, bool pressed) {
    Image img(size, size);
    cairo_t* cr = img.cr();
    // The radius leaves room for the ring: at size 100 the outline reaches 44 + 2 = 46 of the 50
    // available.
    const double c = size / 2.0, r = size * 0.44;
    cairo_new_path(cr);
    Draw::circle(cr, c, c, r);
    Draw::color(cr, pressed ? Draw::hex(0xfec97a, 0.95) : Draw::hex(0x000000, 0.28));
    cairo_fill_preserve(cr);
    Draw::color(cr, Draw::hex(0xfeca79, pressed ? 1.0 : 0.8));
    cairo_set_line_width(cr, std::max(1.5, size * 0.04));
    cairo_stroke(cr);
    const double s = size * 0.6;
    IconArt::draw(cr, icon, c - s / 2, c - s / 2, s, pressed ? Draw::hex(0x0b3a22) : Draw::hex(0xfeca79));
    return img;
}
