// The calendar's info panel: the selected date, "UNSOLVED" or the stored result, the medal.
#include "screens/CalendarInfoPanel.h"

#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Animate.h"
#include "platform/engine/SpriteFrameCache.h"
#include "screens/CalendarGrid.h"
#include "screens/GameUI.h"
#include "screens/SpriteButton.h"

#include <cstdio>

namespace cm = calendar_metrics;
using engine::RefPtr;

namespace {
// Shows the details of one selected day in a panel placed relative to the grid's last row. After
// build makes the nodes, layout positions them in panel coordinates around the date at y 0, then
// moves the panel as a whole. The date, result and medal methods change texts, colours, opacities
// or frames on those nodes, and the unsolved text and the result row share one place, told apart
// by opacity alone. A result can trigger another layout, for which the last layout arguments are
// remembered. Before build and after clear these methods do nothing.
const char* const kMonthNames[12] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                     "MAY",       "JUNE",     "JULY",     "AUGUST",
                                     "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
const char* const kDateShadow = "day_info_shadow.png";
const char* const kMedalOpen = "Medal_flip_00000.png";
const char* const kMedalWon = "Medal_flip_00021.png";
} // namespace

const char* CalendarInfoPanel::monthName(int month) {
    // Wraps any month number into 0..11: -1 gives (-1 + 12) % 12 = 11, DECEMBER, and 12 gives
    // JANUARY.
    return kMonthNames[((month % 12) + 12) % 12];
}

RefPtr<engine::Label> CalendarInfoPanel::resultLabel(const std::string& text,
                                                     engine::Color4B colour) {
    RefPtr<engine::Label> label =
        engine::Label::createWithTTF(text, cm::kInfoFont, cm::kResultFontSize);
    label->setTextColor(colour);
    label->enableOutline(cm::kOutline, cm::kOutlineWidth);
    // Anchored at the left middle, so x is the text's left edge; the sums in layout count on that.
    // The label joins the panel, which must exist already.
    label->setAnchorPoint({0, 0.5f});
    panel->addChild(label);
    return label;
}

void CalendarInfoPanel::build(engine::Node& container, bool onTablet) {
    tablet = onTablet;
    panel = engine::Node::create();
    // Lets a fade of the panel carry over to its children.
    panel->setCascadeOpacityEnabled(true);
    container.addChild(panel);

    dateShadow = calendarFrame(kDateShadow);
    panel->addChild(dateShadow);
    // The starting texts here and below give the labels a size, which layout may measure before a
    // date or result has been set.
    dateLabel = engine::Label::createWithTTF("COMPLETED!", cm::kInfoFont, cm::kDateFontSize);
    dateLabel->setTextColor(cm::kDateColour);
    panel->addChild(dateLabel);
    unsolvedLabel = engine::Label::createWithTTF("UNSOLVED", cm::kPlainFont, cm::kUnsolvedFontSize);
    unsolvedLabel->setTextColor(cm::kUnsolvedColour);
    panel->addChild(unsolvedLabel);

    movesCaption = resultLabel("Moves:", cm::kCaptionColour);
    movesValue = resultLabel("0", cm::kValueColour);
    scoreCaption = resultLabel("Score:", cm::kCaptionColour);
    scoreValue = resultLabel("0", cm::kValueColour);
    timerIcon = imageOrPlaceholder("ic_timer_youwin.png");
    timerIcon->setColor(cm::kTimerTint);
    timerIcon->setAnchorPoint({0, 0.5f});
    panel->addChild(timerIcon);
    timeValue = resultLabel("00:00", cm::kValueColour);

    medal = calendarFrame(kMedalOpen);
    medal->setScale(cm::kMedalScale);
    medal->setAnchorPoint({0.5f, 1});
    // On a phone the medal is never attached to the panel, but it is kept because layout still
    // measures it to find the height of the result row.
    if (tablet)
        panel->addChild(medal);
    else
        medal->setOpacity(0);
}

void CalendarInfoPanel::clear() {
    // A null panel is what makes layout, showResult, toggleScoreElements and getResult return
    // early, so it must be dropped together with the rest.
    panel = nullptr;
    dateShadow = nullptr;
    dateLabel = unsolvedLabel = movesCaption = movesValue = scoreCaption = scoreValue = nullptr;
    timerIcon = nullptr;
    timeValue = nullptr;
    medal = nullptr;
}

