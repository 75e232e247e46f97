// The privacy and contact submenu, and the parts it shares with the settings menu.
#include "screens/PrivacySettingsMenu.h"

#include "common/SoundManager.h"
#include "game/GameManager.h"
#include "layout/MenuMetrics.h"
#include "layout/ResolutionUtils.h"
#include "layout/TouchPriorities.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlatformServices.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/plugins/BuildSettings.h"
#include "screens/GameBoard.h"
#include "screens/SpriteButton.h"
#include "settings/SettingsManager.h"

#include <algorithm>
#include <cmath>

using engine::RefPtr;
using engine::Vec2;
namespace mm = menu_metrics;

namespace {
// Builds a full-screen submenu of three rows and a back corner, along with the helpers in
// menu_parts that it is put together from. create() gives a bare node; setupElements() fills it,
// has layoutElements() place the parts and then starts listening. The start of a touch lights up a
// row or the corner; its end clears that and runs whatever lies under the finger. Rows are
// hit-tested in the container's space and the corner in world space, while getTargets() reports
// both in the board's coordinates.
const char* const kCloseIcon = "ic_menu_close_idle2.png";
} // namespace

namespace menu_parts {

// The icon's height on the screen is derived from the label's, so the label needs its text and
// font before this is called.
void Row::place(float labelX, float iconX, float y) {
    label->setPosition(labelX, y);
    icon->setPosition(iconX, mm::rowIconY(y, label->getContentSize().height));
}

// Relies on both anchors being at mid-height, as addRow() sets them: an element at y 100 and 40
// high spans 80 to 120.
engine::Rect Row::area(float width, bool byIcon) const {
    const engine::Node& by = byIcon ? static_cast<const engine::Node&>(*icon) : *label;
    float height = by.getContentSize().height;
    return {label->getPositionX(), by.getPositionY() - 0.5f * height, width, height};
}

// Takes the higher bottom and the lower top. A label spanning 80 to 120 and an icon spanning 89 to
// 119 give 89 to 119, so 30 high. The two bands must overlap, or the height comes out negative.
engine::Rect Row::tapArea(float width) const {
    engine::Rect press = area(width, false), release = area(width, true);
    float bottom = std::max(press.getMinY(), release.getMinY());
    float top = std::min(press.getMaxY(), release.getMaxY());
    return {press.getMinX(), bottom, width, top - bottom};
}

void CornerGroup::setPressed(bool pressed) {
    uint8_t opacity = pressed ? mm::kPressedOpacity : 255;
    caption->setOpacity(opacity);
    icon->setOpacity(opacity);
}

// Callers use the result at once, to set an anchor or read a width, so a missing frame must not
// reach them as null.
RefPtr<engine::Sprite> frameSprite(const std::string& frameName) {
    RefPtr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    return sprite ? sprite : engine::makeRef<engine::Sprite>();
}

RefPtr<engine::Sprite> addBackground(engine::Node& menu) {
    engine::Size v = engine::Director::getInstance()->getVisibleSize();
    RefPtr<engine::Sprite> background = imageOrPlaceholder("img_bg_menu.png");
    background->setPosition(0.5f * v.width, 0.5f * v.height);
    float height = background->getContentSize().height;
    // The screen's longer side over the picture's height: 800 by 600 with a picture 400 high gives
    // scale 2. This covers the screen as long as the picture is at least as wide as it is high.
    if (height > 0) background->setScale(std::max(v.width, v.height) / height);
    menu.addChild(background);
    return background;
}

Row addRow(engine::Node& container, const std::string& text, const std::string& iconFrame,
           bool tintedIcon) {
    Row row;
    // The font size is fixed here for the current menu class and layoutElements() does not change
    // it, so a change of class needs the rows built again.
    row.label =
        engine::Label::createWithTTF(text, mm::kRowFont, mm::rowFontSize(mm::MenuClass::current()));
    row.label->setTextColor(mm::kRowText);
    row.label->enableShadow(mm::kRowEffect, mm::kRowShadowOffset);
    row.label->enableOutline(mm::kRowEffect, mm::kRowOutlineWidth);
    // place() and area() count on this anchor and on the icon's: the label grows rightwards from
    // its x, the icon leftwards.
    row.label->setAnchorPoint({0, 0.5f});
    container.addChild(row.label, mm::kLabelZOrder);
    row.icon = frameSprite(iconFrame);
    row.icon->setAnchorPoint({1, 0.5f});
    if (tintedIcon) {
        row.icon->setColor({255, 255, 255});
        container.addChild(row.icon, mm::kLabelZOrder);
    } else {
        container.addChild(row.icon);
    }
    return row;
}

CornerGroup addCornerGroup(engine::Node& menu, const std::string& caption) {
    CornerGroup corner;
    corner.group = engine::Node::create();
    // Lets an opacity set on the group reach the caption and the icon; setPressed() sets it on
    // those two directly.
    corner.group->setCascadeOpacityEnabled(true);
    bool iPhone4 = ResolutionUtils::getInstance()->isiPhone4();
    // The label is created even where its caption is left empty, because the icon's position and
    // setPressed() both use it.
    corner.caption =
        engine::Label::createWithTTF(iPhone4 ? "" : caption, mm::kRowFont, mm::kCaptionFontSize);
    corner.caption->setAnchorPoint({0, 0.5f});
    corner.caption->setCascadeOpacityEnabled(true);
    corner.group->addChild(corner.caption, mm::kLabelZOrder);
    corner.icon = imageOrPlaceholder(kCloseIcon);
    corner.icon->setAnchorPoint({0, 0.5f});
    corner.icon->setCascadeOpacityEnabled(true);
    // Worked out once from the caption's width, so a caption changed later would need the icon
    // placed again.
    corner.icon->setPosition(mm::kCornerIconX * corner.caption->getContentSize().width,
                             mm::kCornerIconY * corner.icon->getContentSize().height);
    corner.group->addChild(corner.icon);
    menu.addChild(corner.group);
    return corner;
}

RefPtr<engine::Sprite> addSelectionCell(engine::Node& menu) {
    RefPtr<engine::Sprite> cell = imageOrPlaceholder("img_menu_selectcell.png");
    // The cell starts invisible and stays in the tree; showSelection() moves and fades this one
    // cell for whichever row is pressed.
    cell->setOpacity(0);
    cell->setScaleX(mm::selectionCellScaleX(mm::MenuClass::current()));
    menu.addChild(cell);
    return cell;
}

void showSelection(engine::Sprite& cell, const engine::Node& container, const Row& row) {
    engine::Size v = engine::Director::getInstance()->getVisibleSize();
    // A fade still running from hideSelection() would work against the new one.
    cell.stopAllActions();
    // The cell is a sibling of the container, while the row's position is in the container's
    // space, so the container's y is added: a row at 300 in a container at -40 stands at 260. This
    // holds while the container is unscaled.
    cell.setPosition(mm::selectionCellX(mm::MenuClass::current(), v.width),
                     mm::rowIconY(container.getPositionY() + row.label->getPositionY(),
                                  row.label->getContentSize().height));
    cell.runAction(engine::FadeTo::create(mm::kSelectionFade, 255));
}

void hideSelection(engine::Sprite& cell) {
    // The fade starts from the current opacity, so a call with nothing lit up changes nothing to
    // the eye.
    cell.stopAllActions();
    cell.runAction(engine::FadeTo::create(mm::kSelectionFade, 0));
}

RefPtr<engine::EventListenerTouchOneByOne> addSwallowingListener(engine::Node& menu) {
    // The dispatcher keeps priority 0 for scene-graph listeners. Should the constant change, the
    // build stops here instead of the registration below drifting away from it.
    static_assert(touch_priorities::kScreens == 0,
                  "full-screen screens listen in the scene-graph phase");
    RefPtr<engine::EventListenerTouchOneByOne> listener =
        engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The default claim, which a menu may replace with its own. It has to return true for the
    // listener to get the touch's end or cancellation.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getTouchDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, &menu);
    return listener;
}

// Takes the reference itself in order to clear it, so a repeated call, such as the destructor's
// after goBack(), does nothing.
void removeListener(RefPtr<engine::EventListenerTouchOneByOne>& listener) {
    if (!listener) return;
    engine::Director::getInstance()->getTouchDispatcher()->removeEventListener(listener.get());
    listener = nullptr;
}

// Converts two opposite corners and rebuilds the box from them, so a mirrored axis still gives a
// positive size: corners (10, 50) and (30, 20) become origin (10, 20), 20 wide and 30 high. Two
// corners are not enough for a rotated space.
engine::Rect toBoard(const engine::Node& space, const engine::Rect& box) {
    Vec2 a = space.convertToWorldSpace(box.origin);
    Vec2 b = space.convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    return worldToBoard(
        {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
}

// Only the origin is converted, so the size is right as long as the board is neither scaled nor
// rotated against the world. Without a board the box comes back in world coordinates.
engine::Rect worldToBoard(const engine::Rect& box) {
    const GameBoard* board = GameManager::getInstance()->getGameBoard();
    if (!board) return box;
    Vec2 origin = board->convertToNodeSpace(box.origin);
    return {origin.x, origin.y, box.size.width, box.size.height};
}

} // namespace menu_parts

RefPtr<PrivacySettingsMenu> PrivacySettingsMenu::create() {
    RefPtr<PrivacySettingsMenu> menu = engine::makeRef<PrivacySettingsMenu>();
    menu->init();
    return menu;
}

PrivacySettingsMenu::PrivacySettingsMenu() = default;

PrivacySettingsMenu::~PrivacySettingsMenu() {
    // The callbacks hold this, so they must go before the object does.
    menu_parts::removeListener(listener);
}

void PrivacySettingsMenu::setupElements() {
    // The old listener goes first, since its callbacks use the elements about to be replaced.
    menu_parts::removeListener(listener);
    removeAllChildren();
    background = menu_parts::addBackground(*this);
    // The sprite is made just to read its width and is then dropped. That width sets both the
    // columns and the touch areas.
    rowWidth = menu_parts::frameSprite("btn_newgame_idle.png")->getContentSize().width;
    container = engine::Node::create();
    addChild(container);
    selectionCell = menu_parts::addSelectionCell(*this);
    header = menu_parts::frameSprite("menu_header.png");
    // Anchored at its top edge, so the y given in layoutElements() is where the header begins.
    header->setAnchorPoint({0.5f, 1});
    container->addChild(header);
    termsRow = menu_parts::addRow(*container, "Terms & Conditions", "ic_website.png");
    policyRow = menu_parts::addRow(*container, "Privacy Policy", "ic_website.png");
    contactRow = menu_parts::addRow(*container, "Contact us", "ic_contact.png");
    // Only its height counts: it pads the container so that the rows sit where they should.
    spacer = engine::Label::createWithTTF(
        " ", mm::kRowFont, mm::rowFontSize(mm::MenuClass::current()), {0, mm::kSpacerHeight});
    spacer->setAnchorPoint({0, 1});
    container->addChild(spacer, mm::kLabelZOrder);
    backGroup = menu_parts::addCornerGroup(*this, "Back");
    // Reads the sizes of the rows, the spacer and the back corner, so all of them must exist by
    // now.
    layoutElements();

    listener = menu_parts::addSwallowingListener(*this);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        Vec2 p = container->convertToNodeSpace(touch->getLocation());
        for (const menu_parts::Row* row : {&termsRow, &policyRow, &contactRow})
            if (row->area(rowWidth, true).containsPoint(p))
                menu_parts::showSelection(*selectionCell, *container, *row);
        if (backGroup.worldBox().containsPoint(touch->getLocation())) backGroup.setPressed(true);
        // Claimed even when nothing was hit, so the touch does not pass to what lies behind the
        // menu.
        return true;
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    // A cancelled touch clears the highlight and runs no action.
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
        menu_parts::hideSelection(*selectionCell);
        backGroup.setPressed(false);
    };
}

// Works down the column, each y coming from the row above and its label's height, so the steps
// cannot be reordered. The container is placed after its contents because its height is measured
// from them.
void PrivacySettingsMenu::layoutElements() {
    mm::MenuClass c = mm::MenuClass::current();
    engine::Size v = engine::Director::getInstance()->getVisibleSize();
    float gap = mm::rowGap(c, v.height);
    header->setScale(mm::headerScale(c));
    // This is the unscaled height; the scale set just above does not enter into it.
    float headerH = header->getContentSize().height;
    header->setPosition(mm::columnCentreX(c, v.width), mm::headerY(c, v.height));

    float labelX = mm::rowLabelX(c, v.width, rowWidth), iconX = mm::rowIconX(c, v.width, rowWidth);
    float y = mm::privacyFirstRowY(c, header->getPositionY(), headerH,
                                   termsRow.label->getContentSize().height);
    termsRow.place(labelX, iconX, y);
    y = mm::nextRowY(c, gap, y, termsRow.label->getContentSize().height);
    policyRow.place(labelX, iconX, y);
    y = mm::nextRowY(c, gap, y, policyRow.label->getContentSize().height);
    contactRow.place(labelX, iconX, y);
    spacer->setPosition(labelX, mm::spacerY(c, gap, y, contactRow.label->getContentSize().height));

    // The cascade box is the union of the children's boxes, so it is right only once they, spacer
    // included, are placed. The fraction is dropped: 512.8 becomes 512.
    float height = std::trunc(container->getCascadeBoundingBox().size.height);
    container->setPosition(0,
                           mm::containerY(c, v.height, height, headerH, mm::privacyHeaderLift(c)));
    backGroup.group->setPosition(mm::backGroupX(backGroup.width()),
                                 v.height - mm::kCornerGroupDrop);
}

// Where the finger lifts decides the action; where it came down is not considered.
void PrivacySettingsMenu::onTouchEnded(engine::Touch* touch) {
    menu_parts::hideSelection(*selectionCell);
    backGroup.setPressed(false);
    Vec2 p = container->convertToNodeSpace(touch->getLocation());
    plugins::BuildSettings* build = plugins::BuildSettings::getInstance();
    if (termsRow.area(rowWidth, true).containsPoint(p)) openPage(build->getTermsUrl());
    if (policyRow.area(rowWidth, true).containsPoint(p)) openPage(build->getPrivacyUrl());
    if (contactRow.area(rowWidth, true).containsPoint(p)) {
        SoundManager::playMenuClickSound();
        SettingsManager::openContact();
        SoundManager::playMenuClickSound();
    }
    // Stays last, because goBack() may release this menu.
    if (backGroup.worldBox().containsPoint(touch->getLocation())) goBack();
}

void PrivacySettingsMenu::openPage(const std::string& url) {
    // rfind() from position 0 can match only at the start, which makes this a prefix test. It is
    // case-sensitive, so a scheme in capitals is refused.
    bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    // Refuses blanks and control characters. The unsigned type matters: as a signed char, bytes
    // from 0x80 up would be negative and count as control characters.
    bool plain =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
    if (!web || !plain) {
        engine::log("privacy menu: not opening '%s': the build settings hold no web address",
                    url.c_str());
        return;
    }
    engine::PlatformServices::get()->openURL(url);
}

void PrivacySettingsMenu::goBack() {
    // Done while this object is sure to exist; removing it from its parent may free it.
    menu_parts::removeListener(listener);
    if (getParent()) removeFromParent();
}

menu_parts::Targets PrivacySettingsMenu::getTargets() const {
    menu_parts::Targets targets;
    // Empty when the menu is detached or not yet set up; before setupElements() the rows have no
    // labels to measure.
    if (!getParent() || !container) return targets;
    auto row = [this](const menu_parts::Row& r) {
        return menu_parts::toBoard(*container, r.tapArea(rowWidth));
    };
    targets.emplace_back("privacy.terms", row(termsRow));
    targets.emplace_back("privacy.policy", row(policyRow));
    targets.emplace_back("privacy.contact", row(contactRow));
    // The corner's box is already in world coordinates, so it skips the step out of the
    // container's space that the rows need.
    targets.emplace_back("privacy.back", menu_parts::worldToBoard(backGroup.worldBox()));
    return targets;
}
