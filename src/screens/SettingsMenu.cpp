// The settings menu: its elements and layout, the fades, the touch handling and the easter egg.
#include "screens/SettingsMenu.h"

#include "common/SoundManager.h"
#include "game/GameManager.h"
#include "layout/GraphicsManager.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/PlatformServices.h"
#include "platform/plugins/PluginRegistry.h"
#include "screens/GameBoard.h"
#include "screens/PrivacySettingsMenu.h"
#include "settings/SettingsManager.h"

#include <cmath>

using engine::RefPtr;
using engine::Vec2;
namespace mm = menu_metrics;

namespace {
const char* const kEasterEggImage = "tamsen.png";
const char* const kEasterEggSound = "res/sounds/anda.mp3";
// Shown by toggleDrawMode() once a card has been moved, at the first change of draw mode in that
// game.
const char* const kDrawModeWarning = "Changing the card draw mode while a game is in progress, "
                                     "means your score will not be eligible for the online "
                                     "leaderboard.";

// The anchor is the middle of the top edge, so a position given to such a button is where its top
// goes. layoutElements() relies on this when it stacks the daily button below the new game button
// from that button's y and height. The frames come from the menu sheet, which init() has loaded by
// then.
RefPtr<SpriteButton> sheetButton(const char* idle, const char* down) {
    RefPtr<SpriteButton> button =
        SpriteButton::create(idle, down, SpriteButton::Images::SheetFrames);
    button->setAnchorPoint({0.5f, 1});
    return button;
}

void logEvent(const char* category, const char* action, const char* label) {
    plugins::PluginRegistry::getInstance()->getAnalytics()->logEvent(category, action, label, 1);
}

// The result can be null, so callers check it before use.
GameBoard* board() {
    return GameManager::getInstance()->getGameBoard();
}
} // namespace

// init() runs before the menu is handed out, so the sheet is loaded by the time setupElements()
// asks for frames by name.
RefPtr<SettingsMenu> SettingsMenu::create() {
    RefPtr<SettingsMenu> menu = engine::makeRef<SettingsMenu>();
    menu->init();
    return menu;
}

SettingsMenu::SettingsMenu() = default;

// The listener's callbacks capture this menu, so it must not outlive it.
SettingsMenu::~SettingsMenu() {
    menu_parts::removeListener(listener);
}

bool SettingsMenu::init() {
    GraphicsManager::loadMenuGraphics();
    return true;
}

// The order matters: fadeIn() works on the nodes that setupElements() has just made.
void SettingsMenu::show() {
    open = true;
    setupElements();
    fadeIn();
    logEvent("USER_ACTIONS", "openMenu", "User opened the mnenu");
}

void SettingsMenu::hide() {
    open = false;
    menu_parts::removeListener(listener);
    fadeOut();
}

// The pointer alone does not tell, as it keeps the submenu after that has left the menu. The
// submenu counts as open only while this menu is its parent.
bool SettingsMenu::isPrivacyMenuOpen() const {
    return privacyMenu && privacyMenu->getParent() == this;
}