void CalendarInfoPanel::layout(cm::CalendarLayout layout, engine::Size visible,
                               float lastGridRowY) {
    if (!panel) return;
    // Kept so that showResult can repeat this layout when the width of a value changes.
    lastLayout = layout;
    lastVisible = visible;
    lastRowY = lastGridRowY;
    cm::InfoRow row = cm::infoRow(layout, visible.width);
    dateLabel->setPosition(row.centreX, 0);
    dateShadow->setPosition(row.centreX, 0);
    float medalTop = cm::medalTopY(dateShadow->getPositionY(), dateShadow->getContentSize().height);
    // On a phone the medal keeps the scale given in build, and the next step reckons with that
    // one.
    if (tablet) {
        medal->setScale(cm::medalLayoutScale(layout));
        medal->setPosition(row.centreX, medalTop);
    }
    // The medal hangs from its top edge: with the top at -20, scale 0.5 and an image 200 high, its
    // bottom is at -120.
    float medalBottom = medalTop - medal->getScale() * medal->getContentSize().height;
    float rowY =
        cm::resultRowY(layout, dateLabel->getPositionY(), dateLabel->getContentSize().height,
                       medalBottom, movesCaption->getContentSize().height);
    // Each pair is a caption (or the timer icon) and its value kValueOffset caption widths on.
    auto pairWidth = [](const engine::Node& caption, const engine::Node& value) {
        return cm::kValueOffset * caption.getContentSize().width + value.getContentSize().width;
    };
    float movesX = row.movesX, timerX = row.timerX;
    // Puts the right end of the score caption on the centre line; used as it stands unless the
    // pairs are centred below.
    float scoreX = row.centreX - scoreCaption->getContentSize().width;
    if (row.centredPairs) {
        float moves = pairWidth(*movesCaption, *movesValue);
        float score = pairWidth(*scoreCaption, *scoreValue);
        float time = pairWidth(*timerIcon, *timeValue);
        // Centres the three pairs with a gap on either side of the middle one. For a centre of
        // 500, widths 100, 120 and 80 and a gap of 10, they start at 340, 450 and 580 and end at
        // 660, as far from the centre as the start.
        movesX = row.centreX - 0.5f * (moves + score + time) - cm::kResultGap;
        scoreX = movesX + moves + cm::kResultGap;
        timerX = scoreX + score + cm::kResultGap;
    }
    movesCaption->setPosition(movesX, rowY);
    movesValue->setPosition(movesX + cm::kValueOffset * movesCaption->getContentSize().width, rowY);
    scoreCaption->setPosition(scoreX, rowY);
    scoreValue->setPosition(scoreX + cm::kValueOffset * scoreCaption->getContentSize().width, rowY);
    timerIcon->setPosition(timerX, rowY);
    timeValue->setPosition(timerX + cm::kValueOffset * timerIcon->getContentSize().width, rowY);
    unsolvedLabel->setPosition(row.centreX, rowY);

    // Measured only now, since the height depends on where the children have just been placed.
    float height = panel->getCascadeBoundingBox().size.height;
    panel->setPosition(0, cm::infoPanelY(layout, visible, lastGridRowY, height));
}

void CalendarInfoPanel::showDate(const CalendarDate& date, bool completed) {
    if (!dateLabel) return;
    char text[64];
    if (completed)
        std::snprintf(text, sizeof text, "%i %s, COMPLETED!", date.day, monthName(date.month));
    else
        std::snprintf(text, sizeof text, "%i %s", date.day, monthName(date.month));
    dateLabel->setString(text);
    dateLabel->setTextColor(completed ? cm::kCompletedDateColour : cm::kDateColour);
    // Makes the date visible whatever opacity it was left with.
    dateLabel->setOpacity(255);
}

void CalendarInfoPanel::pulseDate() {
    if (!dateLabel) return;
    // A second call during a pulse starts over from scale 1; otherwise two scalings would run on
    // the label at once.
    dateLabel->stopAllActions();
    dateLabel->setScale(1);
    dateLabel->runAction(
        engine::Sequence::create({engine::ScaleTo::create(cm::kDatePulseHalf, cm::kDatePulseScale),
                                  engine::ScaleTo::create(cm::kDatePulseHalf, 1)}));
}

void CalendarInfoPanel::showResult(const Score& record) {
    if (!panel) return;
    movesValue->setString(std::to_string(record.moves));
    scoreValue->setString(std::to_string(record.score));
    timeValue->setString(GameUI::createNiceTimeString(record.time));
    // Only centred pairs are placed by the widths of their values. In the other rows the positions
    // depend on the captions and the icon, so new texts need no layout.
    if (cm::infoRow(lastLayout, lastVisible.width).centredPairs)
        layout(lastLayout, lastVisible, lastRowY);
}

void CalendarInfoPanel::toggleScoreElements(bool completed) {
    if (!panel) return;
    // Running actions are stopped before the opacity is set, or a fade under way would overwrite
    // it. The same holds for the items below.
    unsolvedLabel->stopAllActions();
    unsolvedLabel->setOpacity(completed ? 0 : 255);
    engine::Node* results[] = {movesCaption.get(), movesValue.get(), scoreCaption.get(),
                               scoreValue.get(),   timerIcon.get(),  timeValue.get()};
    for (engine::Node* item : results) {
        item->stopAllActions();
        item->setOpacity(completed ? 255 : 0);
    }
}

void CalendarInfoPanel::showMedal(bool completed) {
    if (!medal || !tablet) return;
    // Ends a turn in progress, whose next frame would replace the image set here.
    medal->stopAllActions();
    medal->setSpriteFrame(std::string(completed ? kMedalWon : kMedalOpen));
}

void CalendarInfoPanel::turnMedal() {
    if (!medal || !tablet) return;
    std::vector<RefPtr<engine::SpriteFrame>> frames;
    for (int i = 0; i < cm::kMedalFrames; ++i) {
        char name[32];
        // Numbers are padded to five digits, so 7 gives Medal_flip_00007.png. Frames absent from
        // the cache are skipped, which shortens the turn.
        std::snprintf(name, sizeof name, "Medal_flip_%05d.png", i);
        if (engine::SpriteFrame* frame =
                engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
            frames.emplace_back(frame);
    }
    // With no frames at all the medal keeps its present image.
    if (frames.empty()) return;
    medal->stopAllActions();
    // Shows the first frame at once, and has to come before the list is moved into the animation.
    medal->setSpriteFrame(frames.front());
    medal->runAction(
        engine::Animate::create(engine::Animation::create(std::move(frames), cm::kMedalFrameTime)));
}

CalendarInfoPanel::Result CalendarInfoPanel::getResult() const {
    if (!panel) return {};
    // The last value is true only when the score is fully opaque and the unsolved text fully
    // transparent, so it is false in the middle of a fade.
    return {movesValue->getString(), scoreValue->getString(), timeValue->getString(),
            scoreValue->getOpacity() == 255 && unsolvedLabel->getOpacity() == 0};
}
