// SDL_Renderer back end: uploads textures on first use, composes blend modes, submits geometry.
#include "platform/sdl/SdlRenderer.h"

#include "platform/engine/Log.h"
#include "platform/engine/Texture2D.h"
#include "platform/sdl/SdlImageLibrary.h"

#include <SDL.h>

namespace engine {

namespace {
// Draws the engine's geometry through SDL_Renderer. submit() gets its SDL texture from
// textureFor(), which makes it on first use and stores it in the Texture2D as the renderer handle,
// together with a callback that destroys it and takes the texture out of owned_. Open render
// targets form a stack that doBeginFrame() empties. savePixels() reads whatever target is bound,
// so a frame capture and saveTextureToPng() share it.
SDL_BlendFactor colourFactor(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
    return SDL_BLENDFACTOR_ONE;
}

// The alpha channel uses the alpha counterpart of each colour factor; a straight "over" keeps the
// destination's coverage (source alpha counted once).
SDL_BlendFactor alphaFactor(BlendFactor f, bool isSource) {
    switch (f) {
    case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    // As a source factor this becomes One. With OneMinusSrcAlpha for the destination, source alpha
    // 0.5 over destination alpha 0.5 gives 0.5 + 0.5 * 0.5 = 0.75; SrcAlpha would count the source
    // twice and give 0.25 + 0.25 = 0.5.
    case BlendFactor::SrcAlpha: return isSource ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::Zero:
    case BlendFactor::One:
    case BlendFactor::OneMinusSrcAlpha:
    case BlendFactor::DstAlpha:
    case BlendFactor::OneMinusDstAlpha: return colourFactor(f);
    }
    return SDL_BLENDFACTOR_ONE;
}

SDL_BlendMode blendMode(BlendFunc b) {
    // SDL's built-in modes work with every render driver, while a composed mode may be unsupported
    // by some, so the two plain cases avoid composing.
    if (b == BlendFunc::alphaNonPremultiplied()) return SDL_BLENDMODE_BLEND;
    if (b == BlendFunc::disable()) return SDL_BLENDMODE_NONE;
    return SDL_ComposeCustomBlendMode(colourFactor(b.src), colourFactor(b.dst), SDL_BLENDOPERATION_ADD,
                                      alphaFactor(b.src, true), alphaFactor(b.dst, false), SDL_BLENDOPERATION_ADD);
}
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRenderer::~SdlRenderer() {
    // Releasing a handle runs its callback, which destroys the SDL texture and leaves owned_.
    std::vector<Texture2D*> textures(owned_.begin(), owned_.end());
    // The loop walks a copy because each callback erases from owned_, which would invalidate an
    // iterator into the set.
    for (Texture2D* texture : textures) texture->setRendererHandle(nullptr, {});
}

namespace {
// Uploads the overlays the texture's SDL copy lacks (all of them for a fresh copy).
void uploadOverlays(Texture2D* texture, SDL_Texture* made, bool fresh) {
    // Overlay pixels are ABGR8888, but a texture made from a surface has a format that SDL chose,
    // so the real one is asked for before uploading.
    Uint32 format = SDL_PIXELFORMAT_ABGR8888;
    SDL_QueryTexture(made, &format, nullptr, nullptr, nullptr);
    std::vector<uint32_t> converted;
    for (auto& [key, overlay] : texture->getOverlays()) {
        // The uploaded flag speaks of an earlier SDL texture when this one is fresh, so it is then
        // ignored.
        if (overlay.uploaded && !fresh) continue;
        const Rect& r = overlay.rect;
        SDL_Rect at{int(r.getMinX()), int(r.getMinY()), int(r.size.width), int(r.size.height)};
        const uint32_t* pixels = overlay.pixels.data();
        if (format != SDL_PIXELFORMAT_ABGR8888) {
            converted.resize(overlay.pixels.size());
            // Both pitches are at.w * 4, which takes the texture's format to have four bytes a
            // pixel as well.
            SDL_ConvertPixels(at.w, at.h, SDL_PIXELFORMAT_ABGR8888, pixels, at.w * 4, format,
                              converted.data(), at.w * 4);
            pixels = converted.data();
        }
        SDL_UpdateTexture(made, &at, pixels, at.w * 4);
        overlay.uploaded = true;
    }
    texture->overlaysUploaded();
}
} // namespace

SDL_Texture* SdlRenderer::textureFor(Texture2D* texture) {
    if (!texture) return nullptr;
    // The handle doubles as the cache: once it is set, the only work left is uploading overlays
    // added since.
    if (auto* handle = static_cast<SDL_Texture*>(texture->getRendererHandle())) {
        if (texture->hasNewOverlays()) uploadOverlays(texture, handle, false);
        return handle;
    }
    SDL_Texture* made = nullptr;
    Part part = partToHold(texture);
    if (texture->isRenderTarget()) {
        made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                                 texture->getPixelsWide(), texture->getPixelsHigh());
    } else if (SDL_Surface* surface = texture->getSurface()) {
        // When the whole image is held, SDL copies the pixels into the texture, so the surface is
        // not needed afterwards.
        if (part.w == surface->w && part.h == surface->h) {
            made = SDL_CreateTextureFromSurface(renderer_, surface);
            texture->releaseSurface();
        } else {
            // Part of the image: its pixels stay until the frame ends (the renderer lets them go).
            made = SDL_CreateTexture(renderer_, surface->format->format, SDL_TEXTUREACCESS_STATIC,
                                     part.w, part.h);
            // Address of the part's first pixel at four bytes a pixel: with a pitch of 400, a part
            // at x 10, y 2 starts at byte 2 * 400 + 10 * 4 = 840. The upload passes the surface's
            // pitch, not the part's width, so that each row starts one full image row after the
            // last.
            const auto* first = static_cast<const uint8_t*>(surface->pixels) +
                                size_t(part.y) * size_t(surface->pitch) + size_t(part.x) * 4;
            if (made) SDL_UpdateTexture(made, nullptr, first, surface->pitch);
        }
    }
    // No handle is stored on failure, so the next call for this texture tries again.
    if (!made) {
        log("cannot make a texture for %s: %s", texture->getPath().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(made, texture->isSmooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (!texture->getOverlays().empty()) uploadOverlays(texture, made, true);
    owned_.insert(texture);
    // Counted at four bytes a pixel, so a 100 by 50 part is 20000 bytes. The callback captures
    // this number, so the amount released equals the amount reported as held.
    int64_t bytes = int64_t(part.w) * part.h * 4;
    textureHeld(texture, bytes);
    // The callback captures this, so no handle may outlive the renderer; the destructor releases
    // those still in owned_.
    texture->setRendererHandle(made, [this, texture, bytes](void* handle) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
        owned_.erase(texture);
        textureReleased(texture, bytes);
    });
    return made;
}

Size SdlRenderer::outputPixels() const {
    // The zeros remain if SDL cannot tell the size.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Size(float(w), float(h));
}

void SdlRenderer::doBeginFrame(Color4B clear) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr); // follows a window that changed size
    // A target left open in the previous frame does not carry over into this one.
    targetStack_.clear();
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

bool SdlRenderer::savePixels(const std::string& path) {
    int w = 0, h = 0;
    // The size must be that of the surface being read: the bound target if there is one, else the
    // window's output.
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    const SdlImageLibrary* images = SdlImageLibrary::get();
    // Each step runs only if the one before it worked, so without the image library nothing is
    // read back.
    bool ok = images &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels, surface->pitch) == 0 &&
              images->IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) log("cannot save %s: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

bool SdlRenderer::doEndFrame(const std::string& capturePath) {
    // The capture comes before the present, because SDL treats the back buffer's contents as
    // invalid afterwards. With no path asked for, the result is true.
    bool ok = capturePath.empty() || savePixels(capturePath);
    SDL_RenderPresent(renderer_);
    return ok;
}

void SdlRenderer::submit(Texture2D* texture, BlendFunc blend, const std::vector<Vertex>& vertices,
                         const std::vector<int>& indices) {
    SDL_Texture* sdlTexture = textureFor(texture);
    // A null texture means untextured geometry and is drawn. A texture that could not be made
    // skips the draw, which would otherwise appear as plain coloured shapes.
    if (texture && !sdlTexture) return;
    SDL_BlendMode mode = blendMode(blend);
    // SDL_RenderGeometry takes the blend mode from the texture when it has one and from the
    // renderer's draw mode when it has none.
    if (sdlTexture) SDL_SetTextureBlendMode(sdlTexture, mode);
    else SDL_SetRenderDrawBlendMode(renderer_, mode);
    // Kept between calls so that its memory is reused and not allocated for each batch.
    static thread_local std::vector<SDL_Vertex> converted;
    converted.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        converted[i] = SDL_Vertex{{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a},
                                  {v.texCoord.x, v.texCoord.y}};
    }
    SDL_RenderGeometry(renderer_, sdlTexture, converted.data(), int(converted.size()), indices.data(),
                       int(indices.size()));
}

void SdlRenderer::doBeginTarget(Texture2D* target, Color4B clear) {
    SDL_Texture* texture = textureFor(target);
    // Pushed even when null, so that each doEndTarget() pops the entry of its own doBeginTarget().
    targetStack_.push_back(texture);
    SDL_SetRenderTarget(renderer_, texture);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::doEndTarget() {
    if (!targetStack_.empty()) targetStack_.pop_back();
    // Goes back to the enclosing target: with A and then B open, ending B binds A again, and
    // ending A binds the window.
    SDL_SetRenderTarget(renderer_, targetStack_.empty() ? nullptr : targetStack_.back());
}

bool SdlRenderer::saveTextureToPng(Texture2D* texture, const std::string& path) {
    SDL_Texture* sdlTexture = textureFor(texture);
    // textureFor() gives null for a null texture, so the first test also guards the call on
    // texture.
    if (!sdlTexture || !texture->isRenderTarget()) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, sdlTexture);
    bool ok = savePixels(path);
    // Puts back the target that was bound, so a save in the middle of a frame does not redirect
    // later drawing. targetStack_ is not touched.
    SDL_SetRenderTarget(renderer_, previous);
    return ok;
}

} // namespace engine
