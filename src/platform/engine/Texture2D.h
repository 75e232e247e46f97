// An image: its pixel size from the file, its pixels loaded when a real renderer first needs them.
#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class Texture2D : public Ref {
public:
    // Reads the PNG header for the size; returns null (and reports the asset) when unreadable.
    static RefPtr<Texture2D> createFromFile(const std::string& fullPath);
    // Takes ownership of the surface (used for text and generated images).
    static RefPtr<Texture2D> createFromSurface(SDL_Surface* surface);
    // A texture whose pixels live only in the renderer (render targets).
    static RefPtr<Texture2D> createRenderTarget(int width, int height);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::string& getPath() const { return path_; }
    bool isRenderTarget() const { return renderTarget_; }

    // Linear (smooth) or nearest filtering.
    void setAntiAliasTexParameters() { smooth_ = true; }
    void setAliasTexParameters() { smooth_ = false; }
    bool isSmooth() const { return smooth_; }

    // Pixels in memory (straight alpha RGBA), loaded from the file on first call (or waited for
    // when a prefetch is decoding them); may be null.
    SDL_Surface* getSurface();
    // Starts decoding the file's pixels on a thread of its own, so that getSurface finds them
    // ready; nothing happens when they are in memory, being decoded, or not from a file.
    void prefetch();
    // Decodes the pixels from these files instead, bands of the image top down (full paths and
    // first rows), side by side on threads; the whole file is decoded when a band fails.
    void setParts(std::vector<std::pair<std::string, int>> parts) { parts_ = std::move(parts); }
    // Drops the in-memory pixels once the renderer holds its own copy.
    void releaseSurface();

    // Pixels laid over part of the image (straight RGBA rows, top first), kept so that they are
    // uploaded with it and again whenever the renderer makes its copy anew. Returns the
    // overlay's key; removing it leaves its pixels in the renderer's copy until replaced.
    int placeOverlay(const Rect& rect, std::vector<uint32_t> pixels);
    void removeOverlay(int key);
    struct Overlay {
        Rect rect;
        std::vector<uint32_t> pixels;
        bool uploaded = false;
    };
    std::map<int, Overlay>& getOverlays() { return overlays_; }
    bool hasOverlays() const { return !overlays_.empty(); }
    // True when an overlay was placed since the renderer last uploaded them.
    bool hasNewOverlays() const { return newOverlays_; }
    void overlaysUploaded() { newOverlays_ = false; }

    // Renderer-owned data (an SDL_Texture for the window renderer), freed with the texture.
    void* getRendererHandle() const { return handle_; }
    void setRendererHandle(void* handle, std::function<void(void*)> release);

private:
    Texture2D() = default;
    static SDL_Surface* decodePixels(const std::string& path,
                                     const std::vector<std::pair<std::string, int>>& parts,
                                     int width, int height);

    std::string path_;
    std::vector<std::pair<std::string, int>> parts_;
    int width_ = 0;
    int height_ = 0;
    bool renderTarget_ = false;
    bool smooth_ = true;
    SDL_Surface* surface_ = nullptr;
    std::future<SDL_Surface*> decoding_;
    std::map<int, Overlay> overlays_;
    int nextOverlay_ = 0;
    bool newOverlays_ = false;
    void* handle_ = nullptr;
    std::function<void(void*)> releaseHandle_;
};

} // namespace engine
