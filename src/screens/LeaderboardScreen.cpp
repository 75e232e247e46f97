// The local leaderboards screen.
#include "screens/LeaderboardScreen.h"

#include "common/SoundManager.h"
#include "layout/HudMetrics.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TouchDispatcher.h"
#include "screens/SpriteButton.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// Builds a modal panel from a block of text, shows it over the running scene and removes it on a
// tap. present() closes a screen already shown, builds a new one through init() and hands it to
// the scene; getShown() finds it again by node name, so no separate pointer is kept. init()
// creates the nodes and labels first, then calls layout(), which places and sizes what exists and
// so can run again when the screen changes. The touch listener lives from the end of init() until
// close() or the destructor.
constexpr int kZOrder = 900;
// Ahead of the board's screens, behind the ads placeholder's interstitial.
constexpr int kTouchPriority = -1;
constexpr const char* kPanelImage = "restart_popup_bg.png";
constexpr const char* kHint = "Tap to close";

struct Row {
    std::string name;
    std::string value;
};

// Each line of the text is a row, split at its last ": " into its name and its value; a line
// without one is a name alone.
std::vector<Row> splitRows(const std::string& text) {
    // The loop also runs when start equals the size, so an empty text gives one empty row, and so
    // does a trailing newline. "A: 1\nB" has size 6: the rows are {A, 1} and {B, ""}, and start
    // ends at 7.
    std::vector<Row> rows;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // Searching from the right keeps earlier separators in the name: "A: B: 12" gives "A: B"
        // and "12".
        const size_t colon = line.rfind(": ");
        if (colon == std::string::npos)
            rows.push_back({line, ""});
        else
            rows.push_back({line.substr(0, colon), line.substr(colon + 2)});
        start = end + 1;
    }
    return rows;
}

engine::RefPtr<engine::Label> makeLabel(const std::string& text, float size, engine::Color4B colour,
                                        engine::TextHAlignment alignment, engine::Vec2 anchor) {
    engine::RefPtr<engine::Label> label =
        engine::Label::createWithTTF(text, hud_metrics::kPopupFont, size, engine::Size(), alignment);
    label->setTextColor(colour);
    label->enableShadow(hud_metrics::kLeaderboardShadow, hud_metrics::kLeaderboardShadowOffset);
    label->setAnchorPoint(anchor);
    return label;
}

} // namespace

void LeaderboardScreen::present(const std::string& title, const std::string& text) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // Closed before the new screen is added, so that a lookup by name cannot find the old one.
    if (LeaderboardScreen* shown = getShown()) shown->close();
    engine::RefPtr<LeaderboardScreen> screen = engine::makeRef<LeaderboardScreen>();
    if (!screen->init(title, text)) return;
    // The local reference ends here; from now on the screen lives as a child of the scene.
    scene->addChild(screen, kZOrder);
}

LeaderboardScreen* LeaderboardScreen::getShown() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The cast is unchecked, so no other child of the scene may bear kName.
    return scene ? static_cast<LeaderboardScreen*>(scene->getChildByName(kName)) : nullptr;
}

LeaderboardScreen::~LeaderboardScreen() {
    // Covers a screen destroyed without close(). The listener's callback holds this and must not
    // outlive it.
    if (listener)
        engine::Director::getInstance()->getTouchDispatcher()->removeEventListener(listener.get());
}

