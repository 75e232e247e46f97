// The drawing renderer over SDL_Renderer (OpenGL or OpenGL ES 2), for the window and for
// headless screenshots on SDL's offscreen video driver.
#pragma once

#include "platform/engine/Renderer.h"

#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRenderer final : public Renderer {
public:
    // Does not own the SDL renderer; it must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    bool producesPixels() const override { return true; }
    bool saveTextureToPng(Texture2D* texture, const std::string& path) override;
    SDL_Renderer* getSdlRenderer() const { return renderer_; }

protected:
    void doBeginFrame(Color4B clear) override;
    bool doEndFrame(const std::string& capturePath) override;
    void submit(Texture2D* texture, BlendFunc blend, const std::vector<Vertex>& vertices,
                const std::vector<int>& indices) override;
    void doBeginTarget(Texture2D* target, Color4B clear) override;
    void doEndTarget() override;
    Size outputPixels() const override;

private:
    SDL_Texture* textureFor(Texture2D* texture);
    bool savePixels(const std::string& path);

    SDL_Renderer* renderer_;
    std::vector<SDL_Texture*> targetStack_;
    // Textures holding an SDL texture of ours; their handles are dropped when we go.
    std::unordered_set<Texture2D*> owned_;
};

} // namespace engine
