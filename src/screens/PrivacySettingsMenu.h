// The privacy and contact submenu that the settings menu opens over itself: the terms page, the
// privacy page, the contact mail and back. Also the parts both menus are built of (rows, the
// corner caption, the selection cell, the background, the touch listener).
#pragma once

#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

#include <string>
#include <utility>
#include <vector>

namespace menu_parts {

using Targets = std::vector<std::pair<std::string, engine::Rect>>;

// A label and its icon, both in the container of a menu.
struct Row {
    engine::RefPtr<engine::Label> label;
    engine::RefPtr<engine::Sprite> icon;

    // Label from x at y, the icon ending at iconX and standing a little higher.
    void place(float labelX, float iconX, float y);
    // The touch area in the container's space: from the label's left edge, width wide, centred
    // on the label (pressing) or on the icon (releasing), as high as that element.
    engine::Rect area(float width, bool byIcon) const;
    // Where both areas meet: a tap there lights the row up and acts.
    engine::Rect tapArea(float width) const;
};

// The caption with the close icon after it (the settings menu's "Close", the submenu's "Back");
// the caption is left empty on an iPhone 4 class screen.
struct CornerGroup {
    engine::RefPtr<engine::Node> group;
    engine::RefPtr<engine::Label> caption;
    engine::RefPtr<engine::Sprite> icon;

    float width() const { return group->getCascadeBoundingBox().size.width; }
    engine::Rect worldBox() const { return group->getCascadeBoundingBox(); }
    void setPressed(bool pressed);
};

// A sprite of a menu-sheet frame, or an empty one (the cache reports the missing frame).
engine::RefPtr<engine::Sprite> frameSprite(const std::string& frameName);
// The menu background, centred and scaled to cover the screen.
engine::RefPtr<engine::Sprite> addBackground(engine::Node& menu);
// A row label (white, shadowed, outlined) at z-order 2 and its icon anchored at its right edge;
// a tinted icon is tinted white and stands with the labels.
Row addRow(engine::Node& container, const std::string& text, const std::string& iconFrame,
           bool tintedIcon = false);
CornerGroup addCornerGroup(engine::Node& menu, const std::string& caption);
// The transparent cell that lights up behind a pressed row.
engine::RefPtr<engine::Sprite> addSelectionCell(engine::Node& menu);
void showSelection(engine::Sprite& cell, const engine::Node& container, const Row& row);
void hideSelection(engine::Sprite& cell);
// A listener that claims and swallows every touch, attached to menu with scene-graph priority
// (layout/TouchPriorities.h: kScreens), so the topmost open menu is asked first.
engine::RefPtr<engine::EventListenerTouchOneByOne> addSwallowingListener(engine::Node& menu);
void removeListener(engine::RefPtr<engine::EventListenerTouchOneByOne>& listener);
// A rectangle of a node's space, or of the world, in the board's coordinates.
engine::Rect toBoard(const engine::Node& space, const engine::Rect& box);
engine::Rect worldToBoard(const engine::Rect& box);

} // namespace menu_parts

// A child of the settings menu, drawn over all of it, from the "Privacy & Contact" row until
// "Back"; it goes with the settings menu when that closes. Its listener swallows every touch.
class PrivacySettingsMenu final : public engine::Node {
public:
    static engine::RefPtr<PrivacySettingsMenu> create();
    PrivacySettingsMenu();
    ~PrivacySettingsMenu() override;
    bool init() { return true; }

    // Removes every child and the previous listener, builds and lays out the elements for the
    // current screen and listens again.
    void setupElements();
    // The touchable elements ("privacy.terms", "privacy.policy", "privacy.contact",
    // "privacy.back") in the board's coordinates.
    menu_parts::Targets getTargets() const;

private:
    void layoutElements();
    void onTouchEnded(engine::Touch* touch);
    // Opens a page named by the build settings; only web addresses are handed on.
    static void openPage(const std::string& url);
    void goBack();

    float rowWidth = 0; // the new game button's width
    engine::RefPtr<engine::Sprite> background;
    engine::RefPtr<engine::Node> container;
    engine::RefPtr<engine::Sprite> selectionCell;
    engine::RefPtr<engine::Sprite> header;
    menu_parts::Row termsRow;
    menu_parts::Row policyRow;
    menu_parts::Row contactRow;
    engine::RefPtr<engine::Label> spacer;
    menu_parts::CornerGroup backGroup;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;
};