// Safe to repeat in place of an update: the old listener, actions and children go first, then
// everything is made anew and laid out. Nothing is faded here, so a rebuild for a new screen size
// does not replay the opening.
void SettingsMenu::setupElements() {
    // Must be read before removeAllChildren(), which takes the submenu off this menu and would
    // make the answer false. The member reference keeps the submenu alive until it is added again
    // below.
    bool reopenPrivacy = isPrivacyMenuOpen();
    menu_parts::removeListener(listener);
    stopAllActions();
    removeAllChildren();
    // The egg was a child of the old container and went with it; a pointer left here would make
    // fadeOut() and showEasterEgg() handle a stale sprite.
    easterEgg = nullptr;

    background = menu_parts::addBackground(*this);
    container = engine::Node::create();
    addChild(container);
    header = menu_parts::frameSprite("menu_header.png");
    header->setAnchorPoint({0.5f, 1});
    container->addChild(header);
    // In portrait the two big buttons move with the container; in landscape they are placed
    // directly on the menu, beside it. Whatever handles them later has to work with either parent,
    // as hitTest(), fadingContent() and getTargets() do.
    engine::Node& buttonParent = mm::MenuClass::current().portrait ? *container : *this;
    newGameButton = sheetButton("btn_newgame_idle.png", "btn_newgame_down.png");
    buttonParent.addChild(newGameButton);
    buildRows();
    dailyButton = sheetButton("btn_dailychallenge_idle.png", "btn_dailychallenge_down.png");
    buttonParent.addChild(dailyButton);
    closeGroup = menu_parts::addCornerGroup(*this, "Close");
    selectionCell = menu_parts::addSelectionCell(*this);
    // Before the layout, since a toggle can change a row's label and layoutElements() measures
    // label heights.
    refreshToggles();
    layoutElements();

    listener = menu_parts::addSwallowingListener(*this);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        onTouchBegan(touch);
        // Claiming the touch is what brings its end or cancellation to this listener, and keeps it
        // from the game below even when it hits nothing here.
        return true;
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    // A cancelled touch clears the highlights without acting.
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { resetPressed(); };

    if (reopenPrivacy) {
        // Added last, so that the submenu lies over the rebuilt elements.
        addChild(privacyMenu);
        privacyMenu->setupElements();
    }
}

// The icons and texts given here are starting values; refreshToggles() then sets those of the
// three toggles from the stored settings.
void SettingsMenu::buildRows() {
    leaderboardRow = menu_parts::addRow(*container, "Leaderboard", "ic_leaderboard.png");
    autoCompleteRow = menu_parts::addRow(*container, "Auto Complete", "ic_autocomplete_on.png");
    drawModeRow = menu_parts::addRow(*container, "Draw 1 Card", "ic_solutionpile_draw1.png");
    soundRow = menu_parts::addRow(*container, "Sound", "ic_speaker_on.png");
    privacyRow = menu_parts::addRow(*container, "Privacy & Contact", "ic_contact.png", true);
}

// Reads the stored settings each time and keeps no copy, so it must be called after every change
// to them. It swaps frames and text in place without a new layout.
void SettingsMenu::refreshToggles() {
    bool auto_ = SettingsManager::getAutoCompleteEnabled();
    autoCompleteRow.icon->setSpriteFrame(auto_ ? "ic_autocomplete_on.png"
                                               : "ic_autocomplete_off.png");
    bool three = SettingsManager::getThreeCardMode();
    drawModeRow.icon->setSpriteFrame(three ? "ic_solutionpile_draw3.png"
                                           : "ic_solutionpile_draw1.png");
    drawModeRow.label->setString(three ? "Draw 3 Cards" : "Draw 1 Card");
    soundRow.icon->setSpriteFrame(SettingsManager::getSoundEnabled() ? "ic_speaker_on.png"
                                                                     : "ic_speaker_off.png");
}

