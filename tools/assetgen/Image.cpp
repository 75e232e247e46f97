// Image surface ownership, blur and PNG output.
#include "Image.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// Owns a 32-bit premultiplied Cairo surface together with its context, and turns the finished
// pixels into a PNG. Painting goes through the context, while blurring, reading a pixel and the
// hand-made PNG encoders work on the surface memory, so pending drawing is flushed before they
// read it. writePng() tries the requested encodings first, then a palette of at most 256 colours,
// and falls back to Cairo's own writer. The encoders differ in how they build rows and share one
// routine for chunks and compression.
Image::Image(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Image::~Image() { release(); }

Image::Image(Image&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cr_(other.cr_),
      storeUncompressed_(other.storeUncompressed_) {
    // Ownership has moved, so the other image's destructor must find nothing to free.
    other.surface_ = nullptr;
    other.cr_ = nullptr;
}

Image& Image::operator=(Image&& other) noexcept {
    // Releasing first would destroy the very surface that a self-move is about to take over.
    if (this == &other) return *this;
    release();
    width_ = other.width_;
    height_ = other.height_;
    surface_ = other.surface_;
    cr_ = other.cr_;
    storeUncompressed_ = other.storeUncompressed_;
    other.surface_ = nullptr;
    other.cr_ = nullptr;
    return *this;
}

// The null checks and resets make it harmless on a moved-from image or when called again.
void Image::release() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
}

namespace {

// One horizontal or vertical running-sum pass over a line of 4-byte pixels.
void boxLine(const uint8_t* src, uint8_t* dst, int count, int stride, int r) {
    const double inv = 1.0 / (2 * r + 1);
    for (int c = 0; c < 4; ++c) {
        double sum = 0;
        // Seeds the window around pixel 0, repeating the edge pixel outside the line: with r = 2
        // it sums pixels 0, 0, 0, 1 and 2.
        for (int i = -r; i <= r; ++i) {
            const int k = std::clamp(i, 0, count - 1);
            sum += src[k * stride + c];
        }
        for (int i = 0; i < count; ++i) {
            dst[i * stride + c] = static_cast<uint8_t>(std::min(255.0, sum * inv + 0.5));
            // Slides the window by one pixel, so the cost does not grow with r. For 10, 40, 70 and
            // r = 1 the sums are 60, 120 and 180, giving 20, 40 and 60.
            const int add = std::min(i + r + 1, count - 1);
            const int sub = std::max(i - r, 0);
            sum += src[add * stride + c] - src[sub * stride + c];
        }
    }
}

}  // namespace

void Image::blur(double radius) {
    // Three box passes come close to a Gaussian. The half-width is rounded and at least 1: a
    // radius of 5 gives 3, a window of 7 pixels.
    const int r = std::max(1, static_cast<int>(radius / 1.7 + 0.5));
    cairo_surface_flush(surface_);
    uint8_t* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // Sized for the longer side because rows and columns both use it.
    std::vector<uint8_t> line(static_cast<size_t>(std::max(width_, height_)) * 4);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height_; ++y) {
            uint8_t* row = data + y * stride;
            // Needs a separate output line, since the running sum later subtracts original values
            // that an in-place pass would have overwritten.
            boxLine(row, line.data(), width_, 4, r);
            std::copy(line.begin(), line.begin() + width_ * 4, row);
        }
        std::vector<uint8_t> col(static_cast<size_t>(height_) * 4);
        for (int x = 0; x < width_; ++x) {
            // Gathers the column into adjacent pixels, so the same pass with a step of 4 bytes
            // serves both directions.
            for (int y = 0; y < height_; ++y)
                std::copy_n(data + y * stride + x * 4, 4, col.data() + y * 4);
            boxLine(col.data(), line.data(), height_, 4, r);
            for (int y = 0; y < height_; ++y) std::copy_n(line.data() + y * 4, 4, data + y * stride + x * 4);
        }
    }
    // Tells Cairo the memory was changed behind its back, so it does not go on using cached
    // contents.
    cairo_surface_mark_dirty(surface_);
}

bool Image::writePng(const std::string& path) const {
    // The encoders below read the memory without flushing it themselves.
    cairo_surface_flush(surface_);
    // A failure here, such as a pixel that is not opaque, moves on to the next encoding, whereas
    // the unfiltered result is final.
    if (storeUncompressed_ && writeStoredPng(path)) return true;
    if (unfiltered_) return writeUnfilteredPng(path);
    if (writePalettePng(path)) return true;
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

namespace {

// PNG stores integers with the most significant byte first, whatever the machine's order.
void putBig32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xff);
}

void putChunk(std::string& out, const char* type, const std::string& body) {
    putBig32(out, static_cast<uint32_t>(body.size()));
    // The checksum covers type and body but not the length, hence the joined string.
    std::string typed = std::string(type, 4) + body;
    out += typed;
    putBig32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                              static_cast<uInt>(typed.size()))));
}

