// Shelf packing, edge extrusion and frame-list output.
#include "SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <numeric>

namespace {

// Turns a list of named images into one PNG texture and a plist that says where each frame lies.
// writeTexture trims the images that ask for it, tries layout at many widths, copies the pixels
// into the best one and extrudes the edges; write then passes the resulting positions to plist.
// Frames, trims and placements share the index of the input list throughout, so none of these
// lists may be reordered. Failures are reported as false, and files already written stay on disk.
constexpr int kExtrude = 1;
constexpr int kGap = 2;
// A frame sits kExtrude inside its cell. Two 10 px frames side by side start at 1 and 15: the
// first has its edge copies at 0 and 11, then 12 and 13 stay empty.
constexpr int kCell = 2 * kExtrude + kGap;  // extra room around each frame

// Covers the characters that matter in element text, the only place it is used; quotes would also
// need it inside attributes. The result is not scanned again, so an ampersand it adds is not
// escaped twice.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// Copies the frame's outermost rows and columns one pixel outwards.
void extrude(uint32_t* data, int stride, const PackedFrame& f) {
    // stride counts pixels here, not bytes. There is no bounds check: the frame needs a free pixel
    // on all four sides, which layout provides.
    auto at = [&](int x, int y) -> uint32_t& { return data[y * stride + x]; };
    for (int y = f.y; y < f.y + f.height; ++y) {
        at(f.x - 1, y) = at(f.x, y);
        at(f.x + f.width, y) = at(f.x + f.width - 1, y);
    }
    // Runs one pixel past the frame on both sides, over the columns just filled, so the four
    // corners are copied too. It therefore has to come after the column loop.
    for (int x = f.x - 1; x <= f.x + f.width; ++x) {
        at(x, f.y - 1) = at(x, f.y);
        at(x, f.y + f.height) = at(x, f.y + f.height - 1);
    }
}

}  // namespace

// Fills shelves from left to right, tallest frames first, so little height is lost above the later
// ones. At width 40, frames of 16 x 20, 12 x 10 and 14 x 10 go to (1,1), (21,1) and (1,25): the
// third would end at 54 and opens a shelf at y 24. The used size is then 36 x 38.
void SheetPacker::layout(const std::vector<Input>& frames, int width, std::vector<PackedFrame>& placed, int& usedW,
                         int& usedH) {
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices, not frames, and keeps the input order among equal heights, so the same input
    // gives the same sheet.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return frames[a].image->height() > frames[b].image->height();
    });
    placed.assign(frames.size(), {});
    int x = 0, y = 0, shelf = 0;
    usedW = 0;
    for (size_t i : order) {
        const int w = frames[i].image->width() + kCell, h = frames[i].image->height() + kCell;
        // The test for x > 0 lets a frame wider than the sheet have a shelf to itself instead of
        // opening an empty one first.
        if (x > 0 && x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // Stored under the input index, not the sorted position. The trim fields stay 0 here and
        // are filled in by writeTexture.
        placed[i] = {frames[i].name, x + kExtrude, y + kExtrude, frames[i].image->width(), frames[i].image->height()};
        x += w;
        shelf = std::max(shelf, h);
        usedW = std::max(usedW, x);
    }
    usedH = y + shelf;
}

bool SheetPacker::write(const std::string& dir, const std::string& base, const std::vector<Input>& frames,
                        std::vector<PackedFrame>& placed) {
    int texW = 0, texH = 0;
    // Sheets are decoded whenever their screen opens (the renderer gives closed screens' images
    // back): stored to decode fast, three times faster for a fifth more bytes.
    if (!writeTexture(dir + "/" + base + ".png", frames, placed, texW, texH, true)) return false;
    // Comes after the texture because placed and the size are known only then. Binary mode keeps
    // the line ends the same on every platform.
    std::ofstream out(dir + "/" + base + ".plist", std::ios::binary);
    out << plist(base + ".png", texW, texH, placed);
    return static_cast<bool>(out);
}