// Works from top to bottom, each step using the results of earlier ones: header, new game button,
// daily button, rows, and last the container, whose height is known only when its children are in
// place.
void SettingsMenu::layoutElements() {
    mm::MenuClass c = mm::MenuClass::current();
    engine::Size v = engine::Director::getInstance()->getVisibleSize();
    // Also used by the hit tests and getTargets(), so the rows' touch areas match this layout.
    rowWidth = newGameButton->getContentSize().width;
    float gap = mm::rowGap(c, v.height);

    header->setScale(mm::headerScale(c));
    float headerH = header->getContentSize().height;
    header->setPosition(mm::columnCentreX(c, v.width), mm::headerY(c, v.height));
    newGameButton->setPosition(mm::buttonX(c, v.width),
                               mm::newGameY(c, v.height, header->getPositionY(), headerH));
    dailyButton->setPosition(
        mm::buttonX(c, v.width),
        mm::dailyY(c, newGameButton->getPositionY(), newGameButton->getContentSize().height));

    float labelX = mm::rowLabelX(c, v.width, rowWidth), iconX = mm::rowIconX(c, v.width, rowWidth);
    float y = mm::settingsFirstRowY(c, gap, dailyButton->getPositionY(),
                                    dailyButton->getContentSize().height, header->getPositionY(),
                                    headerH, leaderboardRow.label->getContentSize().height);
    // The array order is the order on screen. Each row's label height goes into the y of the next,
    // so a taller label shifts the rows after it.
    for (menu_parts::Row* row :
         {&leaderboardRow, &autoCompleteRow, &drawModeRow, &soundRow, &privacyRow}) {
        row->place(labelX, iconX, y);
        y = mm::nextRowY(c, gap, y, row->label->getContentSize().height);
    }
    // Measured after the rows are placed, as the box spans the container's children; the fraction
    // is cut off, so 612.7 becomes 612.
    float height = std::trunc(container->getCascadeBoundingBox().size.height);
    container->setPosition(0,
                           mm::containerY(c, v.height, height, headerH, mm::settingsHeaderLift(c)));
    closeGroup.group->setPosition(mm::closeGroupX(v.width, closeGroup.width()),
                                  v.height - mm::kCornerGroupDrop);
}

// The pointers do not own the nodes, so the list is good only until the next setupElements(); both
// fades use it at once. In portrait the big buttons are already among the container's children,
// and the parent check keeps them from being listed, and animated, twice.
std::vector<engine::Node*> SettingsMenu::fadingContent() const {
    std::vector<engine::Node*> content;
    for (const auto& child : container->getChildren())
        content.push_back(child.get());
    // In landscape the big buttons stand beside the container and fade with it.
    for (SpriteButton* button : {newGameButton.get(), dailyButton.get()})
        if (button->getParent() == this) content.push_back(button);
    content.push_back(closeGroup.group.get());
    return content;
}

// The content stays invisible while the background fades in and starts only after it: its delay
// equals the background's fade time.
void SettingsMenu::fadeIn() {
    background->setOpacity(0);
    background->runAction(engine::FadeTo::create(mm::kBackgroundFadeIn, 255));
    for (engine::Node* node : fadingContent()) {
        node->setOpacity(0);
        node->runAction(
            engine::Sequence::create({engine::DelayTime::create(mm::kBackgroundFadeIn),
                                      engine::FadeTo::create(mm::kContentFadeIn, 255)}));
    }
}

void SettingsMenu::fadeOut() {
    // Done before the list is made, because the egg is a child of the container and would
    // otherwise be faded along with the rest.
    if (easterEgg) easterEgg->removeFromParent();
    easterEgg = nullptr;
    for (engine::Node* node : fadingContent()) {
        // Closing can come while the menu is still fading in; without this the old fade to 255
        // would work against the one to 0.
        node->stopAllActions();
        node->runAction(engine::FadeTo::create(mm::kContentFadeOut, 0));
    }
    background->stopAllActions();
    // The background's sequence ends the menu, so the menu stays on its parent for the length of
    // this fade. The parent is checked because something else may have removed the menu meanwhile.
    background->runAction(engine::Sequence::create(
        {engine::FadeTo::create(mm::kBackgroundFadeOut, 0), engine::CallFunc::create([this] {
             if (getParent()) removeFromParent();
         })}));
}

// Gives feedback only; nothing acts until the touch ends. The close group is tested apart from the
// buttons and rows, so it can light up together with one of them.
void SettingsMenu::onTouchBegan(engine::Touch* touch) {
    if (newGameButton->hitTest(touch))
        newGameButton->showPressed();
    else if (dailyButton->hitTest(touch))
        dailyButton->showPressed();
    // The rows are children of the container, so the touch is compared in its space, while the
    // close group is compared in world space.
    Vec2 p = container->convertToNodeSpace(touch->getLocation());
    for (const menu_parts::Row* row :
         {&leaderboardRow, &autoCompleteRow, &drawModeRow, &soundRow, &privacyRow}) {
        if (row->area(rowWidth, false).containsPoint(p)) {
            // At most one row is marked, as there is a single selection cell that moves to the
            // touched row.
            menu_parts::showSelection(*selectionCell, *container, *row);
            break;
        }
    }
    if (closeGroup.worldBox().containsPoint(touch->getLocation())) closeGroup.setPressed(true);
}

