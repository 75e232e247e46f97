// Which image goes into which sheet or file, per class folder.
#include "Catalogue.h"

#include "BoardArt.h"
#include "ButtonArt.h"
#include "CardArt.h"
#include "CardUtilityArt.h"
#include "PanelArt.h"
#include "WinArt.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using Icon = IconArt::Icon;

// A phone size in pixels scaled to the class's interface scale.
int px(const AssetClass& cls, double phonePixels) { return static_cast<int>(std::lround(phonePixels * cls.ui)); }

// Registers "<base>_idle.png" and "<base>_down.png" (or a custom pressed suffix) from one painter.
template <typename Add, typename Paint>
void pair(Add add, const std::string& idle, const std::string& down, Paint paint) {
    add(idle, [paint] { return paint(false); });
    add(down, [paint] { return paint(true); });
}

}  // namespace

void Catalogue::build(AssetPlan& plan) {
    for (const AssetClass& cls : {AssetClass::phone(), AssetClass::tabletClass()}) {
        cards(plan, cls);
        board(plan, cls);
        hud(plan, cls);
        winScreen(plan, cls);
        daily(plan, cls);
        menu(plan, cls);
        page(plan, cls);
    }
    shared(plan);
}

void Catalogue::page(AssetPlan& plan, const AssetClass& cls) {
    // What the table and the HUD draw, in one texture: the cards, their shadows and slots, the
    // HUD's buttons and timer icon; and room for the foundations' cut-outs and for text.
    const std::string& dir = cls.folder;
    for (const char* sheet : {"cards_front", "cards_back", "cards_utility"}) plan.pageSheet(dir, sheet);
    for (const char* file : {"card_empty_slot.png", "card_empty_deck.png", "card_3cards_slot.png",
                             "card_shadow_colum.png", "card_shadow_3card.png", "card_shadow_spile_card.png",
                             "btn_menu_idle.png", "btn_menu_down.png", "btn_undo_idle.png", "btn_undo_down.png",
                             "btn_restart_idle.png", "btn_restart_down.png", "ic_timer_youwin.png"})
        plan.pageFile(dir, file);
    if (!cls.tablet) plan.pageFile(dir, "bg_seperator_phone.png");
    plan.pageSpare(dir, px(cls, 1016), px(cls, 300));
}

void Catalogue::shared(AssetPlan& plan) {
    plan.file("shared", "banner_side_left.png", [] { return BoardArt::bannerCap(false); });
    plan.file("shared", "banner_side_right.png", [] { return BoardArt::bannerCap(true); });
    plan.file("shared", "orvik.png", [] { return WinArt::head(400, 0); });
    plan.file("shared", "tamsen.png", [] { return WinArt::head(400, 1); });
}

void Catalogue::board(AssetPlan& plan, const AssetClass& cls) {
    const std::string& dir = cls.folder;
    plan.file(dir, "bg_fill.png", [cls] { return BoardArt::felt(cls); });
    // The vignette is a smooth gradient, so it is stored at an eighth of the size it covers (a
    // square of the design height on a tablet, the screen on a phone) and drawn scaled up.
    if (cls.tablet) {
        plan.file(dir, "bg_vignette.png", [] { return BoardArt::vignette(2048 / 8, 2048 / 8); });
    } else {
        plan.file(dir, "bg_vignette.png", [] { return BoardArt::vignette(94, 167); });
        plan.file(dir, "bg_seperator_phone.png", [] { return BoardArt::separator(); });
    }
    plan.file(dir, "img_bg_menu.png", [cls] { return BoardArt::menuBackground(cls); });
    plan.file(dir, "splashIcon.png", [cls] { return BoardArt::splashIcon(px(cls, 360)); });
}

