// Which image goes into which sheet or file, per class folder.
#include "Catalogue.h"

#include "CardArt.h"
#include "CardUtilityArt.h"

#include <memory>

void Catalogue::build(AssetPlan& plan) {
    for (const AssetClass& cls : {AssetClass::phone(), AssetClass::tabletClass()}) cards(plan, cls);
}

void Catalogue::cards(AssetPlan& plan, const AssetClass& cls) {
    const std::string& dir = cls.folder;
    auto art = std::make_shared<CardArt>(cls.card);
    for (Suit suit : {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds}) {
        for (int rank = 1; rank <= 13; ++rank)
            plan.frame(dir, "cards_front", CardArt::frameName(suit, rank), [art, suit, rank] { return art->face(suit, rank); });
    }
    plan.frame(dir, "cards_back", "card_back.png", [art] { return art->back(false); });
    plan.frame(dir, "cards_back", "card_back_dc.png", [art] { return art->back(true); });

    using Side = CardUtilityArt::Side;
    using Glyph = CardUtilityArt::Glyph;
    auto util = std::make_shared<CardUtilityArt>(cls.card);
    const std::string sheet = "cards_utility";
    plan.frame(dir, sheet, "card_shadow_top.png", [util] { return util->edgeShadow(Side::Top); });
    plan.frame(dir, sheet, "card_shadow_bottom.png", [util] { return util->edgeShadow(Side::Bottom); });
    plan.frame(dir, sheet, "card_shadow_left.png", [util] { return util->edgeShadow(Side::Left); });
    // Pile images that the piles may take either from the sheet or from a file of the same name.
    const std::pair<std::string, AssetPlan::Painter> pileImages[] = {
        {"card_empty_slot.png", [util] { return util->slot(Glyph::King, 0.16); }},
        {"card_empty_deck.png", [util] { return util->slot(Glyph::Recycle, 0.16); }},
        {"card_3cards_slot.png", [util] { return util->slot(Glyph::None, 0.10); }},
        {"card_shadow_colum.png", [util] { return util->ringShadow(0.55); }},
        {"card_shadow_3card.png", [util] { return util->ringShadow(0.55); }},
        {"card_shadow_spile_card.png", [util] { return util->ringShadow(0.6); }},
    };
    for (const auto& [name, paint] : pileImages) {
        plan.frame(dir, sheet, name, paint);
        plan.file(dir, name, paint);
    }
    plan.frame(dir, sheet, "card_empty_spile.png", [util] { return util->slot(Glyph::Ace, 0.12); });
    plan.frame(dir, sheet, "card_shadow_spile_empty.png", [util] { return util->innerShadow(0.6); });
    if (cls.tablet) {
        plan.frame(dir, sheet, "card_spile_alpha.png", [util] { return util->mask(); });
        return;
    }
    for (const char* suffix : {"_p", "_l"}) {
        plan.frame(dir, sheet, std::string("card_spile_alpha") + suffix + ".png", [util] { return util->mask(); });
        plan.frame(dir, sheet, std::string("card_spile_shadow") + suffix + ".png", [util] {
            Image ring = util->ringShadow(0.5);
            Image inner = util->innerShadow(0.3);
            cairo_t* cr = ring.cr();
            cairo_save(cr);
            cairo_identity_matrix(cr);
            cairo_set_source_surface(cr, inner.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            return ring;
        });
    }
}
