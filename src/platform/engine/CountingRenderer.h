// A renderer that draws nothing and only counts what it is given (headless default).
#pragma once

#include "platform/engine/Renderer.h"

#include <unordered_set>

namespace engine {

class CountingRenderer final : public Renderer {
public:
    explicit CountingRenderer(Size outputPixels) : output_(outputPixels) {}
    ~CountingRenderer() override;
    CountingRenderer(const CountingRenderer&) = delete;
    CountingRenderer& operator=(const CountingRenderer&) = delete;
    void setOutputPixels(Size pixels) { output_ = pixels; }

    bool producesPixels() const override { return false; }
    bool saveTextureToPng(Texture2D*, const std::string&) override { return false; }

protected:
    void doBeginFrame(Color4B) override {}
    bool doEndFrame(const std::string& capturePath) override { return capturePath.empty(); }
    void submit(Texture2D* texture, BlendFunc, const std::vector<Vertex>&,
                const std::vector<int>&) override {
        hold(texture);
    }
    void doBeginTarget(Texture2D* target, Color4B) override { hold(target); }
    void doEndTarget() override {}
    Size outputPixels() const override { return output_; }

private:
    // Counts the texture's bytes from its first use, as the drawing renderer would upload it.
    void hold(Texture2D* texture);

    Size output_;
    std::unordered_set<Texture2D*> held_;
};

} // namespace engine