void Catalogue::hud(AssetPlan& plan, const AssetClass& cls) {
    const std::string& dir = cls.folder;
    auto file = [&plan, dir](const std::string& name, AssetPlan::Painter paint) { plan.file(dir, name, std::move(paint)); };
    const int bw = px(cls, 128), bh = px(cls, 104);
    const struct { const char* base; Icon icon; const char* caption; } buttons[] = {
        {"btn_menu", Icon::Menu, "MENU"}, {"btn_undo", Icon::Undo, "UNDO"}, {"btn_restart", Icon::Restart, "RESTART"}};
    for (const auto& b : buttons) {
        const Icon icon = b.icon;
        const std::string caption = b.caption;
        pair(file, std::string(b.base) + "_idle.png", std::string(b.base) + "_down.png",
             [bw, bh, icon, caption](bool down) { return ButtonArt::hud(bw, bh, icon, caption, down); });
    }
    const int timer = px(cls, 34);
    file("ic_timer_youwin.png", [timer] {
        Image img(timer, timer);
        IconArt::draw(img.cr(), Icon::Timer, 0, 0, timer, Draw::hex(0xffffff));
        return img;
    });
    // Restart popup: on a phone the panel rises from the bottom edge, so its lower corners are square.
    const bool tablet = cls.tablet;
    file("restart_popup_bg.png", [tablet] {
        return tablet ? PanelArt::popupPanel(1000, 700, true) : PanelArt::popupPanel(750, 700, false);
    });
    file("restart_popup_image.png", [tablet] {
        return tablet ? PanelArt::popupPicture(300, 230, 40) : PanelArt::popupPicture(260, 210, 40);
    });
    const int rw = tablet ? 290 : 230, rh = tablet ? 108 : 84;
    pair(file, "restart_cancel_idle.png", "restart_cancel_down.png",
         [rw, rh](bool down) { return ButtonArt::wide(rw, rh, 0, "CANCEL", std::nullopt, ButtonArt::grey(), down); });
    pair(file, "restart_confirm_idle.png", "restart_confirm_down.png",
         [rw, rh](bool down) { return ButtonArt::wide(rw, rh, 0, "RESTART", std::nullopt, ButtonArt::green(), down); });
}

void Catalogue::winScreen(AssetPlan& plan, const AssetClass& cls) {
    const std::string& dir = cls.folder;
    auto sheet = [&plan, dir](const std::string& name, AssetPlan::Painter paint) {
        plan.frame(dir, "winScreen", name, std::move(paint));
    };
    auto file = [&plan, dir](const std::string& name, AssetPlan::Painter paint) { plan.file(dir, name, std::move(paint)); };
    const int tw = px(cls, 56), th = px(cls, 60);
    sheet("trophy.png", [tw, th] {
        Image img(tw, th);
        IconArt::trophy(img.cr(), 0, 0, tw, th);
        return img;
    });
    // A phone spreads the result row over the main button's width, so its buttons are wider.
    const int bw = px(cls, cls.tablet ? 360 : 480), bh = px(cls, 80);
    auto wide = [bw, bh](const char* caption, Icon icon, ButtonArt::Style style) {
        return [=](bool down) { return ButtonArt::wide(bw, bh, 0, caption, icon, style, down); };
    };
    pair(sheet, "btn_share_idle.png", "btn_share_down.png", wide("SHARE", Icon::Share, ButtonArt::blue()));
    pair(sheet, "btn_leaderboard_idle.png", "btn_leaderboard_down.png",
         wide("LEADERBOARD", Icon::Leaderboard, ButtonArt::purple()));
    pair(file, "btn_playagain_idle.png", "btn_playagain_down.png", wide("PLAY AGAIN", Icon::Restart, ButtonArt::green()));
    pair(file, "btn_continue_idle.png", "btn_continue_down.png", wide("CONTINUE", Icon::Play, ButtonArt::gold()));

    // The 22 animation frames spread over two sheets on a phone and four on a tablet.
    const int sheets = cls.tablet ? 4 : 2;
    const int fw = px(cls, 560), fh = px(cls, 400);
    for (int i = 0; i < WinArt::kFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "youwin%02d.png", i);
        const int sheetIndex = i * sheets / WinArt::kFrames;
        const std::string sheetName = "winAnimation-" + std::to_string(sheetIndex);
        plan.frame(dir, sheetName, name, [fw, fh, i] { return WinArt::frame(fw, fh, i); });
        // Most of each frame is empty, early ones almost wholly. The sheet of the last frame,
        // which stays on the win screen, keeps its frames whole and where they were: the
        // screen at rest samples the same texture coordinates and draws as it always did.
        if (sheetIndex + 1 < sheets) plan.trimFrame(dir, sheetName, name);
    }
}

