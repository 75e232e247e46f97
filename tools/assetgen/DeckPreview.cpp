// Lays the 52 faces and two backs out in a grid on a felt-coloured ground.
#include "DeckPreview.h"

#include "CardArt.h"
#include "Draw.h"

// Draws the deck into a single image, one suit per row with ranks 1 to 13 from left to right and
// the two backs one above the other in the fourteenth column, then returns the PNG writer's
// result.
bool DeckPreview::write(const AssetClass& cls, const std::string& path) {
    const CardArt art(cls.card);
    const int cw = cls.cardWidth(), ch = cls.cardHeight();
    const int gap = static_cast<int>(8 * cls.card);
    const int cols = 14, rows = 4;
    // One gap more than there are columns and rows, so the outer edges get the same margin as the
    // space between cards.
    Image sheet(cols * (cw + gap) + gap, rows * (ch + gap) + gap);
    cairo_t* cr = sheet.cr();
    Draw::radial(cr, sheet.width() / 2.0, sheet.height() / 2.0, 10, sheet.width() * 0.7, Draw::hex(0x1f7a45),
                 Draw::hex(0x0c3d22));
    cairo_paint(cr);
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    for (int s = 0; s < 4; ++s) {
        for (int rank = 1; rank <= 13; ++rank) {
            const Image face = art.face(suits[s], rank);
            cairo_set_source_surface(cr, face.surface(), gap + (rank - 1) * (cw + gap), gap + s * (ch + gap));
            cairo_paint(cr);
        }
    }
    for (int b = 0; b < 2; ++b) {
        const Image back = art.back(b == 1);
        cairo_set_source_surface(cr, back.surface(), gap + 13 * (cw + gap), gap + b * (ch + gap));
        cairo_paint(cr);
    }
    return sheet.writePng(path);
}