namespace {
// The part of the image within kMargin pixels of its visible pixels (at least one pixel).
struct Trim {
    int x = 0, y = 0, width = 0, height = 0;
};
// The margin usually makes the outermost stored pixels transparent, so extrude then spreads
// transparency rather than colour.
constexpr int kTrimMargin = 2;

Trim visiblePart(const Image& image) {
    // Cairo must finish pending drawing before its pixels are read directly.
    cairo_surface_flush(image.surface());
    const auto* data = cairo_image_surface_get_data(image.surface());
    const int stride = cairo_image_surface_get_stride(image.surface());
    // The bounds start inside out, so the first visible pixel sets all four. If x1 is still -1
    // afterwards, there was none.
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    // A fully transparent image still yields one pixel, so the frame keeps a valid size and its
    // entry in the list.
    if (x1 < 0) return {0, 0, 1, 1};
    // The margin is cut off at the image's edges. In an image 10 wide with visible columns 1 to 4,
    // it gives 0 to 6, a width of 7.
    x0 = std::max(0, x0 - kTrimMargin);
    y0 = std::max(0, y0 - kTrimMargin);
    x1 = std::min(image.width() - 1, x1 + kTrimMargin);
    y1 = std::min(image.height() - 1, y1 + kTrimMargin);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}
}  // namespace

