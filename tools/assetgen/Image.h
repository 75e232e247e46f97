// An RGBA drawing surface with its Cairo context, plus pixel helpers (blur, PNG output).
#pragma once

#include <cairo.h>

#include <string>

// Owns one premultiplied ARGB32 Cairo surface and a drawing context on it.
class Image final {
public:
    Image(int width, int height);
    ~Image();
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Box-blurs every channel three times (close to a Gaussian of the given radius in pixels).
    void blur(double radius);
    // Writes a PNG of the straight-alpha pixels; returns false on failure. An image of at most
    // 256 colours (a vignette, a flat shape) is written with a palette, a quarter of the bytes to
    // inflate when it is loaded.
    bool writePng(const std::string& path) const;
    // For opaque images of noise, which deflate hardly shrinks but makes slow to decode: the PNG
    // is written as RGB without compression (the same pixels, decoded several times faster).
    void storeUncompressed() { storeUncompressed_ = true; }
    // For large images decoded on the way to the first frame: RGBA rows without filters,
    // deflated at the fastest level; several times faster to decode than adaptive filters.
    void storeUnfiltered() { unfiltered_ = true; }
    // Pixel access on the premultiplied data, as 0xAARRGGBB.
    unsigned pixel(int x, int y) const;

private:
    void release();
    // The stored RGB PNG; false when a pixel is not opaque or the file fails.
    bool writeStoredPng(const std::string& path) const;
    // A palette PNG (with the alpha of each entry) when the image has at most 256 colours; false
    // when it has more or the file fails.
    bool writePalettePng(const std::string& path) const;
    bool writeUnfilteredPng(const std::string& path) const;

    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    bool storeUncompressed_ = false;
    bool unfiltered_ = false;
};
