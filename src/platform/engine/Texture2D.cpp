// Images: size read from the PNG header, pixels decoded on demand through SDL_image.
#include "platform/engine/Texture2D.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/sdl/SdlImageLibrary.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
// Reads width and height from a PNG's IHDR chunk; false when the file is not a PNG.
bool readPngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    // Enough for the 8 signature bytes, the chunk's length and type (4 each), then width at 16 and
    // height at 20. A shorter file fails the read.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (header[size_t(i)] != signature[i]) return false;
    // PNG numbers are big-endian: bytes 0, 0, 1, 0 give 256. A set top bit gives a negative int,
    // which the final check refuses.
    auto be32 = [&](size_t at) {
        return int(uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
                   uint32_t(header[at + 3]));
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}
} // namespace

RefPtr<Texture2D> Texture2D::createFromFile(const std::string& fullPath) {
    int w = 0, h = 0;
    if (!readPngSize(fullPath, w, h)) {
        log("cannot read image %s", fullPath.c_str());
        return nullptr;
    }
    // No renderer takes a texture this large, and decoding it would ask for gigabytes.
    constexpr int kMaxSide = 16384;
    if (w > kMaxSide || h > kMaxSide) {
        log("cannot use image %s: %d x %d pixels is larger than a texture can be", fullPath.c_str(),
            w, h);
        return nullptr;
    }
    RefPtr<Texture2D> texture(new Texture2D());
    // Only the header has been read so far. The path is what lets getSurface() decode the pixels
    // later, and again after releaseSurface().
    texture->path_ = fullPath;
    texture->width_ = w;
    texture->height_ = h;
    return texture;
}

RefPtr<Texture2D> Texture2D::createFromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    RefPtr<Texture2D> texture(new Texture2D());
    // The texture takes ownership of the surface and frees it in its destructor. With no path,
    // releaseSurface() leaves it alone.
    texture->surface_ = surface;
    texture->width_ = surface->w;
    texture->height_ = surface->h;
    return texture;
}

RefPtr<Texture2D> Texture2D::createRenderTarget(int width, int height) {
    RefPtr<Texture2D> texture(new Texture2D());
    texture->width_ = width;
    texture->height_ = height;
    // With neither path nor surface, getSurface() returns null for a render target.
    texture->renderTarget_ = true;
    return texture;
}

Texture2D::~Texture2D() {
    // Waits for a running decode and claims its surface, which would otherwise leak.
    if (decoding_.valid()) surface_ = decoding_.get();
    if (handle_ && releaseHandle_) releaseHandle_(handle_);
    if (surface_) SDL_FreeSurface(surface_);
}

namespace {
// Decodes an image file into straight-alpha RGBA; null (reported) when it cannot.
SDL_Surface* decode(const std::string& path) {
    const SdlImageLibrary* images = SdlImageLibrary::get();
    SDL_Surface* loaded = images ? images->IMG_Load(path.c_str()) : nullptr;
    if (!loaded) {
        log("cannot decode image %s: %s", path.c_str(), images ? IMG_GetError() : "no image library");
        return nullptr;
    }
    if (loaded->format->format == SDL_PIXELFORMAT_ABGR8888) return loaded; // RGBA and palette files
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    // The loaded surface is freed whether or not the conversion worked; a failed one returns null.
    SDL_FreeSurface(loaded);
    return converted;
}

// The image from its bands, decoded side by side; null when a band is missing or does not fit.
SDL_Surface* decodeParts(const std::vector<std::pair<std::string, int>>& parts, int width, int height) {
    std::vector<std::future<SDL_Surface*>> bands;
    for (const auto& part : parts) bands.push_back(std::async(std::launch::async, decode, part.first));
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    bool ok = whole != nullptr;
    // The loop goes on after a failure, because each band's surface must still be collected and
    // freed.
    for (size_t k = 0; k < bands.size(); ++k) {
        SDL_Surface* band = bands[k].get();
        int row = parts[k].second;
        // Once false, ok stays false, and the null test guards the reads after it. In an image 100
        // high, a band of 40 rows fits at row 60 but not at 61.
        ok = ok && band && band->w == width && row + band->h <= height;
        // Rows are copied one at a time because the two surfaces may pad their rows differently.
        for (int y = 0; ok && y < band->h; ++y)
            std::memcpy(static_cast<uint8_t*>(whole->pixels) + size_t(row + y) * size_t(whole->pitch),
                        static_cast<const uint8_t*>(band->pixels) + size_t(y) * size_t(band->pitch),
                        size_t(width) * 4);
        if (band) SDL_FreeSurface(band);
    }
    if (ok) return whole;
    if (whole) SDL_FreeSurface(whole);
    return nullptr;
}
} // namespace

SDL_Surface* Texture2D::decodePixels(const std::string& path,
                                     const std::vector<std::pair<std::string, int>>& parts,
                                     int width, int height) {
    // Bands that cannot be joined are no failure yet: the image is then decoded from its single
    // file.
    if (!parts.empty())
        if (SDL_Surface* whole = decodeParts(parts, width, height)) return whole;
    return decode(path);
}

SDL_Surface* Texture2D::getSurface() {
    // get() leaves the future invalid, so a result is claimed once. If the prefetch gave null, the
    // decode below is tried again on the calling thread.
    if (decoding_.valid()) surface_ = decoding_.get();
    if (surface_ || path_.empty()) return surface_;
    surface_ = decodePixels(path_, parts_, width_, height_);
    return surface_;
}

void Texture2D::prefetch() {
    // Nothing to start when pixels are present or on their way, when there is no file to read, or
    // when the renderer already holds a handle.
    if (surface_ || path_.empty() || decoding_.valid() || handle_) return;
    // std::async copies its arguments, so the thread works on its own path and parts and never
    // touches this texture.
    decoding_ = std::async(std::launch::async, decodePixels, path_, parts_, width_, height_);
}

void Texture2D::releaseSurface() {
    // A decode still running is waited for, so its pixels are freed now instead of turning up
    // after the release.
    if (decoding_.valid()) surface_ = decoding_.get();
    if (!surface_ || path_.empty()) return; // generated pixels cannot be read again
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

int Texture2D::placeOverlay(const Rect& rect, std::vector<uint32_t> pixels) {
    // Keys only count up, so the key of a removed overlay is not handed out again.
    int key = nextOverlay_++;
    overlays_[key] = Overlay{rect, std::move(pixels), false};
    newOverlays_ = true;
    return key;
}

void Texture2D::removeOverlay(int key) {
    overlays_.erase(key);
}

void Texture2D::setRendererHandle(void* handle, std::function<void(void*)> release) {
    // The old handle must go through the callback it came with, so this precedes both assignments.
    if (handle_ && releaseHandle_) releaseHandle_(handle_);
    handle_ = handle;
    releaseHandle_ = std::move(release);
}

} // namespace engine