void SettingsMenu::resetPressed() {
    newGameButton->showIdle();
    dailyButton->showIdle();
    closeGroup.setPressed(false);
    menu_parts::hideSelection(*selectionCell);
}

// The place of release alone decides, not where the touch began. The tests run in order and the
// first hit acts, so where areas overlap the earlier one wins. Highlights are cleared first,
// because several actions close the menu.
void SettingsMenu::onTouchEnded(engine::Touch* touch) {
    resetPressed();
    Vec2 p = container->convertToNodeSpace(touch->getLocation());
    // Close first: on a phone in portrait its group reaches into the header's clear top corner.
    if (closeGroup.worldBox().containsPoint(touch->getLocation())) return close();
    if (header->getBoundingBox().containsPoint(p)) return tapHeader();
    if (newGameButton->hitTest(touch)) return startNewGame();
    if (dailyButton->hitTest(touch)) return openDailyChallenge();
    if (privacyRow.area(rowWidth, true).containsPoint(p)) return openPrivacyMenu();
    if (soundRow.area(rowWidth, true).containsPoint(p)) {
        SoundManager::playMenuClickSound(); // before the change: turning sound on stays silent
        SettingsManager::setSoundEnabled(!SettingsManager::getSoundEnabled());
        return refreshToggles();
    }
    if (drawModeRow.area(rowWidth, true).containsPoint(p)) return toggleDrawMode();
    if (autoCompleteRow.area(rowWidth, true).containsPoint(p)) {
        SoundManager::playMenuClickSound();
        SettingsManager::setAutoCompleteEnabled(!SettingsManager::getAutoCompleteEnabled());
        return refreshToggles();
    }
    if (leaderboardRow.area(rowWidth, true).containsPoint(p)) showLeaderboards();
}

// The listener goes first, so that no second tap can start another game while the menu closes.
// After the board has closed the menu only local values are used, and the game starts even when
// there is no board.
void SettingsMenu::startNewGame() {
    menu_parts::removeListener(listener);
    SoundManager::playMenuClickSound();
    GameManager* game = GameManager::getInstance();
    // Taken before the new deal, so that the log tells about the game being left.
    bool moved = game->getSteps() > 0;
    if (GameBoard* b = board()) b->closeSettingsScreen();
    logEvent("USER_ACTIONS", "StartNewGameFromMenuScreen...",
             moved ? "User starts a new game from the Menu screen (Moved a Card)"
                   : "User starts a new game from the Menu screen (Without moving a Card)");
    game->startNewGame();
}

void SettingsMenu::openDailyChallenge() {
    // Held in a local, as it is needed again after the menu has been told to close. Without a
    // board the tap does nothing and the menu stays open.
    GameBoard* b = board();
    if (!b) return;
    b->closeSettingsScreen();
    b->openDailyChallengeScreen(false);
}

void SettingsMenu::openPrivacyMenu() {
    // Keeps a second submenu from being stacked on the first. After closing, the next opening
    // makes a fresh one.
    if (isPrivacyMenuOpen()) return;
    privacyMenu = PrivacySettingsMenu::create();
    privacyMenu->setupElements();
    addChild(privacyMenu);
}

// Before the first move the mode just flips. Once steps are counted, the first change shows the
// warning and sets the flag, so a second change in the same game is silent, while the undo moves
// are voided at each change. The warning offers no way back: the mode changes after it in any
// case.
void SettingsMenu::toggleDrawMode() {
    SoundManager::playMenuClickSound();
    GameManager* game = GameManager::getInstance();
    if (game->getSteps() > 0) {
        if (!game->getDrawModeChanged())
            engine::PlatformServices::get()->messageBox(kDrawModeWarning, "Attention");
        game->voidNegativeUndoMoves();
        game->setDrawModeChanged(true);
    }
    SettingsManager::setThreeCardMode(!SettingsManager::getThreeCardMode());
    refreshToggles();
}

