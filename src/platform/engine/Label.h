// A line or block of TrueType text. Its content size comes from the font's real metrics, so layout
// is the same with or without a renderer that draws.
#pragma once

#include "platform/engine/Node.h"
#include "platform/engine/PageImage.h"
#include "platform/engine/Texture2D.h"

#include <string>

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    // dimensions (0, 0) sizes the label to its text; a width wraps lines at that width.
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                       Size dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    Label();

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTTFConfig(const std::string& fontFile, float fontSize);
    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }
    void enableOutline(Color4B color, int width);
    void enableShadow(Color4B color, Size offset);
    void disableEffects();
    void setAlignment(TextHAlignment h) { setAlignment(h, vAlignment_); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlignment_); }
    void setMaxLineWidth(float width);
    void setDimensions(float width, float height);
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    Size getDimensions() const { return dimensions_; }
    // Lines after wrapping.
    int getLineCount() const { return lineCount_; }

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity, Color3B color) override;

private:
    void relayout();
    void rasterise();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    Color4B textColor_{255, 255, 255, 255};
    bool outline_ = false;
    Color4B outlineColor_;
    int outlineWidth_ = 0;
    bool shadow_ = false;
    Color4B shadowColor_;
    Size shadowOffset_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Size dimensions_;
    float maxLineWidth_ = 0;
    Size textSize_; // measured size of the text block in points
    int lineCount_ = 0;
    // Rasterised text (white, tinted when drawn) and its outline; rebuilt when stale.
    PageImage textImage_;
    PageImage outlineImage_;
    float rasterScale_ = 0;
    bool stale_ = true;
};

} // namespace engine