// PNG chunks of an 8-bit image of the given colour type and its rows (each led by its filter
// byte), deflated at the given level.
bool writePngFile(const std::string& path, int width, int height, int colourType,
                  const std::string& rows, int level,
                  const std::vector<std::pair<const char*, std::string>>& extra = {}) {
    // An upper bound for the packed size; compress2 replaces it with the real one, to which the
    // buffer is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()),
                  level) != Z_OK)
        return false;
    packed.resize(packedSize);
    std::string header;
    putBig32(header, static_cast<uint32_t>(width));
    putBig32(header, static_cast<uint32_t>(height));
    header += static_cast<char>(8); // bits per channel
    header += static_cast<char>(colourType);
    header += std::string(3, '\0'); // deflate, adaptive filtering, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    // Extra chunks go before the image data, in the caller's order; PNG requires the palette
    // first, then its transparency.
    for (const auto& [type, body] : extra)
        putChunk(png, type, body);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", "");
    std::ofstream out(path, std::ios::binary);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

// Premultiplied 0xAARRGGBB to straight R, G, B, A as the PNG writer of Cairo computes it.
std::array<uint8_t, 4> straight(uint32_t p) {
    const uint32_t a = p >> 24;
    // Fully transparent pixels have no colour to recover, and dividing by their alpha would fail.
    if (a == 0) return {0, 0, 0, 0};
    // Adding half of alpha rounds to nearest: 64 at alpha 128 becomes (16320 + 64) / 128 = 128.
    auto channel = [a](uint32_t c) { return static_cast<uint8_t>((c * 255 + a / 2) / a); };
    return {channel((p >> 16) & 0xff), channel((p >> 8) & 0xff), channel(p & 0xff),
            static_cast<uint8_t>(a)};
}

} // namespace

bool Image::writePalettePng(const std::string& path) const {
    const uint8_t* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::map<uint32_t, uint8_t> index; // premultiplied pixel -> palette entry
    std::string palette, alpha;
    std::string rows;
    rows.reserve(static_cast<size_t>(height_) * (1 + static_cast<size_t>(width_)));
    for (int y = 0; y < height_; ++y) {
        rows += '\0';
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            // New colours are numbered in order of appearance. With 256 present the cast wraps to
            // 0, but the check below gives up before that index is used.
            auto [it, added] = index.emplace(row[x], static_cast<uint8_t>(index.size()));
            if (added) {
                if (index.size() > 256) return false;
                const auto c = straight(row[x]);
                palette += std::string{static_cast<char>(c[0]), static_cast<char>(c[1]),
                                       static_cast<char>(c[2])};
                // Grows in step with the palette, so entry n has its alpha at byte n.
                alpha += static_cast<char>(c[3]);
            }
            rows += static_cast<char>(it->second);
        }
    }
    return writePngFile(path, width_, height_, 3, rows, Z_DEFAULT_COMPRESSION,
                        {{"PLTE", palette}, {"tRNS", alpha}});
}

bool Image::writeStoredPng(const std::string& path) const {
    const uint8_t* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // Rows of filter type 0 (none) then R, G, B; opaque premultiplied pixels are straight already.
    std::string raw;
    raw.reserve(static_cast<size_t>(height_) * (1 + 3 * static_cast<size_t>(width_)));
    for (int y = 0; y < height_; ++y) {
        raw += '\0';
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            // This format has no alpha channel, so one translucent pixel rules it out before a
            // file is written.
            if ((p >> 24) != 0xff) return false;
            raw += static_cast<char>((p >> 16) & 0xff);
            raw += static_cast<char>((p >> 8) & 0xff);
            raw += static_cast<char>(p & 0xff);
        }
    }
    return writePngFile(path, width_, height_, 2, raw, Z_NO_COMPRESSION);
}

bool Image::writeUnfilteredPng(const std::string& path) const {
    const uint8_t* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // Rows of filter type 0 (none) then straight R, G, B, A.
    std::string raw;
    raw.reserve(static_cast<size_t>(height_) * (1 + 4 * static_cast<size_t>(width_)));
    for (int y = 0; y < height_; ++y) {
        raw += '\0';
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            // PNG expects straight colour, so the premultiplication is undone for each pixel.
            const auto c = straight(row[x]);
            raw.append(reinterpret_cast<const char*>(c.data()), 4);
        }
    }
    return writePngFile(path, width_, height_, 6, raw, Z_BEST_SPEED);
}

// Returns the premultiplied value with alpha in the top byte. The coordinates are not checked and
// must lie inside the image.
unsigned Image::pixel(int x, int y) const {
    cairo_surface_flush(surface_);
    const uint8_t* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
}