void SettingsMenu::showLeaderboards() {
    plugins::LeaderboardService* leaderboards =
        plugins::PluginRegistry::getInstance()->getLeaderboards();
    if (!leaderboards->isSignedIn()) leaderboards->signIn();
    leaderboards->showAllLeaderboards();
}

// The listener is removed at once, so that a quick second tap cannot ask the board to close again.
void SettingsMenu::close() {
    menu_parts::removeListener(listener);
    SoundManager::playMenuClickSound();
    if (GameBoard* b = board()) b->closeSettingsScreen();
}

void SettingsMenu::tapHeader() {
    // Counts down to the egg. Were the start value 3, two taps would leave 2 and 1 and return, and
    // the third would reach 0, reset the count to 3 and show it.
    if (--easterEggCounter > 0) return;
    easterEggCounter = mm::kEasterEggTaps;
    showEasterEgg();
}

void SettingsMenu::showEasterEgg() {
    // Found again while the last one is still turning, the egg starts over instead of doubling.
    if (easterEgg) easterEgg->removeFromParent();
    easterEgg = imageOrPlaceholder(kEasterEggImage);
    engine::Size v = engine::Director::getInstance()->getVisibleSize();
    // In the container's space: on a 400 by 800 screen this is (200, -400), half a screen below
    // the container's origin.
    easterEgg->setPosition(0.5f * v.width, -0.5f * v.height);
    container->addChild(easterEgg, mm::kEasterEggZOrder);
    engine::AudioEngine::getInstance()->playEffect(kEasterEggSound, false, 1.0f, 0.0f, 1.0f);
    auto turn = [] { return engine::RotateBy::create(mm::kEasterEggTurnTime, mm::kEasterEggTurn); };
    // Two turns one after the other, then the egg removes itself. The pointer is cleared as well,
    // so that later code does not take the egg for a showing one.
    easterEgg->runAction(engine::Sequence::create({turn(), turn(), engine::CallFunc::create([this] {
                                                       if (easterEgg) easterEgg->removeFromParent();
                                                       easterEgg = nullptr;
                                                   })}));
    logEvent("EASTEREGGS", "TamsenHeadShown", "User found a Tamsen");
}

menu_parts::Targets SettingsMenu::getTargets() const {
    // The submenu covers the menu and answers in its place.
    if (isPrivacyMenuOpen()) return privacyMenu->getTargets();
    menu_parts::Targets targets;
    // Empty before the first build and after hide(), even while the menu is still fading out.
    if (!open || !container) return targets;
    // Converted from the button's own parent, which is the container in portrait and the menu in
    // landscape.
    auto button = [](const SpriteButton& b) {
        return menu_parts::toBoard(*b.getParent(), b.getBoundingBox());
    };
    auto row = [this](const menu_parts::Row& r) {
        return menu_parts::toBoard(*container, r.tapArea(rowWidth));
    };
    targets.emplace_back("settings.newGame", button(*newGameButton));
    targets.emplace_back("settings.daily", button(*dailyButton));
    targets.emplace_back("settings.leaderboard", row(leaderboardRow));
    targets.emplace_back("settings.autoComplete", row(autoCompleteRow));
    targets.emplace_back("settings.drawMode", row(drawModeRow));
    targets.emplace_back("settings.sound", row(soundRow));
    targets.emplace_back("settings.privacy", row(privacyRow));
    // The close group's box is already in world space, so it needs the other conversion.
    targets.emplace_back("settings.close", menu_parts::worldToBoard(closeGroup.worldBox()));
    targets.emplace_back("settings.header",
                         menu_parts::toBoard(*container, header->getBoundingBox()));
    return targets;
}
