// TrueType labels: measurement, wrapping, alignment, outline and shadow.
#include "platform/engine/Label.h"

#include "platform/engine/Director.h"
#include "platform/engine/FontCache.h"
#include "platform/engine/Renderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace engine {

namespace {
// Splits text into lines: at newlines, and at spaces where a line would pass maxWidth (0 = never).
std::vector<std::string> wrapLines(TTF_Font* font, const std::string& text, float maxWidth) {
    std::vector<std::string> lines;
    std::stringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph, '\n')) {
        // Without a width limit the paragraph stays as it is, spaces included; the wrapping path
        // below reduces each run of whitespace to one space.
        if (maxWidth <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        std::stringstream words(paragraph);
        std::string word;
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            int w = 0, h = 0;
            TTF_SizeUTF8(font, candidate.c_str(), &w, &h);
            // The check for an empty line lets a word wider than maxWidth stand alone and run
            // over, with no empty line before it. With maxWidth 100, a line that the next word
            // would bring to 120 is closed, and that word starts a new one.
            if (!line.empty() && float(w) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // Also runs for a blank paragraph, so empty lines in the text keep their height.
        lines.push_back(line);
    }
    // getline() yields no empty piece after a final newline, so it is added here: one letter and a
    // newline make two lines.
    if (!text.empty() && text.back() == '\n') lines.emplace_back();
    // Empty text still counts as one line, so relayout() measures it at the font's height.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

int lineWidth(TTF_Font* font, const std::string& line) {
    int w = 0, h = 0;
    if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
    return w;
}

// Renders the lines into one white surface, aligned horizontally within blockWidth.
SDL_Surface* renderBlock(TTF_Font* font, const std::vector<std::string>& lines, int blockWidth, TextHAlignment align) {
    int lineHeight = TTF_FontHeight(font);
    int height = std::max(1, lineHeight * int(lines.size()));
    // The caller takes over the surface. Both sides are at least 1 pixel, since blockWidth is 0
    // when every line is empty.
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, blockWidth), height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!block) return nullptr;
    // Transparent white rather than transparent black, so that filtered edges do not pick up dark
    // fringes.
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!text) continue;
        int x = 0;
        switch (align) {
        case TextHAlignment::LEFT: break;
        // A line wider than the block gives a negative x here, and the blit clips it on both
        // sides; right alignment clips only the left.
        case TextHAlignment::CENTER: x = (blockWidth - text->w) / 2; break;
        case TextHAlignment::RIGHT: x = blockWidth - text->w; break;
        }
        SDL_Rect dst{x, int(i) * lineHeight, text->w, text->h};
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(text, nullptr, block, &dst);
        SDL_FreeSurface(text);
    }
    return block;
}
} // namespace

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    RefPtr<Label> label = makeRef<Label>();
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->relayout();
    // Asks for the same size that relayout() measured with; if the font will not open, the new
    // label is dropped and the caller gets null.
    if (!FontCache::getInstance()->getFont(fontFile, int(std::lround(fontSize)))) return nullptr;
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setTTFConfig(const std::string& fontFile, float fontSize) {
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    relayout();
}

void Label::setTextColor(Color4B color) {
    textColor_ = color;
    // The images are white and get their colour in draw(), so they need no rebuilding.
    changed();
}

void Label::enableOutline(Color4B color, int width) {
    outline_ = width > 0;
    outlineColor_ = color;
    outlineWidth_ = width;
    relayout();
}

void Label::enableShadow(Color4B color, Size offset) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    // The shadow reuses the text or outline image at an offset and is not part of the content
    // size, so nothing is measured or rasterised again.
    changed();
}

void Label::disableEffects() {
    outline_ = false;
    shadow_ = false;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlignment_ = h;
    vAlignment_ = v;
    // Horizontal alignment is baked into the images, so they must be rebuilt; the measured size
    // does not depend on it.
    stale_ = true;
    changed();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = width;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    relayout();
}

// Measures at the plain point size, not at the display scale, so the content size stays the same
// when the scale changes. The images are only marked stale here; the next draw() that shows the
// label rebuilds them.
void Label::relayout() {
    stale_ = true;
    changed();
    TTF_Font* font = FontCache::getInstance()->getFont(fontFile_, int(std::lround(fontSize_)));
    if (!font) {
        setContentSize(dimensions_);
        return;
    }
    float wrap = dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
    std::vector<std::string> lines = wrapLines(font, text_, wrap);
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, lineWidth(font, line));
    lineCount_ = int(lines.size());
    // The outline adds its width on both sides: a widest line of 80, font height 20, two lines and
    // outline width 2 give 84 by 44.
    float pad = outline_ ? float(2 * outlineWidth_) : 0;
    textSize_ = Size(float(widest) + pad, float(TTF_FontHeight(font) * lineCount_) + pad);
    Size content = textSize_;
    if (dimensions_.width > 0) content.width = dimensions_.width;
    if (dimensions_.height > 0) content.height = dimensions_.height;
    setContentSize(content);
}