void Catalogue::daily(AssetPlan& plan, const AssetClass& cls) {
    const std::string& dir = cls.folder;
    auto sheet = [&plan, dir](const std::string& name, AssetPlan::Painter paint) {
        plan.frame(dir, "dailyChallenge", name, std::move(paint));
    };
    const int hw = px(cls, 640), hh = px(cls, 120);
    sheet("header_daily.png", [hw, hh] { return PanelArt::dailyHeader(hw, hh); });
    const int arrow = px(cls, 56);
    pair(sheet, "arrow_left.png", "arrow_left_pressed.png",
         [arrow](bool down) { return ButtonArt::round(arrow, Icon::ChevronLeft, down); });
    pair(sheet, "arrow_right.png", "arrow_right_pressed.png",
         [arrow](bool down) { return ButtonArt::round(arrow, Icon::ChevronRight, down); });
    // Calendar labels keep one font size in both classes, so the markers grow only a little.
    const int marker = cls.tablet ? 76 : 64;
    sheet("dailychallenge_completed.png", [marker] { return PanelArt::completedMarker(marker); });
    sheet("dailychallenge_selected.png", [marker] { return PanelArt::selectedMarker(marker, false); });
    sheet("dailychallenge_selected_done.png", [marker] { return PanelArt::selectedMarker(marker, true); });
    // The same size as the play-again button that takes its place on a completed day.
    const int bw = px(cls, cls.tablet ? 360 : 480), bh = px(cls, 80);
    pair(sheet, "btn_startchallenge_idle.png", "btn_startchallenge_down.png", [bw, bh](bool down) {
        return ButtonArt::wide(bw, bh, 0, "PLAY", Icon::Play, ButtonArt::green(), down);
    });
    const int sw = px(cls, 560), sh = px(cls, 60);
    sheet("day_info_shadow.png", [sw, sh] { return PanelArt::infoShadow(sw, sh); });
    const int mw = px(cls, 150), mh = px(cls, 180);
    for (int i = 0; i < 22; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Medal_flip_%05d.png", i);
        sheet(name, [mw, mh, i] { return PanelArt::medal(mw, mh, i); });
    }
}

void Catalogue::menu(AssetPlan& plan, const AssetClass& cls) {
    const std::string& dir = cls.folder;
    auto sheet = [&plan, dir](const std::string& name, AssetPlan::Painter paint) {
        plan.frame(dir, "mainMenu", name, std::move(paint));
    };
    const int hw = px(cls, 600), hh = px(cls, 240);
    sheet("menu_header.png", [hw, hh] { return PanelArt::menuHeader(hw, hh); });
    // The two big buttons stand edge to edge; their transparent top and bottom rows space them.
    const int bw = px(cls, 560), bh = px(cls, 120), pad = px(cls, 12);
    pair(sheet, "btn_newgame_idle.png", "btn_newgame_down.png", [bw, bh, pad](bool down) {
        return ButtonArt::wide(bw, bh, pad, "NEW GAME", Icon::Cards, ButtonArt::green(), down);
    });
    pair(sheet, "btn_dailychallenge_idle.png", "btn_dailychallenge_down.png", [bw, bh, pad](bool down) {
        return ButtonArt::wide(bw, bh, pad, "DAILY CHALLENGE", Icon::Calendar, ButtonArt::teal(), down);
    });
    const int icon = px(cls, 60);
    const struct { const char* name; Icon icon; } icons[] = {
        {"ic_leaderboard.png", Icon::Leaderboard}, {"ic_autocomplete_on.png", Icon::AutoOn},
        {"ic_autocomplete_off.png", Icon::AutoOff}, {"ic_solutionpile_draw1.png", Icon::Draw1},
        {"ic_solutionpile_draw3.png", Icon::Draw3}, {"ic_speaker_on.png", Icon::SpeakerOn},
        {"ic_speaker_off.png", Icon::SpeakerOff}, {"ic_contact.png", Icon::Contact},
        {"ic_website.png", Icon::Website}};
    for (const auto& entry : icons) {
        const Icon which = entry.icon;
        sheet(entry.name, [icon, which] {
            Image img(icon, icon);
            IconArt::draw(img.cr(), which, 0, 0, icon, Draw::hex(0xffffff));
            return img;
        });
    }

    // The close icon stands after its caption ("Close", "Back"), which runs on under the first
    // 30 % of the caption's width: a clear margin on the left keeps the cross off the text, one
    // on the right keeps it off the screen's edge. Margins in points, the same in both classes.
    auto file = [&plan, dir](const std::string& name, AssetPlan::Painter paint) { plan.file(dir, name, std::move(paint)); };
    const int close = px(cls, 48), closeLeft = 36, closeRight = 22;
    file("ic_menu_close_idle2.png", [close, closeLeft, closeRight] {
        Image img(closeLeft + close + closeRight, close);
        IconArt::draw(img.cr(), Icon::Close, closeLeft, 0, close, Draw::hex(0xffffff));
        return img;
    });
    const int cellW = px(cls, 620), cellH = px(cls, 76);
    file("img_menu_selectcell.png", [cellW, cellH] { return BoardArt::selectCell(cellW, cellH); });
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
