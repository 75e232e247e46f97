// A renderer that draws nothing and only counts what it is given (headless default).
#pragma once

#include "platform/engine/Renderer.h"

namespace engine {

class CountingRenderer final : public Renderer {
public:
    explicit CountingRenderer(Size outputPixels) : output_(outputPixels) {}
    void setOutputPixels(Size pixels) { output_ = pixels; }

    bool producesPixels() const override { return false; }
    bool saveTextureToPng(Texture2D*, const std::string&) override { return false; }

protected:
    void doBeginFrame(Color4B) override {}
    bool doEndFrame(const std::string& capturePath) override { return capturePath.empty(); }
    void submit(Texture2D*, BlendFunc, const std::vector<Vertex>&, const std::vector<int>&) override {}
    void doBeginTarget(Texture2D*, Color4B) override {}
    void doEndTarget() override {}
    Size outputPixels() const override { return output_; }

private:
    Size output_;
};

} // namespace engine
