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
    // Writes a straight-alpha RGBA PNG; returns false on failure.
    bool writePng(const std::string& path) const;
    // Pixel access on the premultiplied data, as 0xAARRGGBB.
    unsigned pixel(int x, int y) const;

private:
    void release();

    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};