bool SheetPacker::writeTexture(const std::string& path, const std::vector<Input>& given,
                               std::vector<PackedFrame>& placed, int& texW, int& texH, bool fastToDecode,
                               int strips, std::vector<int>* stripRows) {
    // Trimmed frames are packed as copies of their visible part.
    std::vector<Image> parts;
    std::vector<Trim> trims(given.size());
    // Needed for correctness, not only speed: frames keeps pointers to the elements of parts, and
    // a reallocation would leave them dangling.
    parts.reserve(given.size());
    std::vector<Input> frames = given;
    for (size_t i = 0; i < given.size(); ++i) {
        const Image& image = *given[i].image;
        trims[i] = {0, 0, image.width(), image.height()};
        if (!given[i].trim) continue;
        trims[i] = visiblePart(image);
        Image& part = parts.emplace_back(trims[i].width, trims[i].height);
        // Replaces the pixels, alpha included, instead of blending them, so the copy is exact. The
        // negative offsets bring the visible part to the origin.
        cairo_set_operator(part.cr(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(part.cr(), image.surface(), -trims[i].x, -trims[i].y);
        cairo_paint(part.cr());
        cairo_surface_flush(part.surface());
        frames[i].image = &part;
    }
    double area = 0;
    int widest = 0;
    for (const Input& f : frames) {
        area += double(f.image->width() + kCell) * (f.image->height() + kCell);
        widest = std::max(widest, f.image->width() + kCell);
    }
    // Try a range of shelf widths and keep the smallest texture, preferring squarer ones.
    int bestW = 0, bestH = 0;
    double bestScore = std::numeric_limits<double>::max();
    // The search runs from 0.8 to 2.2 times the side of a square of the total area, but never
    // below the widest cell. An area of 250000 gives widths from 400 to 1100 in steps of 8.
    const int start = std::max(widest, static_cast<int>(std::sqrt(area) * 0.8));
    // Stay within 2048 x 2048 where possible (the common texture limit), else within 4096.
    for (int limit : {2048, 4096}) {
        for (int w = start; w <= std::max(start, static_cast<int>(std::sqrt(area) * 2.2)); w += 8) {
            std::vector<PackedFrame> trial;
            int uw = 0, uh = 0;
            layout(frames, w, trial, uw, uh);
            // The area is raised by a penalty that is zero for a square and equal for wide and
            // tall sheets. At 2:1 it is about 10%, so such a sheet must save that much area to
            // win.
            const double score = double(uw) * uh * (1.0 + 0.15 * std::abs(std::log(double(uw) / uh)));
            if (uw <= limit && uh <= limit && score < bestScore) {
                bestScore = score;
                bestW = w;
            }
        }
        if (bestW > 0) break;
    }
    // Nothing fitted even within 4096, so the narrowest candidate is used and the texture exceeds
    // the limit.
    if (bestW == 0) bestW = start;
    // Repeats the winning layout, since the trial placements were thrown away.
    layout(frames, bestW, placed, texW, bestH);
    texH = bestH;

    Image texture(texW, texH);
    if (fastToDecode) texture.storeUnfiltered();
    cairo_t* cr = texture.cr();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (size_t i = 0; i < frames.size(); ++i) {
        cairo_set_source_surface(cr, frames[i].image->surface(), placed[i].x, placed[i].y);
        cairo_rectangle(cr, placed[i].x, placed[i].y, placed[i].width, placed[i].height);
        cairo_fill(cr);
    }
    cairo_surface_flush(texture.surface());
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(texture.surface()));
    // Converted from bytes to pixels, as extrude expects.
    const int stride = cairo_image_surface_get_stride(texture.surface()) / 4;
    for (const PackedFrame& f : placed) extrude(data, stride, f);
    // Tells Cairo the pixels were changed behind its back; the strips below use this surface as
    // their source.
    cairo_surface_mark_dirty(texture.surface());

    for (size_t i = 0; i < placed.size(); ++i) {
        placed[i].trimX = trims[i].x;
        placed[i].trimY = trims[i].y;
        // Taken from given because the entries in frames now point at the trimmed copies. This
        // must follow the final layout, which resets placed.
        placed[i].sourceWidth = given[i].image->width();
        placed[i].sourceHeight = given[i].image->height();
    }
    if (!texture.writePng(path)) return false;
    // Drops the last four characters, so path has to end in an extension of that length, such as
    // .png.
    const std::string stem = path.substr(0, path.size() - 4);
    for (int k = 0; strips > 1 && k < strips; ++k) {
        // Each band ends where the next begins, so rounding leaves no gap or overlap: 10 rows in 3
        // strips become 0-3, 3-6 and 6-10.
        const int top = texH * k / strips, bottom = texH * (k + 1) / strips;
        Image strip(texW, bottom - top);
        if (fastToDecode) strip.storeUnfiltered();
        cairo_set_operator(strip.cr(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(strip.cr(), texture.surface(), 0, -top);
        cairo_paint(strip.cr());
        if (!strip.writePng(stem + "-" + std::to_string(k) + ".png")) return false;
        // Appended to whatever the vector already holds, and only once the strip is written.
        if (stripRows) stripRows->push_back(top);
    }
    return true;
}

std::string SheetPacker::plist(const std::string& textureFile, int width, int height,
                               const std::vector<PackedFrame>& frames) {
    std::vector<const PackedFrame*> sorted;
    for (const PackedFrame& f : frames) sorted.push_back(&f);
    // Sorting pointers by name gives the list a fixed order without disturbing the caller's
    // vector, which stays in input order.
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n <key>frames</key><dict>\n";
    // The offset is that of the stored part's centre from the image's centre, y upwards.
    auto half = [](int twice) {
        return std::to_string(twice / 2) + (twice % 2 ? ".5" : "");
    };
    for (const PackedFrame* f : sorted) {
        const std::string w = std::to_string(f->width), h = std::to_string(f->height);
        // Frames without a recorded source size count as untrimmed, which makes their offset zero.
        const int sw = f->sourceWidth > 0 ? f->sourceWidth : f->width;
        const int sh = f->sourceHeight > 0 ? f->sourceHeight : f->height;
        // Worked out in doubled units to stay in integers. A part 60 wide at x 10 of a 100 wide
        // image gives 20 + 60 - 100 = -20, so -10; one 50 high at y 5 of 80 gives 20, so 10
        // upwards.
        const std::string offset =
            "{" + half(2 * f->trimX + f->width - sw) + "," + half(sh - 2 * f->trimY - f->height) + "}";
        s += "  <key>" + escape(f->name) + "</key><dict><key>frame</key><string>{{" + std::to_string(f->x) + "," +
             std::to_string(f->y) + "},{" + w + "," + h + "}}</string><key>offset</key><string>" + offset +
             "</string><key>rotated</key><false/><key>sourceColorRect</key><string>{{" + std::to_string(f->trimX) +
             "," + std::to_string(f->trimY) + "},{" + w + "," + h + "}}</string><key>sourceSize</key><string>{" +
             std::to_string(sw) + "," + std::to_string(sh) + "}</string></dict>\n";
    }
    // The size is that of the whole texture, including borders and gaps, and must match the PNG
    // named here.
    s += " </dict>\n <key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>" +
         escape(textureFile) + "</string><key>size</key><string>{" + std::to_string(width) + "," +
         std::to_string(height) + "}</string></dict>\n</dict></plist>\n";
    return s;
}
