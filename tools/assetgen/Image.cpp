// Image surface ownership, blur and PNG output.
#include "Image.h"

#include <algorithm>
#include <cstdint>
#include <vector>

Image::Image(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Image::~Image() { release(); }

Image::Image(Image&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cr_(other.cr_) {
    other.surface_ = nullptr;
    other.cr_ = nullptr;
}

Image& Image::operator=(Image&& other) noexcept {
    if (this == &other) return *this;
    release();
    width_ = other.width_;
    height_ = other.height_;
    surface_ = other.surface_;
    cr_ = other.cr_;
    other.surface_ = nullptr;
    other.cr_ = nullptr;
    return *this;
}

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
        for (int i = -r; i <= r; ++i) {
            const int k = std::clamp(i, 0, count - 1);
            sum += src[k * stride + c];
        }
        for (int i = 0; i < count; ++i) {
            dst[i * stride + c] = static_cast<uint8_t>(std::min(255.0, sum * inv + 0.5));
            const int add = std::min(i + r + 1, count - 1);
            const int sub = std::max(i - r, 0);
            sum += src[add * stride + c] - src[sub * stride + c];
        }
    }
}

}  // namespace

void Image::blur(double radius) {
    const int r = std::max(1, static_cast<int>(radius / 1.7 + 0.5));
    cairo_surface_flush(surface_);
    uint8_t* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint8_t> line(static_cast<size_t>(std::max(width_, height_)) * 4);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height_; ++y) {
            uint8_t* row = data + y * stride;
            boxLine(row, line.data(), width_, 4, r);
            std::copy(line.begin(), line.begin() + width_ * 4, row);
        }
        std::vector<uint8_t> col(static_cast<size_t>(height_) * 4);
        for (int x = 0; x < width_; ++x) {
            for (int y = 0; y < height_; ++y)
                std::copy_n(data + y * stride + x * 4, 4, col.data() + y * 4);
            boxLine(col.data(), line.data(), height_, 4, r);
            for (int y = 0; y < height_; ++y) std::copy_n(line.data() + y * 4, 4, data + y * stride + x * 4);
        }
    }
    cairo_surface_mark_dirty(surface_);
}

bool Image::writePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

unsigned Image::pixel(int x, int y) const {
    cairo_surface_flush(surface_);
    const uint8_t* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
}