void Label::rasterise() {
    // Cleared before anything can fail, so that a font that will not open is not asked for again
    // in each draw().
    stale_ = false;
    textImage_ = PageImage();
    outlineImage_ = PageImage();
    // draw() compares against this same expression; if the two differed, the text would be
    // rasterised in every frame. At scale 1.5, 20-point text uses a 30-pixel font.
    rasterScale_ = std::max(1.0f, Director::getInstance()->getScale());
    int pixelSize = int(std::lround(fontSize_ * rasterScale_));
    TTF_Font* font = FontCache::getInstance()->getFont(fontFile_, pixelSize);
    if (!font || text_.empty()) return;
    float wrap = (dimensions_.width > 0 ? dimensions_.width : maxLineWidth_) * rasterScale_;
    std::vector<std::string> lines = wrapLines(font, text_, wrap);
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, lineWidth(font, line));
    int blockWidth = dimensions_.width > 0 ? int(std::lround(dimensions_.width * rasterScale_)) : widest;
    textImage_ = PageImage::make(renderBlock(font, lines, blockWidth, hAlignment_));
    if (outline_) {
        // The outline reuses the lines broken with the plain font, so both images break at the
        // same words, in a block widened on both sides.
        int outlinePixels = std::max(1, int(std::lround(outlineWidth_ * rasterScale_)));
        if (TTF_Font* outlined = FontCache::getInstance()->getFont(fontFile_, pixelSize, outlinePixels))
            outlineImage_ = PageImage::make(
                renderBlock(outlined, lines, blockWidth + 2 * outlinePixels, hAlignment_));
    }
}

void Label::draw(Renderer& renderer, const Affine& transform, uint8_t opacity, Color3B color) {
    if (opacity == 0 || text_.empty()) return;
    // Rasterised for the counting renderer as well, so that it sees the quads and textures the
    // drawing renderer would.
    if (stale_ || rasterScale_ != std::max(1.0f, Director::getInstance()->getScale())) rasterise();
    if (!textImage_) return;
    const Size& content = getContentSize();
    auto place = [&](const PageImage& image, Vec2 offset, Color4B tint) {
        const Rect& r = image.getRect();
        float w = r.size.width / rasterScale_;
        float h = r.size.height / rasterScale_;
        float x = 0;
        // An automatic width centres each image: at scale 1, a widest line of 80 with outline
        // width 2 has content width 84, so the text starts at 2 and the outline at 0.
        if (dimensions_.width <= 0) x = (content.width - w) * 0.5f;
        else if (&image == &outlineImage_) x = -float(outlineWidth_);
        float y = content.height - h; // top
        switch (vAlignment_) {
        case TextVAlignment::TOP: break;
        case TextVAlignment::CENTER: y = (content.height - h) * 0.5f; break;
        case TextVAlignment::BOTTOM: y = 0; break;
        }
        x += offset.x;
        y += offset.y;
        Texture2D* texture = image.getTexture();
        float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
        float u0 = r.getMinX() / tw, u1 = r.getMaxX() / tw;
        float v0 = r.getMinY() / th, v1 = r.getMaxY() / th;
        // v runs down the image while y runs up, so the bottom corners take v1.
        Vertex quad[4] = {{transform.apply({x, y}), {u0, v1}, tint},
                          {transform.apply({x + w, y}), {u1, v1}, tint},
                          {transform.apply({x, y + h}), {u0, v0}, tint},
                          {transform.apply({x + w, y + h}), {u1, v0}, tint}};
        renderer.drawQuad(texture, BlendFunc::alphaNonPremultiplied(), quad);
    };
    auto tint = [&](Color4B c) {
        return Color4B{uint8_t(c.r * color.r / 255), uint8_t(c.g * color.g / 255), uint8_t(c.b * color.b / 255),
                       uint8_t(c.a * opacity / 255)};
    };
    // Drawn from back to front: shadow, outline, text. The member itself must be passed, not a
    // copy, because place() recognises the outline image by its address.
    if (shadow_) place(outlineImage_ ? outlineImage_ : textImage_,
                       {shadowOffset_.width, shadowOffset_.height}, tint(shadowColor_));
    if (outlineImage_) place(outlineImage_, {0, 0}, tint(outlineColor_));
    place(textImage_, {0, 0}, tint(textColor_));
}

} // namespace engine