bool LeaderboardScreen::init(const std::string& titleText, const std::string& boards) {
    setName(kName);
    text = boards;
    dim = engine::LayerColor::create(hud_metrics::kPopupDim);
    panel = imageOrPlaceholder(kPanelImage);
    const engine::Vec2 centre{0.5f, 0.5f};
    title = makeLabel(titleText, hud_metrics::kLeaderboardTitleFontSize,
                      hud_metrics::kLeaderboardTitleGold, engine::TextHAlignment::CENTER, centre);
    hint = makeLabel(kHint, hud_metrics::kLeaderboardHintFontSize,
                     hud_metrics::kLeaderboardHintColour, engine::TextHAlignment::CENTER, centre);
    for (engine::Node* node : std::initializer_list<engine::Node*>{dim.get(), panel.get(),
                                                                   title.get(), hint.get()})
        addChild(node);
    // Both vectors get an entry for every row, even one without a value, because layout() uses one
    // index for both.
    for (const Row& row : splitRows(boards)) {
        // Names are anchored at their left edge and values at their right, so layout() can pin
        // them to the panel's insets whatever their length.
        names.push_back(makeLabel(row.name, hud_metrics::kLeaderboardLinesFontSize,
                                  hud_metrics::kLeaderboardNameGreen, engine::TextHAlignment::LEFT,
                                  {0, 0.5f}));
        values.push_back(makeLabel(row.value, hud_metrics::kLeaderboardLinesFontSize,
                                   hud_metrics::kLeaderboardValueWhite,
                                   engine::TextHAlignment::RIGHT, {1, 0.5f}));
        addChild(names.back());
        addChild(values.back());
    }
    layout();

    listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // close() may release this screen, so nothing that uses it may follow that call.
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        SoundManager::playMenuClickSound();
        close();
    };
    engine::Director::getInstance()->getTouchDispatcher()->addEventListenerWithFixedPriority(
        listener, kTouchPriority);
    return true;
}

void LeaderboardScreen::layout() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    dim->setContentSize(visible);

    // The art keeps its proportions: as large as the visible area allows, never past it.
    const engine::Size art = panel->getContentSize();
    float k = 1;
    // The smaller ratio wins, so both limits hold: art of 400 by 600 with limits of 300 and 600
    // gives 0.75 and 1, so k is 0.75. Art with a zero side keeps scale 1 and is not divided by.
    if (art.width > 0 && art.height > 0)
        k = std::min(hud_metrics::kLeaderboardMaxWidth * visible.width / art.width,
                     hud_metrics::kLeaderboardMaxHeight * visible.height / art.height);
    panel->setScale(k);
    const float w = art.width * k, h = art.height * k;
    const float left = 0.5f * (visible.width - w), bottom = 0.5f * (visible.height - h);
    panel->setPosition(0.5f * visible.width, 0.5f * visible.height);

    // Texts follow the class's scale, and shrink with a panel narrower than a phone's.
    const float textScale = std::min(hud_metrics::leaderboardScale(),
                                     w > 0 ? w / hud_metrics::kLeaderboardPhoneWidth : 1.0f);
    // Takes the unscaled size, and leaves the font alone when the scaled one is already set.
    const auto fit = [textScale](engine::Label& label, float size) {
        if (label.getFontSize() != size * textScale)
            label.setTTFConfig(hud_metrics::kPopupFont, size * textScale);
    };
    fit(*title, hud_metrics::kLeaderboardTitleFontSize);
    fit(*hint, hud_metrics::kLeaderboardHintFontSize);
    title->setPosition(0.5f * visible.width, bottom + hud_metrics::kLeaderboardTitleY * h);
    hint->setPosition(0.5f * visible.width, bottom + hud_metrics::kLeaderboardHintY * h);

    // The rows stand one pitch apart, centred as a block on their line of the panel.
    const float inset = hud_metrics::kLeaderboardSideInset * w;
    const float pitch =
        hud_metrics::kLeaderboardRowPitch * hud_metrics::kLeaderboardLinesFontSize * textScale;
    // Three rows at a pitch of 20 stand 20 above the centre line, on it and 20 below. The size is
    // unsigned, so subtracting 1 from zero would wrap round; hence the test.
    const float top = bottom + hud_metrics::kLeaderboardRowsY * h +
                      0.5f * pitch * float(names.size() > 0 ? names.size() - 1 : 0);
    for (size_t i = 0; i < names.size(); ++i) {
        fit(*names[i], hud_metrics::kLeaderboardLinesFontSize);
        fit(*values[i], hud_metrics::kLeaderboardLinesFontSize);
        const float y = top - pitch * float(i);
        names[i]->setPosition(left + inset, y);
        values[i]->setPosition(left + w - inset, y);
    }
}

void LeaderboardScreen::applicationScreenSizeChanged() {
    layout();
}

engine::Rect LeaderboardScreen::getPanelBox() const {
    return panel->getBoundingBox();
}

void LeaderboardScreen::close() {
    if (listener) {
        engine::Director::getInstance()->getTouchDispatcher()->removeEventListener(listener.get());
        listener = nullptr;
    }
    // Comes last, since the parent may hold the last reference to this screen.
    removeFromParent();
}
